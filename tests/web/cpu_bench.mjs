// What the page costs beside the least a page can do: a measurement to run by
// hand and report, not a test with a pass mark.
//
// usage: node tests/web/cpu_bench.mjs [SITE_DIR] [SECONDS] [ROUNDS]
//        (default build-web/site, 60 s, 5 rounds)
//
// One headless Chromium (--disable-gpu) plays, in turns, the page's attract
// mode and a minimal page that puts a changing 320x200 picture on a canvas
// of the same layout at the game's 18.2 frames a second, SECONDS each, one
// tab at a time, ROUNDS times. For each: the tab's main-thread task time
// (DevTools metrics) and the processor time of all of Chromium's processes
// over the same wall time, and their ratio. For the page also: how late each
// wake came against its plan and each picture against its tick's time (p99),
// and how often it woke. The goal on a quiet machine: both ratios at most
// 1.5, both lateness figures under 4 ms.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { chromiumArgs, findChromium } from './chromium.mjs';
import { cpuByProcess, cpuSince } from './proc_cpu.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../build-web/site'));
const seconds = Number(process.argv[3] || 60);
const rounds = Number(process.argv[4] || 5);
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// The minimal page: the page's own layout, one canvas, a picture made and
// drawn every 54.93 ms on absolute deadlines, scaled in one pass.
const MINIMAL = `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>minimal</title>
<style>
html, body { margin: 0; background: #000; }
main { max-width: 1280px; margin: 0 auto; padding: 8px; }
#stage { position: relative; width: 100%; height: min(calc(100vh - 60px), calc((100vw - 16px) * 0.75)); }
#screen { display: block; width: 100%; height: 100%; }
</style></head>
<body><main><div id="stage"><canvas id="screen"></canvas></div></main>
<script>
const canvas = document.getElementById('screen');
const ctx = canvas.getContext('2d', { alpha: false });
const picture = document.createElement('canvas');
picture.width = 320;
picture.height = 200;
const pictureCtx = picture.getContext('2d');
const data = pictureCtx.createImageData(320, 200);
const pixels = new Uint32Array(data.data.buffer);
const FRAME_MS = (8 * 8192 * 1000) / 1193182;
const start = performance.now();
let frame = 0;
function step() {
  ++frame;
  for (let i = 0; i < pixels.length; ++i) pixels[i] = 0xff000000 | ((i + frame) & 0xff) * 0x010101;
  pictureCtx.putImageData(data, 0, 0);
  const r = canvas.getBoundingClientRect();
  const w = Math.round(r.width * devicePixelRatio), h = Math.round(r.height * devicePixelRatio);
  if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
  const s = Math.min(w / 320, h / 200);
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(picture, (w - 320 * s) / 2, (h - 200 * s) / 2, 320 * s, 200 * s);
  setTimeout(step, Math.max(0, start + (frame + 1) * FRAME_MS - performance.now()));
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

const minimalDir = mkdtempSync(join(tmpdir(), 'voidway-minimal-'));
writeFileSync(join(minimalDir, 'index.html'), MINIMAL);
const profile = mkdtempSync(join(tmpdir(), 'voidway-cpu-'));
const gameServer = await serve(site, 0);
const minimalServer = await serve(minimalDir, 0);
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
    if (kind === 'page') {
      await page.goto(`http://127.0.0.1:${gameServer.address().port}/`);
      await page.waitForFunction(() => document.getElementById('start-text').textContent === 'Click or press a key to play');
      await page.click('#start');
      await page.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 0);
    } else {
      await page.goto(`http://127.0.0.1:${minimalServer.address().port}/`);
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
    await sleep(seconds * 1000);
    const wall = (Date.now() - wall0) / 1000;
    const result = { main: (100 * ((await task()) - task0)) / wall, all: (100 * cpuSince(cpu0, cpuByProcess(pid))) / wall };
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
  const page = [], minimal = [];
  for (let r = 1; r <= rounds; ++r) {
    const g = await measure('page');
    const m = await measure('minimal');
    page.push(g);
    minimal.push(m);
    console.log(`round ${r}: page main thread ${g.main.toFixed(1)}%, all of Chromium ${g.all.toFixed(1)}%; ` +
      `minimal page ${m.main.toFixed(1)}%, ${m.all.toFixed(1)}%; ratios ${(g.main / m.main).toFixed(2)}x, ` +
      `${(g.all / m.all).toFixed(2)}x; ${g.wakes.toFixed(1)} wakes a second, lateness p99: wakes ` +
      `${ms(g.wakeP99)}, pictures ${ms(g.pictureP99)}`);
  }
  const med = (list, key) => median(list.map((x) => x[key]));
  console.log(`median of ${rounds} rounds of ${seconds} s: main thread ${med(page, 'main').toFixed(1)}% against ` +
    `${med(minimal, 'main').toFixed(1)}% (${(med(page, 'main') / med(minimal, 'main')).toFixed(2)}x), all of Chromium ` +
    `${med(page, 'all').toFixed(1)}% against ${med(minimal, 'all').toFixed(1)}% ` +
    `(${(med(page, 'all') / med(minimal, 'all')).toFixed(2)}x); ${med(page, 'wakes').toFixed(1)} wakes a second; ` +
    `lateness p99: wakes ${ms(med(page, 'wakeP99'))}, pictures ${ms(med(page, 'pictureP99'))}`);
} finally {
  await browser.close();
  gameServer.close();
  minimalServer.close();
  rmSync(profile, { recursive: true, force: true });
  rmSync(minimalDir, { recursive: true, force: true });
}
