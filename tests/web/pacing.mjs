// Frame pacing and CPU use of the page in headless Chromium: a measurement
// to run by hand and report, not a test with a pass mark.
//
// usage: node tests/web/pacing.mjs [SITE_DIR] [SECONDS]   (default build-web/site, 60)
//
// The page plays its attract mode (credits, title flights, the demo) for
// SECONDS; every picture it shows is stamped with its time and tick. The
// intervals between pictures one frame of the game's pacing apart (8 ticks,
// 54.93 ms) give the mean and the deviation from a frame; every picture's
// time against its tick's deadline gives the spread of the wake-ups. CPU: the page's main-thread task time from the DevTools metrics,
// and the processor time of all of Chromium's processes, over the same
// wall time. Then the tab is frozen for 3 s, as a background tab is, and
// thawed: the game's clock must not race through the missed ticks.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { chromiumArgs, findChromium } from './chromium.mjs';
import { cpuSeconds } from './proc_cpu.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../build-web/site'));
const seconds = Number(process.argv[3] || 60);
const FRAME_MS = (8 * 8192 * 1000) / 1193182;
const TICK_HZ = 1193182 / 8192;
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

const profile = mkdtempSync(join(tmpdir(), 'voidway-pacing-'));
const server = await serve(site, 0);
const browser = await puppeteer.launch({
  executablePath: findChromium(),
  headless: true,
  args: chromiumArgs(profile),
  defaultViewport: { width: 1024, height: 800 },
});
try {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => document.getElementById('start-text').textContent === 'Click or press a key to play');
  await page.click('#start');
  await page.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 0);

  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const pid = browser.process().pid;
  const wall0 = Date.now();
  const task0 = await task();
  const cpu0 = cpuSeconds(pid);
  const tick0 = await page.evaluate(() => Module.voidway.tick());
  const from = await page.evaluate(() => performance.now());
  await sleep(seconds * 1000);
  const to = await page.evaluate(() => performance.now());
  const tick1 = await page.evaluate(() => Module.voidway.tick());
  const wall = (Date.now() - wall0) / 1000;
  const taskShare = (await task()) - task0;
  const cpu = cpuSeconds(pid) - cpu0;
  const presents = (await page.evaluate(() => Module.voidway.presents())).filter(([t]) => t >= from && t <= to);

  // Pictures one frame of ticks apart (the credits and the title show theirs
  // at other paces): how far their interval is from a frame.
  const intervals = [];
  let lateness = [];
  for (let i = 1; i < presents.length; ++i) {
    const ms = presents[i][0] - presents[i - 1][0];
    if (presents[i][1] - presents[i - 1][1] === 8) intervals.push(ms);
  }
  for (const [t, tick] of presents) lateness.push(t - presents[0][0] - ((tick - presents[0][1]) * 1000) / TICK_HZ);
  const early = Math.min(...lateness);
  lateness = lateness.map((l) => l - early).sort((a, b) => a - b);
  const deviation = intervals.map((ms) => Math.abs(ms - FRAME_MS)).sort((a, b) => a - b);
  const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
  const p = (q) => deviation[Math.min(deviation.length - 1, Math.ceil(q * deviation.length) - 1)];
  console.log(`pacing: ${seconds} s of the attract mode, ${presents.length} pictures shown, ${intervals.length} ` +
    'intervals of one frame (8 ticks)');
  console.log(`pacing: frame interval mean ${mean.toFixed(3)} ms (a frame is ${FRAME_MS.toFixed(3)} ms); ` +
    `deviation p50 ${p(0.5).toFixed(3)} ms, p99 ${p(0.99).toFixed(3)} ms, max ${deviation[deviation.length - 1].toFixed(3)} ms`);
  const q = (a, f) => a[Math.min(a.length - 1, Math.ceil(f * a.length) - 1)];
  console.log(`pacing: each picture against its tick's deadline: spread p50 ${q(lateness, 0.5).toFixed(3)} ms, ` +
    `p99 ${q(lateness, 0.99).toFixed(3)} ms, max ${lateness[lateness.length - 1].toFixed(3)} ms`);
  console.log(`pacing: clock ${(tick1 - tick0)} ticks in ${wall.toFixed(1)} s = ${((tick1 - tick0) / wall).toFixed(2)} a second ` +
    `(${TICK_HZ.toFixed(2)} nominal)`);
  console.log(`pacing: CPU: page main thread ${(100 * taskShare / wall).toFixed(1)}% of one core; ` +
    `all of Chromium ${(100 * cpu / wall).toFixed(1)}% of one core`);
  const latency = await page.evaluate(() => Module.voidway.audioLatencyMs());
  console.log(latency === null ? 'pacing: no sound output' : `pacing: sound latency ${(latency[0] + latency[1]).toFixed(1)} ms: ` +
    `the output's own ${latency[0].toFixed(1)} ms and the queue's ${latency[1]} ms`);

  // A frozen tab, thawed: the clock moves on, it does not run the missed ticks.
  const before = await page.evaluate(() => Module.voidway.tick());
  await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
  await sleep(3000);
  await cdp.send('Page.setWebLifecycleState', { state: 'active' });
  const thawed = await page.evaluate(() => [Module.voidway.tick(), performance.now()]);
  await sleep(1000);
  const after = await page.evaluate(() => [Module.voidway.tick(), performance.now()]);
  const rate = ((after[0] - thawed[0]) * 1000) / (after[1] - thawed[1]);
  console.log(`pacing: frozen 3 s: ${thawed[0] - before} ticks ran across it; then ${rate.toFixed(1)} ticks a second ` +
    '(no racing to catch up)');
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
