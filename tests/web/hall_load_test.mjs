// "Load hall of fame…" in the page: into an empty browser it loads at once;
// over a stored table it first shows what it would replace and asks, and
// the replaced table is saved as a download; "no" changes nothing; a file
// that is not a table the game wrote is refused with a message. "Download
// hall of fame" gives the stored table before the game has been started.
//
// usage: node tests/web/hall_load_test.mjs SITE_DIR [SHOTS_DIR]
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { chromiumArgs, findChromium } from './chromium.mjs';

const [siteArg, shotsArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: node tests/web/hall_load_test.mjs SITE_DIR [SHOTS_DIR]');
  process.exit(2);
}
const shots = resolve(shotsArg || join(resolve(siteArg), '..', 'shots'));
mkdirSync(shots, { recursive: true });
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} load: ${what}`);
  if (!ok) failures.push(what);
}

// A hall file of these rows, as the game writes it.
function table(rows, maxRoad = 5) {
  const b = Buffer.alloc(272);
  b.writeUInt16LE(maxRoad, 0);
  for (let i = 0; i < 9; ++i) {
    const at = 2 + 30 * i;
    b.fill(0x20, at, at + 25);
    b[at + 25] = 0;
    if (i < rows.length) {
      b.write(rows[i][0], at, 'latin1');
      b.writeInt16LE(rows[i][1], at + 26);
      b[at + 28] = rows[i][2] ?? 1;
    }
  }
  return Buffer.from(b.map((x) => x ^ 0xa7));
}

const work = mkdtempSync(join(tmpdir(), 'voidway-load-'));
const downloads = join(work, 'downloads');
mkdirSync(downloads);
const first = table([['Ann', 1200, 4], ['Bob', 900, 2]]);
const second = table([['Cat', 3000, 7]], 7);
const garbled = Buffer.from(table([['Dan', 100]]));
garbled[2 + 26] ^= 0x55; // a score out of order with the rows below
garbled[2 + 27] ^= 0x80;
for (const [name, bytes] of [['first.zol', first], ['second.zol', second], ['garbled.zol', garbled]])
  writeFileSync(join(work, name), bytes);

const server = await serve(resolve(siteArg), 0);
const url = `http://127.0.0.1:${server.address().port}/?trace=1`;
const browser = await puppeteer.launch({
  executablePath: findChromium(),
  headless: true,
  args: chromiumArgs(join(work, 'profile')),
  defaultViewport: { width: 800, height: 760 },
});
try {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const questions = [];
  let answer = true;
  page.on('dialog', async (d) => {
    questions.push(d.message());
    if (answer) await d.accept();
    else await d.dismiss();
  });
  const ready = () => page.waitForFunction(
    () => document.getElementById('start-text').textContent === 'Click or press a key to play', { timeout: 20000 });
  const status = () => page.$eval('#status', (e) => e.textContent);
  const stored = () => page.evaluate(async () => {
    const b = await new Promise((ok) => {
      const open = indexedDB.open('/save');
      open.onerror = () => ok(null);
      open.onsuccess = () => {
        try {
          const tx = open.result.transaction(['FILE_DATA'], 'readonly');
          const get = tx.objectStore('FILE_DATA').get('/save/hiscores.zol');
          get.onsuccess = () => ok(get.result ? Array.from(get.result.contents) : null);
          get.onerror = () => ok(null);
        } catch (e) {
          ok(null);
        }
      };
    });
    return b;
  });
  const load = async (name, reloads) => {
    const input = await page.$('#hall-upload');
    const navigated = reloads ? page.waitForNavigation() : null;
    await input.uploadFile(join(work, name));
    if (navigated) {
      await navigated;
      await ready();
    } else {
      await sleep(1000);
    }
  };
  const waitFile = async (path) => {
    for (let i = 0; i < 50 && !existsSync(path); ++i) await sleep(100);
    return existsSync(path) ? readFileSync(path) : null;
  };

  await page.goto(url);
  await ready();
  await load('first.zol', true);
  check(questions.length === 0, 'into an empty browser the table loads without a question');
  check(Buffer.from((await stored()) || []).equals(first), 'the first table is stored');

  // Download before the game has been started.
  await page.click('#hall-download');
  const got = await waitFile(join(downloads, 'hiscores.zol'));
  check(got && got.equals(first), 'Download gives the stored table before the first click');

  // Over a stored table: the question names both tables; "no" keeps it.
  answer = false;
  await load('second.zol', false);
  check(questions.length === 1 && /Ann 1200, Bob 900/.test(questions[0]) && /Cat 3000/.test(questions[0]),
    `the question shows both tables: ${JSON.stringify(questions[0])}`);
  check(Buffer.from((await stored()) || []).equals(first), '"no" leaves the table as it was');
  check(/left as it was/.test(await status()), `and says so: "${await status()}"`);

  // "yes": the old table comes as a download, then the new one is stored.
  answer = true;
  await load('second.zol', true);
  const kept = await waitFile(join(downloads, 'hiscores-replaced.zol'));
  check(kept && kept.equals(first), 'the replaced table is saved as a download');
  check(Buffer.from((await stored()) || []).equals(second), 'the loaded table is stored');

  // A garbled file: refused with its reason, nothing asked, nothing changed.
  await load('garbled.zol', false);
  const said = await status();
  check(/garbled\.zol is not a hall of fame this game wrote/.test(said), `a garbled file is refused: "${said}"`);
  check(questions.length === 2, 'and nothing is asked');
  check(Buffer.from((await stored()) || []).equals(second), 'and the stored table stays');
  await page.screenshot({ path: join(shots, 'load-refused.png') });
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
console.log(failures.length === 0 ? 'ok: loading a hall of fame' : `${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
