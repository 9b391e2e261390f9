// What the page costs beside the least a page can do: a measurement to run by
// hand and report, not a test with a pass mark.
//
// usage: node tests/web/cpu_bench.mjs [SITE_DIR] [SECONDS] [ROUNDS]
//        (default build-web/site, 60 s, 5 rounds)
//
// One headless Chromium (--disable-gpu) plays, in turns, the page's attract
// mode and two minimal pages, SECONDS each, one tab at a time, ROUNDS times:
// "minimal" only puts a changing 320x200 picture on a canvas of the same
// layout at the game's 18.2 frames a second; "minimal+" does the rest of the
// page's job the least way it can: the picture scaled sharply as the page
// scales it (by whole pixels in the canvas, smoothly to its place by the
// browser), a square wave handed to an audio worklet through a shared ring
// twice a picture, and a listener for gamepads. For each: the tab's
// main-thread task time (DevTools metrics) and the processor time of all of
// Chromium's processes over the same wall time, and the page's ratios to
// both; where all of Chromium's time went, by thread, beside the minimal
// pages'. For the page also: how late each wake came against its plan and
// each picture against its tick's time (p99), and how often it woke. The goal
// on a quiet machine: both ratios at most 1.5, both lateness figures under
// 4 ms.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { chromiumArgs, findChromium } from './chromium.mjs';
import { cpuByProcess, cpuByThread, cpuSince, threadTimeSince } from './proc_cpu.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../build-web/site'));
const seconds = Number(process.argv[3] || 60);
const rounds = Number(process.argv[4] || 5);
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// The minimal pages: the page's own layout, one canvas, a picture made and
// drawn every 54.93 ms on absolute deadlines. Plain: scaled in one pass by
// whole canvas pixels, unevenly. Full: as the page scales it, and with sound
// and a gamepad listener.
const minimalPage = (full) => `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>minimal</title>
<style>
html, body { margin: 0; background: #000; }
main { max-width: 1280px; margin: 0 auto; padding: 8px; }
#stage { position: relative; width: 100%; height: min(calc(100vh - 60px), calc((100vw - 16px) * 0.75)); }
#screen { display: block; width: 100%; height: 100%; }
</style></head>
<body><main><div id="stage"><canvas id="screen"></canvas></div></main>
<script>
const FULL = ${full};
const canvas = document.getElementById('screen');
const ctx = canvas.getContext('2d', { alpha: false });
const picture = document.createElement('canvas');
picture.width = 320;
picture.height = 200;
const pictureCtx = picture.getContext('2d');
const data = pictureCtx.createImageData(320, 200);
const pixels = new Uint32Array(data.data.buffer);
const FRAME_MS = (8 * 8192 * 1000) / 1193182;
let ring = null, written = 0, rate = 0;
if (FULL) {
  window.addEventListener('gamepadconnected', () => {});
  window.addEventListener('click', async () => {
    const audio = new AudioContext({ latencyHint: 'interactive' });
    const code = 'class R extends AudioWorkletProcessor {' +
      ' constructor(o) { super(); this.s = new Int16Array(o.processorOptions.s); this.p = new Int32Array(o.processorOptions.p); }' +
      ' process(i, o) { const out = o[0][0]; const w = Atomics.load(this.p, 0); let r = Atomics.load(this.p, 1), k = 0;' +
      ' for (; k < out.length && r !== w; ++k) { out[k] = this.s[r] / 32768; r = (r + 1) & 65535; }' +
      ' out.fill(0, k); Atomics.store(this.p, 1, r); return true; } } registerProcessor("r", R);';
    await audio.audioWorklet.addModule(URL.createObjectURL(new Blob([code], { type: 'text/javascript' })));
    const shared = { s: new SharedArrayBuffer(65536 * 2), p: new SharedArrayBuffer(8) };
    new AudioWorkletNode(audio, 'r', { numberOfInputs: 0, outputChannelCount: [1], processorOptions: shared }).connect(audio.destination);
    ring = { s: new Int16Array(shared.s), p: new Int32Array(shared.p), chunk: new Int16Array(4096) };
    rate = audio.sampleRate;
    audio.resume();
  }, { once: true });
}
function sound(ms) {
  if (!ring) return;
  const n = Math.round((ms * rate) / 1000);
  for (let i = 0; i < n; ++i) ring.chunk[i] = ((written + i) >> 6) & 1 ? 3000 : -3000;
  written += n;
  let w = Atomics.load(ring.p, 0);
  for (let i = 0; i < n; ++i) { ring.s[w] = ring.chunk[i]; w = (w + 1) & 65535; }
  Atomics.store(ring.p, 0, w);
}
function draw() {
  const r = canvas.parentElement.getBoundingClientRect();
  const w = Math.round(r.width * devicePixelRatio), h = Math.round(r.height * devicePixelRatio);
  if (!FULL) {
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
    const s = Math.min(w / 320, h / 200);
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(picture, (w - 320 * s) / 2, (h - 200 * s) / 2, 320 * s, 200 * s);
    return;
  }
  const fw = Math.min(w, Math.round((h * 4) / 3)), fh = Math.round((fw * 3) / 4);
  const nx = Math.max(1, Math.floor(fw / 320)), ny = Math.max(1, Math.floor(fh / 200));
  if (canvas.width !== 320 * nx || canvas.height !== 200 * ny) {
    canvas.width = 320 * nx;
    canvas.height = 200 * ny;
    Object.assign(canvas.style, { position: 'absolute', left: (w - fw) / 2 / devicePixelRatio + 'px', top: '0px',
      width: fw / devicePixelRatio + 'px', height: fh / devicePixelRatio + 'px' });
  }
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(picture, 0, 0, canvas.width, canvas.height);
}
const start = performance.now();
const wakes = FULL ? 2 : 1;
let wake = 0;
function step() {
  ++wake;
  sound(FRAME_MS / wakes);
  if (wake % wakes === 0) {
    const frame = wake / wakes;
    for (let i = 0; i < pixels.length; ++i) pixels[i] = 0xff000000 | ((i + frame) & 0xff) * 0x010101;
    pictureCtx.putImageData(data, 0, 0);
    draw();
  }
  setTimeout(step, Math.max(0, start + ((wake + 1) * FRAME_MS) / wakes - performance.now()));
}
step();
</script></body></html>
`;

const p99 = (values) => {
  const a = values.slice().sort((x, y) => x - y);
  return a.length ? a[Math.min(a.length - 1, Math.ceil(0.99 * a.length) - 1)] : NaN;
};
// A figure, or "-" where the page gives none.
const ms = (v) => (Number.isFinite(v) ? `${v.toFixed(2)} ms` : '-');
const median = (values) => values.slice().sort((x, y) => x - y)[Math.floor(values.length / 2)];

const minimalDirs = {};
const servers = {};
for (const [kind, full] of [['minimal', false], ['minimal+', true]]) {
  minimalDirs[kind] = mkdtempSync(join(tmpdir(), 'voidway-minimal-'));
  writeFileSync(join(minimalDirs[kind], 'index.html'), minimalPage(full));
  servers[kind] = await serve(minimalDirs[kind], 0);
}
const profile = mkdtempSync(join(tmpdir(), 'voidway-cpu-'));
servers.page = await serve(site, 0);
const browser = await puppeteer.launch({
  executablePath: findChromium(),
  headless: true,
  args: chromiumArgs(profile),
  defaultViewport: { width: 1024, height: 800 },
});

// One tab for SECONDS: its main thread's share and all of Chromium's, in %
// of one core, and for the game its wakes and pictures.
async function measure(kind) {
  const page = await browser.newPage();
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    await page.goto(`http://127.0.0.1:${servers[kind].address().port}/`);
    if (kind === 'page') {
      await page.waitForFunction(() => document.getElementById('start-text').textContent === 'Click or press a key to play');
      await page.click('#start');
      await page.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 0);
    } else if (kind === 'minimal+') {
      await page.click('canvas'); // browsers start sound only then
    }
    await sleep(1000); // past the start
    const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const pid = browser.process().pid;
    const counts = async () => (kind === 'page'
      ? page.evaluate(() => [(Module.voidway.wakeLateness?.() || []).length, Module.voidway.presents().length])
      : [0, 0]);
    const [wakes0, presents0] = await counts();
    const wall0 = Date.now();
    const task0 = await task();
    const cpu0 = cpuByProcess(pid);
    const threads0 = cpuByThread(pid);
    await sleep(seconds * 1000);
    const wall = (Date.now() - wall0) / 1000;
    const result = { main: (100 * ((await task()) - task0)) / wall, all: (100 * cpuSince(cpu0, cpuByProcess(pid))) / wall };
    result.threads = new Map([...threadTimeSince(threads0, cpuByThread(pid))].map(([what, s]) => [what, (100 * s) / wall]));
    if (kind === 'page') {
      // (A page from before the wakes were planned has no wake figures.)
      const [late, presents] = await page.evaluate(() => [Module.voidway.wakeLateness?.() || [], Module.voidway.presents()]);
      result.wakes = (late.length - wakes0) / wall;
      result.wakeP99 = p99(late.slice(wakes0));
      result.pictureP99 = p99(presents.slice(presents0).map((p) => p[2]).filter((v) => v !== undefined));
    }
    return result;
  } finally {
    await page.close();
    await sleep(2000); // its processes gone before the next tab
  }
}

try {
  const runs = { page: [], minimal: [], 'minimal+': [] };
  const ratio = (a, b) => `${(a / b).toFixed(2)}x`;
  for (let r = 1; r <= rounds; ++r) {
    for (const kind of Object.keys(runs)) runs[kind].push(await measure(kind));
    const [g, m, f] = [runs.page, runs.minimal, runs['minimal+']].map((list) => list[list.length - 1]);
    console.log(`round ${r}: page main thread ${g.main.toFixed(1)}%, all of Chromium ${g.all.toFixed(1)}%; ` +
      `minimal ${m.main.toFixed(1)}%, ${m.all.toFixed(1)}%; minimal+ ${f.main.toFixed(1)}%, ${f.all.toFixed(1)}%; ` +
      `ratios to minimal ${ratio(g.main, m.main)}, ${ratio(g.all, m.all)}, to minimal+ ${ratio(g.main, f.main)}, ` +
      `${ratio(g.all, f.all)}; ${g.wakes.toFixed(1)} wakes a second, lateness p99: wakes ${ms(g.wakeP99)}, ` +
      `pictures ${ms(g.pictureP99)}`);
  }
  const med = (list, key) => median(list.map((x) => x[key]));
  const [g, m, f] = [runs.page, runs.minimal, runs['minimal+']];
  console.log(`median of ${rounds} rounds of ${seconds} s: main thread ${med(g, 'main').toFixed(1)}% against ` +
    `${med(m, 'main').toFixed(1)}% (${ratio(med(g, 'main'), med(m, 'main'))}) and ${med(f, 'main').toFixed(1)}% ` +
    `(${ratio(med(g, 'main'), med(f, 'main'))}); all of Chromium ${med(g, 'all').toFixed(1)}% against ` +
    `${med(m, 'all').toFixed(1)}% (${ratio(med(g, 'all'), med(m, 'all'))}) and ${med(f, 'all').toFixed(1)}% ` +
    `(${ratio(med(g, 'all'), med(f, 'all'))}); ${med(g, 'wakes').toFixed(1)} wakes a second; ` +
    `lateness p99: wakes ${ms(med(g, 'wakeP99'))}, pictures ${ms(med(g, 'pictureP99'))}`);
  // Where the time went: the median share of each kind of thread, in % of a core.
  const names = new Set();
  for (const list of [g, m, f]) for (const run of list) for (const [what, v] of run.threads) if (v >= 0.1) names.add(what);
  const share = (list, what) => median(list.map((run) => run.threads.get(what) || 0));
  console.log('by thread (median % of a core):       page  minimal minimal+');
  for (const what of [...names].sort((a, b) => share(g, b) - share(g, a))) {
    console.log(`  ${what.padEnd(34)} ${[g, m, f].map((list) => share(list, what).toFixed(2).padStart(7)).join(' ')}`);
  }
} finally {
  await browser.close();
  for (const server of Object.values(servers)) server.close();
  rmSync(profile, { recursive: true, force: true });
  for (const dir of Object.values(minimalDirs)) rmSync(dir, { recursive: true, force: true });
}
