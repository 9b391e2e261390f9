// The board of verified tours, served beside the page: voidway-roads board
// verifies a folder of replays made by the native harness (one on the
// built-in roads, one on a pack, one with a forged score, one cut short);
// in headless Chromium the board shows a table per set of roads with only
// the verified tours, and a row's Watch link opens the page watching that
// replay, its pack fetched with it.
//
// usage: node tests/web/board_page_test.mjs SITE_DIR NATIVE_VOIDWAY VOIDWAY_ROADS [SHOTS_DIR]
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { chromiumArgs, findChromium } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const [siteArg, nativeArg, roadsArg, shotsArg] = process.argv.slice(2);
if (!siteArg || !nativeArg || !roadsArg) {
  console.error('usage: node tests/web/board_page_test.mjs SITE_DIR NATIVE_VOIDWAY VOIDWAY_ROADS [SHOTS_DIR]');
  process.exit(2);
}
const shots = resolve(shotsArg || join(root, 'build-web', 'shots'));
mkdirSync(shots, { recursive: true });
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} board page: ${what}`);
  if (!ok) failures.push(what);
}

const work = mkdtempSync(join(tmpdir(), 'voidway-board-page-'));
// The page's own files and the board beside them, served together.
const site = join(work, 'site');
cpSync(resolve(siteArg), site, { recursive: true });
const pack = join(root, 'examples', 'first-flight.pack');
const tour = (keys, dir, more = []) => {
  mkdirSync(dir, { recursive: true });
  const r = spawnSync(resolve(nativeArg), ['--headless', '--hall', join(dir, 'h.zol'), '--keys', keys, '--replays', dir,
    '--stop-at', '200000', ...more], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`the tour for ${dir} ended with ${r.status}: ${r.stderr}`);
  const name = readdirSync(dir).find((n) => n.endsWith('.replay'))
    || readdirSync(join(dir, 'first-flight')).map((n) => join('first-flight', n)).find((n) => n.endsWith('.replay'));
  return join(dir, name);
};
const replays = join(work, 'replays');
mkdirSync(join(replays, 'pack'), { recursive: true });
const builtIn = tour(join(root, 'tests/golden/full-tour.keys'), join(work, 'a'));
const onPack = tour(join(root, 'tests/golden/first-flight-tour.keys'), join(work, 'b'), ['--roads', pack]);
cpSync(builtIn, join(replays, 'builtin.replay'));
cpSync(onPack, join(replays, 'pack', 'onpack.replay'));
cpSync(pack, join(replays, 'pack', 'first-flight.pack'));
const text = readFileSync(builtIn, 'utf8');
// Forged and sealed again, as anyone can: only verifying finds it.
const forged = text.slice(0, text.lastIndexOf('seal ')).replace(/(claim tour_end score=)(\d+)/, (m, a, s) => a + (Number(s) + 1));
writeFileSync(join(replays, 'forged.replay'), forged + 'seal ' + createHash('sha256').update(forged).digest('hex') + '\n');
writeFileSync(join(replays, 'cut.replay'), text.slice(0, text.length >> 1));

const board = spawnSync(resolve(roadsArg), ['board', replays, '-o', join(site, 'board'), '--page', '../'],
  { encoding: 'utf8' });
check(board.status === 0, `voidway-roads board ends with 0 (${board.status}: ${board.stderr.trim()})`);
const lines = board.stdout.trim().split('\n');
check(lines.some((l) => l.startsWith('refused forged.replay: ') && l.includes('score differs')),
  'the forged replay is refused where its score departs');
check(lines.some((l) => l.startsWith('refused cut.replay: ')), 'the cut replay is refused');
check(lines.at(-1).startsWith('4 replays: 2 verified, 2 refused'), `the summary counts them (${lines.at(-1)})`);

const server = await serve(site, 0);
const browser = await puppeteer.launch({
  executablePath: findChromium(), headless: true, args: chromiumArgs(join(work, 'profile')),
  defaultViewport: { width: 1024, height: 900 },
});
try {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(`http://127.0.0.1:${server.address().port}/board/`);
  const tables = await page.evaluate(() => [...document.querySelectorAll('h2')].map((h) => {
    const rows = [];
    for (let t = h.nextElementSibling; t && t.tagName !== 'H2'; t = t.nextElementSibling)
      if (t.tagName === 'TABLE') for (const r of t.querySelectorAll('tr')) if (r.querySelector('td')) rows.push(r.cells[1].textContent);
    return { title: h.textContent, rows };
  }));
  await page.screenshot({ path: join(shots, 'board.png'), fullPage: true });
  check(tables.length === 2 && tables[0].title === 'The built-in roads' && tables[1].title.startsWith('Road pack First Flight'),
    `one table for the built-in roads, one for the pack (${JSON.stringify(tables)})`);
  check(tables.every((t) => t.rows.length === 1 && t.rows[0] === 'Ace'), 'each holds its one verified tour, no forged one');

  // Watch on the pack's row: the page fetches the replay and the pack, and
  // starts again watching it.
  await Promise.all([page.waitForNavigation(), page.click('h2 ~ table:last-of-type a.watch')]);
  await page.waitForFunction(() => !new URLSearchParams(location.search).has('replay')
    && document.getElementById('start-text').textContent.startsWith('Click'), { timeout: 20000 });
  const banner = await page.evaluate(() => document.getElementById('replay-banner').textContent);
  check(banner.includes('onpack.replay'), `the page watches the linked replay (${banner})`);
  await page.click('#start');
  await page.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 3000, { timeout: 30000 });
  const status = await page.evaluate(() => document.getElementById('status').textContent);
  check(/First/.test(status) || /pack/i.test(status), `the pack came with it (${status})`);
  await page.screenshot({ path: join(shots, 'board-watch.png') });
  check(problems.length === 0, `no page errors (${problems.join('; ')})`);
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
if (failures.length > 0) {
  console.error(`board page: ${failures.length} failed`);
  process.exit(1);
}
