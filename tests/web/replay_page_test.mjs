// The page's replays in headless Chromium: a tour played in the page is kept
// without being asked and listed; Download gives a file the native --verify
// checks; Watch plays it again in the page to the native replay's trace; a
// replay made by the native harness opened with "Open replay…" plays to its
// native trace too, steered faster, paused and slower on the way by the
// viewer's keys; watching never changes the stored hall of fame.
//
// usage: node tests/web/replay_page_test.mjs SITE_DIR NATIVE_VOIDWAY [SHOTS_DIR]
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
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
  console.error('usage: node tests/web/replay_page_test.mjs SITE_DIR NATIVE_VOIDWAY [SHOTS_DIR]');
  process.exit(2);
}
const site = resolve(siteArg);
const native = resolve(nativeArg);
const shots = resolve(shotsArg || join(root, 'build-web', 'shots'));
mkdirSync(shots, { recursive: true });

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} replay page: ${what}`);
  if (!ok) failures.push(what);
}
// The trace up to the tour's end (a watched replay stops there).
const toTourEnd = (t) => { const at = t.indexOf('\ntour_end '); return at < 0 ? t : t.slice(0, t.indexOf('\n', at + 1) + 1); };
const verify = (file, cwd) => {
  const r = spawnSync(native, ['--verify', file, '--trace', 'verify.trace'], { cwd, encoding: 'utf8' });
  return { code: r.status, out: r.stdout.trim(), trace: readFileSync(join(cwd, 'verify.trace'), 'utf8') };
};

const work = mkdtempSync(join(tmpdir(), 'voidway-replay-page-'));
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
  const downloads = join(work, 'downloads');
  mkdirSync(downloads);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const press = async (key, holdMs = 150) => { await page.keyboard.down(key); await sleep(holdMs); await page.keyboard.up(key); };
  const startGame = async () => {
    await page.waitForFunction(() => document.getElementById('start-text').textContent.startsWith('Click'), { timeout: 20000 });
    await page.click('#start');
    await page.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 0, { timeout: 20000 });
  };
  const banner = () => page.evaluate(() => {
    const b = document.getElementById('replay-banner');
    return b.hidden ? '' : b.textContent;
  });

  // A tour in the page: road 1 a little way, Esc, a name.
  await page.goto(url);
  await startGame();
  await sleep(1200);
  await press('Enter');
  await sleep(1500);
  await press('Space');
  await sleep(2500);
  await press('Space');
  await sleep(2000);
  await page.keyboard.down('ArrowUp');
  await sleep(2000);
  await page.keyboard.up('ArrowUp');
  await press('Escape');
  await page.waitForFunction(() => Module.voidway.nameEntry(), { timeout: 15000 }).catch(() => {});
  await sleep(3000); // time for the viewer's keys when it is watched
  await page.keyboard.type('Pag', { delay: 120 });
  await press('Enter');
  const kept = await page.waitForFunction(() => /^Replay kept: /.test(document.getElementById('status').textContent),
    { timeout: 15000 }).then(() => page.evaluate(() => document.getElementById('status').textContent)).catch(() => '');
  check(/^Replay kept: \d{8}-\d{6}-\d+-Pag\.replay$/.test(kept), `the finished tour is kept without asking: "${kept}"`);
  const listed = await page.evaluate(() => Array.from(document.querySelectorAll('#replay-rows tr[data-name]'),
    (r) => [r.dataset.name, ...Array.from(r.cells, (c) => c.textContent)]));
  check(listed.length === 1 && kept.endsWith(listed[0][0]), `the page lists it (${JSON.stringify(listed)})`);
  check(listed.length === 1 && /^\d{4}-\d\d-\d\d \d\d:\d\d$/.test(listed[0][1]) && listed[0][2] === 'Pag'
    && listed[0][4] === '1' && listed[0][5] === 'built-in' && /Watch.*Verify.*Export.*Delete/.test(listed[0][6]),
    'with its date, name, score, road and roads, and what can be done with it');
  const played = await page.evaluate(() => Module.voidway.trace());
  const hallBefore = await page.evaluate(() => Module.voidway.hall());
  await page.screenshot({ path: join(shots, 'replay-page-kept.png') });

  // Export: the file verifies natively, to the page's own trace.
  await page.click('#replay-rows button.export');
  let file = '';
  for (let i = 0; i < 50 && !file; ++i) {
    await sleep(100);
    file = readdirSync(downloads).find((n) => n.endsWith('.replay')) || '';
  }
  check(file !== '', `Download gives the replay as a file (${file})`);
  if (file) {
    const v = verify(join(downloads, file), downloads);
    check(v.code === 0 && /score \d+, road 1, name "Pag", as claimed$/.test(v.out), `the page's replay verifies natively: ${v.out}`);
    check(toTourEnd(played).endsWith(toTourEnd(v.trace)), 'the native replay of it gives the page\'s trace');
  }

  // Verify: the page starts again and plays it unseen at once, then says
  // what it gives.
  const verifying = page.waitForNavigation();
  await page.click('#replay-rows button.verify');
  await verifying;
  const verdict = await page.waitForFunction(() => /^(Verified|Not as|Cannot)/.test(document.getElementById('status').textContent),
    { timeout: 30000 }).then(() => page.evaluate(() => document.getElementById('status').textContent)).catch(() => '');
  check(/^Verified \d{8}-\d{6}-\d+-Pag\.replay: score \d+, road 1, name "Pag", as claimed$/.test(verdict),
    `Verify in the page checks the claim: "${verdict}"`);
  await page.screenshot({ path: join(shots, 'replay-page-verified.png') });
  await page.reload();
  await page.waitForFunction(() => document.getElementById('start-text').textContent.startsWith('Click'), { timeout: 20000 });
  await page.waitForSelector('#replay-rows button.watch', { timeout: 20000 }).catch(() => {});

  // Watch: the page starts again with the replay and plays it to its end.
  const again = page.waitForNavigation();
  await page.click('#replay-rows button.watch');
  await again;
  await startGame();
  check((await banner()).startsWith('REPLAY '), `a line over the picture says it is a replay: "${await banner()}"`);
  // The viewer's keys steer the watching as in the window: Right three
  // times is x8, Space pauses and goes on, Left slows down (a key's repeat
  // is not a press). Esc and Q, the window's way out, do nothing here.
  const shownAs = (text) => page.waitForFunction((t) => document.getElementById('replay-banner').textContent.startsWith(t),
    { timeout: 10000 }, text).then(() => true).catch(() => false);
  const tickRate = (ms) => page.evaluate(async (ms) => {
    const t0 = performance.now(), k0 = Module.voidway.tick();
    await new Promise((ok) => setTimeout(ok, ms));
    return (Module.voidway.tick() - k0) * 1000 / (performance.now() - t0);
  }, ms);
  check(await shownAs('REPLAY X1 - '), `the tour is shown at x1: "${await banner()}"`);
  await page.keyboard.press('Escape');
  await page.keyboard.press('KeyQ');
  await press('Space', 60);
  check(await shownAs('REPLAY PAUSED - '), `Space pauses: "${await banner()}"`);
  const [pausedAt, wakesBefore] = await page.evaluate(() => [Module.voidway.tick(), Module.wakeLateness.length]);
  await sleep(500);
  const [stillAt, wakesAfter] = await page.evaluate(() => [Module.voidway.tick(), Module.wakeLateness.length]);
  check(stillAt === pausedAt && wakesAfter - wakesBefore <= 2,
    `paused, no tick runs and the page sleeps (tick ${pausedAt}, then ${stillAt}; ${wakesAfter - wakesBefore} wakes in 0.5 s)`);
  await page.screenshot({ path: join(shots, 'replay-page-watch-paused.png') });
  // Jumps while paused: '.' one frame on, '[' back (the tour again from its
  // start, unseen, up to 10 s before), ']' on again; the picture stands
  // paused at each.
  const tickIs = (test) => page.waitForFunction(test, { timeout: 10000 }).then(() => true).catch(() => false);
  await press('Period', 60);
  check(await tickIs(`Module.voidway.tick() === ${pausedAt + 8}`), `'.' steps one frame: tick ${pausedAt} to ${await page.evaluate(() => Module.voidway.tick())}`);
  await press('BracketLeft', 60);
  check(await tickIs(`Module.voidway.tick() < ${pausedAt}`) && (await banner()).startsWith('REPLAY PAUSED'),
    `'[' goes back, paused: tick ${await page.evaluate(() => Module.voidway.tick())}`);
  const backAt = await page.evaluate(() => Module.voidway.tick());
  await press('BracketRight', 60);
  check(await tickIs(`Module.voidway.tick() > ${backAt}`), `']' goes on: tick ${backAt} to ${await page.evaluate(() => Module.voidway.tick())}`);
  await page.screenshot({ path: join(shots, 'replay-page-watch-jumped.png') });
  const samplesAt = () => page.evaluate(async () => [performance.now(), (await Module.voidway.sound()).samples]);
  const rate = await page.evaluate(() => Module.voidway.audioRate());
  // Home: back where the watching began, still paused.
  const endAt = await page.evaluate(() => Module.voidway.tick());
  await press('Home', 60);
  check(await tickIs(`Module.voidway.tick() <= ${backAt + 8}`), `Home goes to the start: tick ${endAt} to ${await page.evaluate(() => Module.voidway.tick())}`);
  await press('Space', 60);
  check(await shownAs('REPLAY X1 - '), `Space goes on: "${await banner()}"`);
  const x1 = await tickRate(500);
  for (let i = 0; i < 3; ++i) await press('ArrowRight', 60);
  check(await shownAs('REPLAY X8 - '), `Right three times: "${await banner()}"`);
  const [, quietFrom] = await samplesAt();
  const shown = () => page.evaluate(() => [performance.now(), Module.voidway.presents().length]);
  const shownBefore = await shown();
  const x8 = await tickRate(300);
  const shownAfter = await shown();
  const [, quietTo] = await samplesAt();
  const shownX8 = ((shownAfter[1] - shownBefore[1]) * 1000) / (shownAfter[0] - shownBefore[0]);
  check(x1 > 100 && x1 < 190 && x8 > 4 * x1, `x8 runs the ticks faster: ${x1.toFixed(0)} ticks/s at x1, ${x8.toFixed(0)} at x8`);
  check(rate === 0 || quietTo - quietFrom < rate / 100, `x8 is silent: ${quietTo - quietFrom} samples made at ${rate} Hz`);
  // Its 145 pictures a second are shown at a screen's pace.
  check(shownX8 > 0 && shownX8 <= 66, `x8 shows at most a screen's 60 pictures a second: ${shownX8.toFixed(0)} a second`);
  await page.screenshot({ path: join(shots, 'replay-page-watch-x8.png') });
  await page.keyboard.down('ArrowLeft');
  await sleep(40);
  await page.keyboard.down('ArrowLeft'); // the keyboard's repeat
  await page.keyboard.up('ArrowLeft');
  check(await shownAs('REPLAY X4 - '), `Left, held, is one step slower: "${await banner()}"`);
  // Back at x1 the sound comes again from then on: none of the ticks run
  // unheard is made up.
  const [quietAt, madeBefore] = await samplesAt();
  for (let i = 0; i < 2; ++i) await press('ArrowLeft', 40);
  check(await shownAs('REPLAY X1 - '), `Left twice more is x1 again: "${await banner()}"`);
  await sleep(500);
  const [heardAt, madeAfter] = await samplesAt();
  const made = (madeAfter - madeBefore) / (rate * (heardAt - quietAt) / 1000);
  check(rate === 0 || (made > 0.4 && made < 1.3),
    `x1 is heard again, in real time: ${(100 * made).toFixed(0)}% of the time's samples (tick ${await page.evaluate(() => Module.voidway.tick())})`);
  await page.screenshot({ path: join(shots, 'replay-page-watch.png') });
  // Ten seconds back at x1, before the sound made so far: heard at once.
  const aheadAt = await page.evaluate(() => Module.voidway.tick());
  await press('BracketLeft', 60);
  check(await tickIs(`Module.voidway.tick() < ${aheadAt}`), `'[' at x1 goes back: tick ${aheadAt} to ${await page.evaluate(() => Module.voidway.tick())}`);
  const [backFrom, backMade] = await samplesAt();
  await sleep(500);
  const [backTo, backMadeAfter] = await samplesAt();
  const heardBack = (backMadeAfter - backMade) / (rate * (backTo - backFrom) / 1000);
  check(rate === 0 || heardBack > 0.4, `after a jump back x1 is heard at once: ${(100 * heardBack).toFixed(0)}% of the time's samples`);
  const over = await page.waitForFunction(() => document.getElementById('replay-banner').textContent.startsWith('REPLAY OVER'),
    { timeout: 60000 }).then(() => true).catch(() => false);
  check(over, 'the watched replay plays to its end');
  const watched = await page.evaluate(() => Module.voidway.trace());
  // The replay holds the tour alone: its trace is the session's from the
  // tour's start on.
  const tourTrace = toTourEnd(watched), sessionTrace = toTourEnd(played);
  check(tourTrace.length > 1000 && tourTrace.length < sessionTrace.length && sessionTrace.endsWith(tourTrace),
    'watching in the page gives the tour\'s own trace');
  check(JSON.stringify(await page.evaluate(() => Module.voidway.hall())) === JSON.stringify(hallBefore),
    'watching leaves the stored hall of fame as it was');
  await page.screenshot({ path: join(shots, 'replay-page-over.png') });

  // A replay made natively, opened from a file, plays in the page to the
  // native trace.
  const nativeDir = join(work, 'native');
  mkdirSync(nativeDir);
  execFileSync(native, ['--headless', '--keys', join(root, 'tests/sessions/esc_in_run.keys'), '--replays', 'kept'],
    { cwd: nativeDir, stdio: 'ignore' });
  const nativeReplay = join(nativeDir, 'kept', readdirSync(join(nativeDir, 'kept'))[0]);
  const nativeTrace = verify(nativeReplay, nativeDir).trace;
  const opened = page.waitForNavigation();
  await (await page.$('#replay-upload')).uploadFile(nativeReplay);
  await opened;
  await startGame();
  const over2 = await page.waitForFunction(() => document.getElementById('replay-banner').textContent.startsWith('REPLAY OVER'),
    { timeout: 60000 }).then(() => true).catch(() => false);
  check(over2 && toTourEnd(await page.evaluate(() => Module.voidway.trace())) === toTourEnd(nativeTrace),
    'a native replay opened in the page plays to the native trace');
  await page.click('#replay-back');
  await page.waitForFunction(() => document.getElementById('replay-back').hidden, { timeout: 20000 });

  // Delete, asked once, removes it from the list and the storage.
  await startGame();
  page.on('dialog', (d) => d.accept());
  await page.click('#replay-rows button.delete');
  const gone = await page.waitForFunction(() => !document.querySelector('#replay-rows tr[data-name]'), { timeout: 10000 })
    .then(() => true).catch(() => false);
  check(gone && (await page.evaluate(() => FS.readdir('/save/replays')
    .filter((n) => n.endsWith('.replay')).length)) === 0, 'Delete removes the replay from the list and the storage');
  check(problems.length === 0, `no errors in the page${problems.length ? ': ' + problems.join('; ') : ''}`);
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
if (failures.length) process.exit(1);
