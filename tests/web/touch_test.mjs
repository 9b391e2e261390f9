// The page on a phone, played with touch alone (the DevTools protocol's touch
// input, several fingers at once): upright, a tap on Start, a tap on the
// picture for the credits' "any key", another for the title, the Jump
// button in the menu, then a finger on faster and one on steer right at the
// same time; turned on its side, steer left with jump, P to pause, a tap to go
// on, and Esc; the name typed on the screen's keyboard. The trace tells what
// the game saw; the screenshots are kept.
// On a screen without touch the controls are not shown.
//
// usage: node tests/web/touch_test.mjs SITE_DIR SHOTS_DIR
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { chromiumArgs, findChromium } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../build-web/site'));
const shots = resolve(process.argv[3] || join(here, '../../build-web/shots'));
mkdirSync(shots, { recursive: true });
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

let failed = false;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} touch: ${what}`);
  if (!ok) failed = true;
}

const profile = mkdtempSync(join(tmpdir(), 'voidway-touch-'));
const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/?trace=1`;
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args: chromiumArgs(profile) });
const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const LANDSCAPE = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };

try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport(PORTRAIT);
  const cdp = await page.createCDPSession();

  // Fingers: id -> [x, y]; every change sends all the fingers still down.
  const fingers = new Map();
  const points = () => Array.from(fingers, ([id, [x, y]]) => ({ x, y, id }));
  const down = async (id, x, y) => {
    fingers.set(id, [x, y]);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points() });
  };
  const up = async (id) => {
    fingers.delete(id);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: points() });
  };
  const centre = async (selector) => {
    const box = await (await page.$(selector)).boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
  };
  const tap = async (selector, ms = 40) => {
    const [x, y] = await centre(selector);
    await down(9, x, y);
    await sleep(ms);
    await up(9);
  };
  const trace = () => page.evaluate(() => Module.voidway.trace());
  const waitTrace = (pattern, what) => page.waitForFunction((p) => new RegExp(p, 'm').test(Module.voidway.trace()),
    { timeout: 15000, polling: 100 }, pattern).then(() => true, () => false).then((ok) => check(ok, what));
  const frames = (text) => text.split('\n').filter((l) => l.startsWith('frame ')).map((l) => Object.fromEntries(
    l.split(' ').slice(1).map((kv) => kv.split('=')).map(([k, v]) => [k, Number(v)])));

  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('start-text').textContent === 'Tap to play');
  check(true, 'on a touch screen the start screen asks: "Tap to play"');
  const shown = await page.evaluate(() => getComputedStyle(document.getElementById('touch')).display !== 'none');
  check(shown, 'on a touch screen the page shows its touch controls');

  await tap('#start');
  await page.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 200);
  await sleep(500);
  await page.screenshot({ path: join(shots, 'touch-portrait-credits.png') });
  // The credits wait for any key: a tap on the picture, a short one.
  await tap('#screen', 30);
  await waitTrace('^tune tick=\\d+ n=1', 'a 30 ms tap on the picture ends the credits (the title tune plays)');
  await sleep(1500);
  await page.screenshot({ path: join(shots, 'touch-portrait-title.png') });
  await tap('#screen');
  await waitTrace('^tune tick=\\d+ n=2', 'a tap on the title picture opens the road menu');
  await sleep(800);
  await page.screenshot({ path: join(shots, 'touch-portrait-menu.png') });
  await tap('#t-jump');
  await waitTrace('^run_start tick=\\d+ road=1 demo=0', 'the Jump button in the menu starts road 1');
  await page.waitForFunction(() => /^frame .* speed=/m.test(Module.voidway.trace()), { timeout: 15000 });
  await sleep(1500);

  // Two fingers: faster and steer right together.
  const before = frames(await trace()).at(-1);
  const [ux, uy] = await centre('#t-up');
  const [rx, ry] = await centre('#t-right');
  await down(1, ux, uy);
  await down(2, rx, ry);
  await sleep(1200);
  await page.screenshot({ path: join(shots, 'touch-portrait-run.png') });
  await up(2);
  await up(1);
  await sleep(300);
  const after = frames(await trace()).at(-1);
  check(after.speed > before.speed && after.x > before.x,
    `two fingers on faster and steer right: speed ${before.speed} -> ${after.speed}, x ${before.x} -> ${after.x}`);

  // On its side: steer left and jump at once.
  await page.setViewport(LANDSCAPE);
  await sleep(800);
  const side = frames(await trace()).at(-1);
  const [lx, ly] = await centre('#t-left');
  const [jx, jy] = await centre('#t-jump');
  await down(3, lx, ly);
  await down(4, jx, jy);
  await sleep(400);
  await page.screenshot({ path: join(shots, 'touch-landscape-run.png') });
  await sleep(300);
  await up(4);
  await up(3);
  await sleep(300);
  const later = frames(await trace());
  const since = later.filter((f) => f.tick > side.tick);
  check(since.at(-1).x < side.x && since.some((f) => f.y > side.y),
    `on its side, steer left and jump together: x ${side.x} -> ${since.at(-1).x}, highest y ${Math.max(...since.map((f) => f.y))}`);
  const picture = await (await page.$('#screen')).boundingBox();
  check(picture.height >= 380 && picture.width >= 500,
    `on its side the picture takes the screen's height (${Math.round(picture.width)}x${Math.round(picture.height)})`);

  // P pauses; a tap on the picture goes on; Esc abandons the road.
  await tap('#t-pause', 120);
  await sleep(600);
  const paused = frames(await trace()).at(-1).tick;
  await sleep(600);
  const still = frames(await trace()).at(-1).tick;
  await page.screenshot({ path: join(shots, 'touch-landscape-paused.png') });
  await tap('#screen');
  await sleep(800);
  const going = frames(await trace()).at(-1).tick;
  check(still === paused && going > still, `P pauses the run (last frame at ${paused}, then ${still}) and a tap goes on (${going})`);
  await tap('#t-esc', 120);
  await waitTrace('^run_end tick=\\d+ outcome=', 'the Esc button abandons the road');
  await sleep(500);
  await page.screenshot({ path: join(shots, 'touch-landscape-after-esc.png') });
  // The tour made the hall of fame: a tap on the picture brings up the
  // screen's keyboard, whose typing and Enter give the game the name.
  const naming = await page.waitForFunction(() => Module.voidway.nameEntry(), { timeout: 15000 }).then(() => true, () => false);
  check(naming, 'the tour ends in name entry');
  await tap('#screen');
  const focused = await page.evaluate(() => document.activeElement?.getAttribute('aria-label') || '');
  check(focused === 'Your name', `a tap on the picture in name entry focuses the field the screen's keyboard types into ("${focused}")`);
  for (const ch of 'Thumb') {
    await cdp.send('Input.insertText', { text: ch });
    await sleep(120);
  }
  await page.keyboard.press('Enter');
  await waitTrace('^hall_saved tick=\\d+ ok=1\\ntour_end .* name="Thumb"$', 'the name typed on the screen\'s keyboard is the one saved');
  await page.screenshot({ path: join(shots, 'touch-landscape-named.png') });
  check(errors.length === 0, `no errors in the page${errors.length ? ': ' + errors.join('; ') : ''}`);

  // A screen without touch has no touch controls.
  const desk = await browser.newPage();
  await desk.setViewport({ width: 1024, height: 768 });
  await desk.goto(url);
  await desk.waitForFunction(() => document.getElementById('start-text').textContent === 'Click or press a key to play');
  const hidden = await desk.evaluate(() => getComputedStyle(document.getElementById('touch')).display === 'none');
  check(hidden, 'on a screen without touch the touch controls are hidden');
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
