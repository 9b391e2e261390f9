// The page where things go wrong, and for keyboard users: opened as a file it says it must be
// served; a road pack with a fault shows the game's message over the
// picture, inside a small window, and the next game has the built-in roads;
// a pack too large for any browser's storage gets the game's own message.
//
// usage: node tests/web/page_faults_test.mjs SITE_DIR [SHOTS_DIR]
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { chromiumArgs, findChromium } from './chromium.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const [siteArg, shotsArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: node tests/web/page_faults_test.mjs SITE_DIR [SHOTS_DIR]');
  process.exit(2);
}
const site = resolve(siteArg);
const shots = resolve(shotsArg || join(site, '..', 'shots'));
mkdirSync(shots, { recursive: true });
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} faults: ${what}`);
  if (!ok) failures.push(what);
}

const work = mkdtempSync(join(tmpdir(), 'voidway-faults-'));
const badPack = join(work, 'bad.pack');
writeFileSync(badPack, readFileSync(join(root, 'examples/first-flight.pack'), 'latin1')
  .replace('\nGYYYYG  10\n', '\nGYQYYG  10\n'), 'latin1');
const hugePack = join(work, 'huge.pack');
writeFileSync(hugePack, '#'.repeat(3 << 20));

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: findChromium(),
  headless: true,
  args: [...chromiumArgs(join(work, 'profile')), '--allow-file-access-from-files'],
  defaultViewport: { width: 420, height: 520 },
});
try {
  const page = await browser.newPage();
  const startText = () => page.$eval('#start-text', (e) => e.textContent);
  const ready = () => page.waitForFunction(
    () => document.getElementById('start-text').textContent === 'Click or press a key to play', { timeout: 20000 });
  const ended = () => page.waitForFunction(() => /^voidway: /.test(document.getElementById('status').textContent),
    { timeout: 20000 }).then(() => page.$eval('#status', (e) => e.textContent), () => '');

  await page.goto(`file://${site}/index.html`);
  await new Promise((ok) => setTimeout(ok, 1500));
  check(/must be served: run \.\/web\.sh/.test(await startText()), `opened as a file: "${await startText()}"`);
  await page.screenshot({ path: join(shots, 'faults-file.png') });

  // A pack with a fault, in a small window.
  await page.goto(url);
  await ready();
  const opened = page.waitForNavigation();
  await (await page.$('#pack-upload')).uploadFile(badPack);
  await opened;
  await ready();
  await page.keyboard.press('Enter');
  const said = await ended();
  check(/unknown road cell character 'Q'/.test(said), `the pack's fault ends the game: "${said}"`);
  await page.waitForFunction(() => /unknown road cell/.test(document.getElementById('start-text').textContent),
    { timeout: 5000 }).catch(() => {});
  const box = await page.$eval('#start-text', (e) => {
    const r = e.getBoundingClientRect();
    return { text: e.textContent, left: r.left, top: r.top, right: r.right, bottom: r.bottom, w: innerWidth, h: innerHeight };
  });
  check(/unknown road cell character 'Q'/.test(box.text), `the message stands over the picture: "${box.text}"`);
  check(box.left >= 0 && box.top >= 0 && box.right <= box.w && box.bottom <= box.h,
    `and fits the ${box.w}x${box.h} window: ${JSON.stringify(box)}`);
  await page.screenshot({ path: join(shots, 'faults-pack.png') });
  const again = page.waitForNavigation();
  await page.keyboard.press('Enter');
  await again;
  await ready();
  check(await page.$eval('#pack-clear', (e) => e.hidden), 'play again has the built-in roads, not the same fault');

  // Keyboard users: the file buttons are buttons; in a running game Tab
  // leaves the picture and the browser keeps F5, F1 and Alt+Left.
  check(await page.$eval('#hall-load', (e) => e.tagName === 'BUTTON' && e.tabIndex >= 0) &&
        await page.$eval('#pack-load', (e) => e.tagName === 'BUTTON' && e.tabIndex >= 0), 'the file buttons are buttons');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 0, { timeout: 20000 });
  // A resize places the picture anew at once, not at the next picture, so a
  // still picture (a pause, name entry, a caption) is rescaled too: the
  // canvas has its new size by the time the resize event has been handled,
  // before any picture could come.
  await page.evaluate(() => {
    window.resized = null;
    window.addEventListener('resize', () => { window.resized = document.getElementById('screen').style.width; });
  });
  const before = await page.$eval('#screen', (e) => e.style.width);
  await page.setViewport({ width: 900, height: 700 });
  await page.waitForFunction(() => window.resized !== null, { timeout: 5000 }).catch(() => {});
  const at = await page.evaluate(() => window.resized);
  check(at !== null && at !== before, `a resize places the picture anew at once: ${before} -> ${at}`);
  await page.setViewport({ width: 420, height: 520 });
  await page.evaluate(() => {
    window.defaults = {};
    window.addEventListener('keydown', (e) => { window.defaults[e.code] = e.defaultPrevented; });
    document.getElementById('screen').focus();
  });
  await page.keyboard.press('Tab');
  check(await page.evaluate(() => document.activeElement.id !== 'screen'), 'Tab leaves the picture');
  await page.evaluate(() => document.getElementById('screen').focus());
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  check(await page.evaluate(() => document.activeElement.id !== 'screen'), 'Shift+Tab leaves the picture');
  await page.evaluate(() => document.getElementById('screen').focus());
  // F1 is the page's options; Esc closes them and the picture has the keys again.
  await page.keyboard.press('F1');
  const options = await page.evaluate(() => document.getElementById('options').open);
  await page.keyboard.press('Escape');
  await page.evaluate(() => document.getElementById('screen').focus());
  check(options && !(await page.evaluate(() => document.getElementById('options').open)),
    'F1 opens the options and Esc closes them');
  for (const key of ['F3', 'F6']) await page.keyboard.press(key);
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyD');
  await page.keyboard.up('Alt');
  await page.keyboard.press('Space');
  const prevented = await page.evaluate(() => window.defaults);
  check(prevented.F1 && !prevented.F3 && !prevented.F6 && !prevented.KeyD,
    `F3, F6 and Alt+D are left to the browser, F1 is the page's: ${JSON.stringify(prevented)}`);
  check(prevented.Space === true, 'Space is still the game\'s');

  // A pack far larger than any pack: the game's own message.
  const opened2 = page.waitForNavigation();
  await (await page.$('#pack-upload')).uploadFile(hugePack);
  await opened2;
  await ready();
  await page.keyboard.press('Enter');
  const large = await ended();
  check(/huge\.pack:.*larger than 1048576 bytes/.test(large), `a pack too large: "${large}"`);

  // A result that cannot be saved (a folder stands where the hall's file
  // goes): the tour is played and named, and a notice over the picture says
  // the result was not saved.
  const lost = await browser.newPage();
  await lost.goto(url);
  await lost.waitForFunction(
    () => document.getElementById('start-text').textContent === 'Click or press a key to play', { timeout: 20000 });
  await lost.keyboard.press('Enter');
  await lost.waitForFunction(() => Module.voidway.started(), { timeout: 20000 });
  await lost.evaluate(() => FS.mkdir('/save/hiscores.zol'));
  const atTick = (t) => lost.waitForFunction((n) => Module.voidway.tick() >= n, { timeout: 30000 }, t);
  for (const [t, key] of [[150, 'Space'], [450, 'Space'], [650, 'Space'], [1000, 'Escape'], [1500, 'KeyA'],
    [1550, 'Enter']]) {
    await atTick(t);
    await lost.keyboard.press(key);
  }
  const told = await lost.waitForFunction(() => {
    const box = document.getElementById('notice');
    return !box.hidden && /^Your result could not be saved: /.test(box.textContent) ? box.textContent : '';
  }, { timeout: 10000 }).then((h) => h.jsonValue(), () => '');
  check(told !== '', `a result not saved is told over the picture: "${told}"`);
  await lost.screenshot({ path: join(shots, 'faults-unsaved.png') });
  await lost.close();
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
console.log(failures.length === 0 ? 'ok: the page where things go wrong' : `${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
