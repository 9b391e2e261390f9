// The page after one visit, without the network, and a newly served build:
// the page is visited once, then the browser goes offline (its own switch)
// and the server is stopped; a reload must still start and play the game.
// Then the site is rebuilt (one file changed and the service worker written
// anew) and served again: the start screen must tell that a new version is
// ready, and loading it must give the new files, offline as well.
//
// usage: node tests/web/offline_test.mjs SITE_DIR SHOTS_DIR
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { chromiumArgs, findChromium } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const built = resolve(process.argv[2] || join(here, '../../build-web/site'));
const shots = resolve(process.argv[3] || join(here, '../../build-web/shots'));
mkdirSync(shots, { recursive: true });

let failed = false;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} offline: ${what}`);
  if (!ok) failed = true;
}

const work = mkdtempSync(join(tmpdir(), 'voidway-offline-'));
const site = join(work, 'site');
cpSync(built, site, { recursive: true });
let server = await serve(site, 0);
const port = server.address().port;
const url = `http://127.0.0.1:${port}/`;
const stop = () => new Promise((ok) => {
  server.closeAllConnections?.();
  server.close(() => ok());
});

const browser = await puppeteer.launch({
  executablePath: findChromium(),
  headless: true,
  args: chromiumArgs(join(work, 'profile')),
  defaultViewport: { width: 800, height: 700 },
});
const errors = [];
try {
  const page = await browser.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  const ready = () => page.waitForFunction(
    () => document.getElementById('start-text').textContent === 'Click or press a key to play', { timeout: 20000 });
  const plays = async () => {
    await page.click('#start');
    await page.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 400, { timeout: 20000 });
    return page.evaluate(() => Module.voidway.tick());
  };

  // The first visit: the offline copy is made.
  await page.goto(url);
  await ready();
  await page.waitForFunction(() => Module.voidway.offlineCopy(), { timeout: 20000 });
  check(true, 'the first visit keeps an offline copy');

  // No network: the browser's switch, and no server either.
  await page.setOfflineMode(true);
  await stop();
  await page.reload();
  await ready();
  const ticks = await plays();
  await page.screenshot({ path: join(shots, 'offline-play.png') });
  check(ticks > 400, `offline, after a reload, the page starts and plays (tick ${ticks})`);

  // A rebuilt site, served again.
  const index = join(site, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<title>Voidway</title>', '<title>Voidway (rebuilt)</title>'));
  execFileSync(process.execPath, [join(here, '../../web/make_sw.mjs'), join(here, '../../web/sw.js'), site]);
  server = await serve(site, port);
  await page.setOfflineMode(false);
  await page.reload();
  await ready();
  await page.waitForFunction(() => Module.voidway.updateReady(), { timeout: 20000 });
  const oldTitle = await page.title();
  await page.screenshot({ path: join(shots, 'offline-update-ready.png') });
  check(oldTitle === 'Voidway', `the start screen tells that a new version is ready, still showing the old one ("${oldTitle}")`);

  await Promise.all([page.waitForNavigation({ timeout: 20000 }), page.click('#update-load')]);
  await ready();
  const newTitle = await page.title();
  const caches = await page.evaluate(() => caches.keys());
  check(newTitle === 'Voidway (rebuilt)' && caches.length === 1,
    `"Load the new version" loads the rebuilt page ("${newTitle}") and only its copy is kept (${caches.length} cache)`);

  await page.setOfflineMode(true);
  await stop();
  await page.reload();
  await ready();
  const again = await plays();
  const title = await page.title();
  check(title === 'Voidway (rebuilt)' && again > 400, `offline again, the rebuilt page starts and plays ("${title}")`);
  check(errors.length === 0, `no errors in the page${errors.length ? ': ' + errors.join('; ') : ''}`);
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
