// Two tabs of the page keep one hall of fame: both reach the menu, tab A
// ends a tour as "Alpha", then tab B (whose table was read before Alpha's
// was saved) ends one as "Bravo". Both rows are in the table B saved, tab A
// shows Bravo's row the next time it draws the table, and a third tab opened
// afterwards shows both.
//
// usage: node tests/web/hall_tabs_test.mjs SITE_DIR [SHOTS_DIR]
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { chromiumArgs, findChromium } from './chromium.mjs';

const [siteArg, shotsArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: node tests/web/hall_tabs_test.mjs SITE_DIR [SHOTS_DIR]');
  process.exit(2);
}
const shots = resolve(shotsArg || join(resolve(siteArg), '..', 'shots'));
mkdirSync(shots, { recursive: true });
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} tabs: ${what}`);
  if (!ok) failures.push(what);
}

// The names of the table's shown rows (score above 0), best first.
function names(bytes) {
  if (!bytes) return [];
  const out = [];
  for (let i = 0; i < 9; ++i) {
    const row = bytes.slice(2 + 30 * i, 2 + 30 * i + 30).map((b) => b ^ 0xa7);
    const score = row[26] | (row[27] << 8);
    if (score === 0) continue;
    out.push(String.fromCharCode(...row.slice(0, 25)).trimEnd());
  }
  return out;
}

const work = mkdtempSync(join(tmpdir(), 'voidway-tabs-'));
const server = await serve(resolve(siteArg), 0);
const url = `http://127.0.0.1:${server.address().port}/?trace=1`;
const browser = await puppeteer.launch({
  executablePath: findChromium(),
  headless: true,
  args: chromiumArgs(join(work, 'profile')),
  defaultViewport: { width: 800, height: 700 },
});
try {
  const press = async (p, key, holdMs = 150) => {
    await p.keyboard.down(key);
    await sleep(holdMs);
    await p.keyboard.up(key);
  };
  const traced = (p, pattern) => p.waitForFunction((re) => new RegExp(re, 'm').test(Module.voidway.trace()),
    { timeout: 20000 }, pattern).then(() => true, () => false);
  // A tab at the road menu: started, the credits and the title passed.
  const toMenu = async () => {
    const p = await browser.newPage();
    await p.goto(url);
    await p.waitForFunction(() => document.getElementById('start-text').textContent === 'Click or press a key to play',
      { timeout: 20000 });
    await p.keyboard.press('Enter');
    await p.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 0);
    await sleep(1200);
    await press(p, 'Enter'); // the credits
    await sleep(1500);
    await press(p, 'Space'); // the menu
    check(await traced(p, '^tune .* n=2'), 'a tab reached the menu');
    await sleep(1000);
    return p;
  };
  // A tour on road 1, a second at speed, then Esc, and the name.
  const tour = async (p, name) => {
    await p.bringToFront();
    await press(p, 'Space');
    check(await traced(p, '^run_start .* road=1 demo=0'), `${name}'s run began`);
    await p.keyboard.down('ArrowUp');
    await sleep(1500);
    await p.keyboard.up('ArrowUp');
    await press(p, 'Escape');
    const naming = await p.waitForFunction(() => Module.voidway.nameEntry(), { timeout: 15000 }).then(() => true,
      () => false);
    check(naming, `${name}'s tour asks for the name`);
    await sleep(600);
    await p.keyboard.type(name, { delay: 120 });
    await sleep(300);
    await press(p, 'Enter');
    check(await traced(p, '^hall_saved .* ok=1'), `${name}'s tour was saved`);
    await sleep(1000);
    const own = names(await p.evaluate(() => Module.voidway.hall()));
    check(own.includes(name), `${name}'s own table has the name typed: ${own.join(', ')}`);
  };

  const a = await toMenu();
  const b = await toMenu();
  await tour(a, 'Alpha');
  await tour(b, 'Bravo');
  const inB = names(await b.evaluate(() => Module.voidway.hall()));
  check(inB.includes('Alpha') && inB.includes('Bravo'), `the table tab B saved has both rows: ${inB.join(', ')}`);
  await b.screenshot({ path: join(shots, 'tabs-b.png') });

  // Tab A's next look at the table: a tour abandoned at once draws it again.
  await a.bringToFront();
  await press(a, 'Space');
  await sleep(1500);
  await press(a, 'Escape');
  await sleep(2500);
  await a.screenshot({ path: join(shots, 'tabs-a.png') });
  const inA = names(await a.evaluate(() => Module.voidway.hall()));
  check(inA.includes('Bravo'), `tab A has Bravo's row after drawing its table again: ${inA.join(', ')}`);

  const c = await toMenu();
  const inC = names(await c.evaluate(() => Module.voidway.hall()));
  check(inC.includes('Alpha') && inC.includes('Bravo'), `a new tab shows both rows: ${inC.join(', ')}`);
  await c.screenshot({ path: join(shots, 'tabs-c.png') });
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
console.log(failures.length === 0 ? 'ok: two tabs keep one hall of fame' : `${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
