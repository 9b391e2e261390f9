// The page for a player with the keyboard alone and a screen reader, in
// headless Chromium: from the load to a saved hall-of-fame row and a watched
// replay without the mouse, checked with axe-core in every state (the start
// screen, the title, the menu, a run, the options, name entry, the hall of
// fame, the replays row, a watched replay): no serious or critical
// violation. Tab never starts the game, every stop shows its focus ring, the
// name field is a stop only in name entry, and the live region reads the
// game's own words (the menu's road, the name typed, an accented letter as
// its plain letter). Then a gamepad alone: a button starts the page, Y opens
// the options, the D-pad goes through them and B closes them.
//
// usage: node tests/web/access_test.mjs SITE_DIR [SHOTS_DIR]
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { chromiumArgs, findChromium } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [siteArg, shotsArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: node tests/web/access_test.mjs SITE_DIR [SHOTS_DIR]');
  process.exit(2);
}
const site = resolve(siteArg);
const shots = resolve(shotsArg || join(here, '../../build-web/shots'));
mkdirSync(shots, { recursive: true });
const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} access: ${what}`);
  if (!ok) failures.push(what);
}

const work = mkdtempSync(join(tmpdir(), 'voidway-access-'));
const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/?trace=1`;
const browser = await puppeteer.launch({
  executablePath: findChromium(),
  headless: true,
  args: chromiumArgs(join(work, 'profile')),
  defaultViewport: { width: 1280, height: 900 },
});
try {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  const press = async (key, holdMs = 150) => {
    await page.keyboard.down(key);
    await sleep(holdMs);
    await page.keyboard.up(key);
    await sleep(100);
  };
  const startShown = () => page.evaluate(() => !document.getElementById('start').hidden);
  const active = () => page.evaluate(() => {
    const el = document.activeElement;
    // Past the last stop the focus leaves the page for the browser's own.
    if (el === document.body) return { id: 'body', label: '', ring: true, cls: '' };
    return { id: el.id, label: el.getAttribute('aria-label') || el.textContent.trim().slice(0, 40),
      ring: getComputedStyle(el).outlineStyle !== 'none' && getComputedStyle(el).outlineWidth !== '0px',
      cls: el.className };
  });
  const said = () => page.evaluate(() => document.getElementById('said').textContent);
  // axe-core over the whole page: the serious and critical violations.
  async function axe(state) {
    if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ path: axePath });
    const found = await page.evaluate(async () => {
      const result = await window.axe.run(document, { resultTypes: ['violations'] });
      return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
        .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    });
    check(found.length === 0, `axe finds no serious or critical violation: ${state}${found.length ? ` - ${found.join('; ')}` : ''}`);
  }
  // Tab (or Shift+Tab) until `want` holds for the focused element, at most
  // `most` times; the stops passed are returned.
  async function tabTo(want, shift = false, most = 40) {
    const passed = [];
    for (let i = 0; i < most; ++i) {
      if (shift) await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      if (shift) await page.keyboard.up('Shift');
      const at = await active();
      passed.push(at);
      if (await page.evaluate(want)) return passed;
    }
    return null;
  }

  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('start-text').textContent === 'Click or press a key to play',
    { timeout: 20000 });
  await page.screenshot({ path: join(shots, 'access-start.png') });
  await axe('the start screen');
  check((await active()).id === 'start', 'the start screen has the focus at the load');

  // Tab goes round the page's controls; it never starts the game, and never
  // stops at the name field.
  const round = await tabTo(() => document.activeElement.id === 'start', false, 60);
  check(round !== null, `Tab comes round to the start screen (${round ? round.length : 'never'} stops)`);
  check(await startShown(), 'Tab and its round never start the game');
  if (round) {
    const names = round.map((s) => s.id || s.label);
    check(names.includes('replay-open') && names.includes('options-open') && names.includes('volume'),
      `Open replay, Options and the volume are Tab stops: ${names.join(' ')}`);
    check(!round.some((s) => s.label === 'Your name'), 'the name field is no Tab stop outside name entry');
    const ringless = round.filter((s) => !s.ring).map((s) => s.id || s.label);
    check(ringless.length === 0, `every stop shows its focus ring${ringless.length ? `: not ${ringless.join(', ')}` : ''}`);
  }
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  check(await startShown(), 'Shift+Tab does not start the game');
  await tabTo(() => document.activeElement.id === 'start');

  // Enter plays; Space leaves the credits and the title for the menu.
  await press('Enter');
  await page.waitForFunction(() => document.getElementById('start').hidden, { timeout: 10000 });
  check(true, 'Enter on the start screen starts the game');
  await sleep(1500);
  await press('Space');
  await sleep(1500);
  await axe('the title screen');
  await press('Space');
  await page.waitForFunction(() => /Launch Pad/.test(document.getElementById('said').textContent), { timeout: 15000 })
    .catch(() => {});
  const menuWords = await said();
  check(/Launch Pad/.test(menuWords) && /change road/.test(menuWords),
    `the live region reads the menu: "${menuWords.slice(-160)}"`);
  await axe('the road menu');

  // A run: flown forward a little, then the options by F1.
  await press('Space');
  await sleep(2500);
  await press('ArrowUp', 1200);
  await axe('a run');
  await press('F1');
  const dialogOpen = await page.evaluate(() => document.getElementById('options').open);
  check(dialogOpen, 'F1 opens the options');
  await page.screenshot({ path: join(shots, 'access-options.png') });
  await axe('the options');
  // In the keys: pause on S is refused by its owner's name.
  await tabTo(() => document.activeElement.dataset && document.activeElement.dataset.command === 'pause');
  await press('Enter');
  await press('KeyS');
  const refused = await page.evaluate(() => document.getElementById('o-message').textContent);
  check(refused === "KeyS is sound's, press another", `a taken key is refused by its owner: "${refused}"`);
  await press('Escape');
  await press('Escape');
  check(!(await page.evaluate(() => document.getElementById('options').open)), 'Esc closes the options');
  await sleep(300);
  await page.screenshot({ path: join(shots, 'access-paused.png') });
  // Any key resumes; Esc gives the road up and the hall asks for the name.
  await press('ArrowUp', 600);
  await press('Escape');
  await page.waitForFunction(() => !document.querySelector('input[aria-label="Your name"]').disabled, { timeout: 15000 })
    .catch(() => {});
  const nameField = await page.evaluate(() => {
    const f = document.querySelector('input[aria-label="Your name"]');
    return { disabled: f.disabled, tab: f.tabIndex, hidden: f.getAttribute('aria-hidden') };
  });
  check(!nameField.disabled && nameField.tab === 0 && nameField.hidden === null,
    `in name entry the name field is a Tab stop a screen reader names (${JSON.stringify(nameField)})`);
  await axe('name entry');
  // Z and o, then é as a French keyboard's 2 key types it.
  await page.keyboard.type('Zo', { delay: 150 });
  const cdp = await page.createCDPSession();
  const accented = { key: 'é', code: 'Digit2', text: 'é', unmodifiedText: 'é', windowsVirtualKeyCode: 50 };
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...accented });
  await sleep(120);
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'é', code: 'Digit2', windowsVirtualKeyCode: 50 });
  await sleep(600);
  const typed = await said();
  check(/Zoe/.test(typed), `the name typed is read, its é as e: "${typed.slice(-80)}"`);
  await press('Enter');
  const saved = await page.waitForFunction(() => /^hall_saved .*ok=1/m.test(Module.voidway.trace()), { timeout: 15000 })
    .then(() => true, () => false);
  check(saved, 'the name is saved in the hall of fame');
  await sleep(1000);
  await axe('the hall of fame');
  await page.screenshot({ path: join(shots, 'access-hall.png') });
  // The tour was kept; its Watch button is reached by Tab.
  await page.waitForSelector('#replay-rows button.watch', { timeout: 20000 }).catch(() => {});
  await axe('the replays row');
  // Esc quits the game; the start screen comes back with the focus.
  const toWatch = await tabTo(() => document.activeElement.classList.contains('watch'), false, 80);
  check(toWatch !== null, 'Tab reaches the kept replay\'s Watch button');
  if (toWatch) {
    const reloaded = page.waitForNavigation();
    await press('Enter');
    await reloaded;
    await page.waitForFunction(() => /REPLAY|press/i.test(document.getElementById('replay-banner').textContent + document.getElementById('start-text').textContent), { timeout: 20000 }).catch(() => {});
    if (await startShown()) {
      await tabTo(() => document.activeElement.id === 'start', false, 60);
      await press('Enter');
    }
    const banner = await page.waitForFunction(() => document.getElementById('replay-banner').textContent.startsWith('REPLAY'),
      { timeout: 30000 }).then(() => true, () => false);
    check(banner, 'Enter on Watch plays the kept replay');
    await axe('a watched replay');
    await page.screenshot({ path: join(shots, 'access-watch.png') });
  }
  // A gamepad alone, in a fresh profile, with a pad the test moves in place
  // of the browser's: a button starts the page (its sound waits for a click
  // or a key), Y opens the options, the D-pad goes through them, B closes.
  const context = await browser.createBrowserContext();
  const padPage = await context.newPage();
  padPage.on('pageerror', (e) => problems.push(`pad page error: ${e.message}`));
  await padPage.evaluateOnNewDocument(() => {
    const pad = {
      id: 'Test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    };
    Object.defineProperty(Navigator.prototype, 'getGamepads', { configurable: true, value: () => [pad, null, null, null] });
    window.setTestPad = (pressed) => {
      pad.buttons.forEach((b, i) => { b.pressed = b.touched = pressed.includes(i); b.value = b.pressed ? 1 : 0; });
      pad.timestamp = performance.now();
    };
    window.addEventListener('load', () => window.dispatchEvent(Object.assign(new Event('gamepadconnected'), { gamepad: pad })));
  });
  await padPage.goto(url);
  await padPage.waitForFunction(() => document.getElementById('start-text').textContent === 'Click or press a key to play',
    { timeout: 20000 });
  const hint = await padPage.evaluate(() => !document.getElementById('start-hint').hidden &&
    document.getElementById('start-hint').textContent);
  check(/gamepad button plays too/.test(hint || ''), `the start screen says a pad plays, silently at first: "${hint}"`);
  const button = async (i) => {
    await padPage.evaluate((b) => window.setTestPad([b]), i);
    await sleep(250);
    await padPage.evaluate(() => window.setTestPad([]));
    await sleep(250);
  };
  await button(0);
  const padStarted = await padPage.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 100,
    { timeout: 15000 }).then(() => true, () => false);
  check(padStarted, 'A on the pad starts the page');
  await sleep(1500);
  await button(3);
  check(await padPage.evaluate(() => document.getElementById('options').open), "the pad's Y opens the options");
  const first = await padPage.evaluate(() => document.activeElement.id);
  await button(13);
  const second = await padPage.evaluate(() => document.activeElement.id);
  check(first !== second && second !== '', `the D-pad moves through the options: ${first} -> ${second}`);
  await button(1);
  check(!(await padPage.evaluate(() => document.getElementById('options').open)), "the pad's B closes the options");
  await context.close();

  check(problems.length === 0, `no errors in the page${problems.length ? `: ${problems.join('; ')}` : ''}`);
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
if (failures.length) {
  console.log(`access test: ${failures.length} failed`);
  process.exit(1);
}
