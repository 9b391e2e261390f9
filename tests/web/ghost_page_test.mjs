// The ghost of the best run in the page, in headless Chromium: a native
// full tour kept in the page's storage and the ghost on in its options, a
// slower native replay of road 1 opened and watched races it: the marker
// stands in the road's part of the picture beside the ship, the time at
// the road's end is told in its line ("ROAD END +0.1 S", red: behind), and
// the game's trace is the native replay's, as without the ghost.
//
// usage: node tests/web/ghost_page_test.mjs SITE_DIR NATIVE_VOIDWAY [SHOTS_DIR]
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { chromiumArgs, findChromium } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const [siteArg, nativeArg, shotsArg] = process.argv.slice(2);
if (!siteArg || !nativeArg) {
  console.error('usage: node tests/web/ghost_page_test.mjs SITE_DIR NATIVE_VOIDWAY [SHOTS_DIR]');
  process.exit(2);
}
const site = resolve(siteArg);
const native = resolve(nativeArg);
const shots = resolve(shotsArg || join(root, 'build-web', 'shots'));
mkdirSync(shots, { recursive: true });

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ghost page: ${what}`);
  if (!ok) failures.push(what);
}

// The kept run: the full tour. The watched one: road 1 a frame slower, then
// road 2 lost, Esc, a name.
const work = mkdtempSync(join(tmpdir(), 'voidway-ghost-page-'));
const keep = (keys, dir) => {
  mkdirSync(join(work, dir));
  execFileSync(native, ['--headless', '--keys', keys, '--replays', 'kept', '--stop-at', '200000'],
    { cwd: join(work, dir), stdio: 'ignore' });
  const kept = join(work, dir, 'kept');
  return join(kept, readdirSync(kept)[0]);
};
const best = keep(join(root, 'tests/golden/full-tour.keys'), 'best');
const slowerKeys = join(work, 'slower.keys');
writeFileSync(slowerKeys, readFileSync(join(root, 'tests/golden/first-flight-tour.keys'), 'utf8') +
  '23700 2e\n23710 ae\n23800 1c\n23810 9c\n25000 01\n25010 81\n');
const slower = keep(slowerKeys, 'slower');
const nativeTrace = spawnSync(native, ['--verify', slower, '--trace', 'verify.trace'], { cwd: work }).status === 0
  ? readFileSync(join(work, 'verify.trace'), 'utf8') : '';

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/?trace=1`;
const browser = await puppeteer.launch({
  executablePath: findChromium(), headless: true, args: chromiumArgs(join(work, 'profile')),
  defaultViewport: { width: 1024, height: 900 },
});
try {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  const startGame = async () => {
    await page.waitForFunction(() => document.getElementById('start-text').textContent.startsWith('Click'), { timeout: 20000 });
    await page.click('#start');
    await page.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 0, { timeout: 20000 });
  };
  await page.goto(url);
  await startGame();
  // The best run into the page's storage, and the ghost on.
  const name = best.slice(best.lastIndexOf('/') + 1);
  await page.evaluate((n, text) => new Promise((ok, fail) => {
    try { FS.mkdir('/save/replays'); } catch (e) { /* there */ }
    FS.writeFile('/save/replays/' + n, text);
    FS.syncfs(false, (err) => (err ? fail(err) : ok()));
  }), name, readFileSync(best, 'utf8'));
  await page.evaluate(() => localStorage.setItem('voidway-options', JSON.stringify({ ghost: true })));

  const opened = page.waitForNavigation();
  await (await page.$('#replay-upload')).uploadFile(slower);
  await opened;
  await startGame();
  // The picture as the page drew it, 320 x 200.
  const picture = () => page.evaluate(() => Module.voidway.picture().rgba);
  const count = (px, x0, y0, y1, test) => {
    let n = 0;
    for (let y = y0; y <= y1; ++y) for (let x = x0; x < 320; ++x) {
      const i = 4 * (y * 320 + x);
      if (test(px[i], px[i + 1], px[i + 2])) ++n;
    }
    return n;
  };
  const tick = () => page.evaluate(() => Module.voidway.tick());
  // Into road 1's run; then on towards its end, at x4.
  // (10 s on at a time: the ticks between run unseen, a road's ghost made
  // on the way).
  await page.waitForFunction(() => Module.voidway.tick() > 600, { timeout: 60000 });
  await page.keyboard.press('BracketRight');
  await page.waitForFunction(() => Module.voidway.tick() > 2500, { timeout: 60000 });
  await page.keyboard.press('Space');
  await sleep(300);
  const during = await picture();
  await page.screenshot({ path: join(shots, 'ghost-page-run.png') });
  const cyan = (r, g, b) => r < 0x70 && g > 0xe0 && b > 0xe0;
  // More light cyan than the ship's own dome has: the marker's outline.
  check(count(during, 0, 58, 138, cyan) > 45, 'the marker stands on the road in a run');
  await page.keyboard.press('Space');
  for (let i = 0; i < 4 && (await tick()) < 5300; ++i) { await page.keyboard.press('BracketRight'); await sleep(400); }
  for (let i = 0; i < 2; ++i) { await page.keyboard.press('ArrowRight'); await sleep(100); }
  await page.waitForFunction(() => Module.voidway.tick() > 6880, { timeout: 60000, polling: 5 });
  await page.keyboard.press('Space');
  await sleep(300);
  const ended = await picture();
  await page.screenshot({ path: join(shots, 'ghost-page-end.png') });
  const red = (r, g, b) => r > 0xe0 && g < 0x70 && b < 0x70;
  check(count(ended, 200, 168, 185, red) > 40, 'the road\'s end tells the time behind the best run in red');
  // The game's trace up to road 1's end is the native one's.
  const toRunEnd = (t) => { const at = t.indexOf('\nrun_end '); return at < 0 ? t : t.slice(0, t.indexOf('\n', at + 1) + 1); };
  check(nativeTrace !== '' && toRunEnd(await page.evaluate(() => Module.voidway.trace())) === toRunEnd(nativeTrace),
    'the watched tour with the ghost gives the native trace');
  check(problems.length === 0, `no errors in the page${problems.length ? ': ' + problems.join('; ') : ''}`);
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
if (failures.length) process.exit(1);
