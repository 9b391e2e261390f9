// The page played in headless Chromium with real key presses. A hall file
// loaded through the page survives the reload it causes; Enter ends the
// credits, Space reaches the menu and starts road 1, Up is held and Space
// jumps; Esc abandons the road, the name typed is saved in the hall of fame
// and Esc quits. The native harness replays the keys the page handed to the
// game: its trace must equal the page's, its --shot of the tick the page
// showed the 320x200 picture the page drew, pixel for pixel, and its
// recording the page's samples, bit for bit. After a reload the saved table
// is there. Fullscreen, mute and the pointer lock answer, the browser's own
// actions for the game's keys are suppressed, and the page logs no errors.
// A second player with a gamepad the test moves and no audio worklet steers
// and jumps with the stick, its buttons and then the locked mouse, and the
// script processor plays the native recording's samples. A third player
// has only a gamepad (and a click to start): from the credits through a run
// (speed, steering, a jump, a pause, and ten seconds of a hidden page that
// leave the ship where it was) to a name in the hall of fame, with no key
// pressed; F9 and F8 answer with notices.
//
// usage: node tests/web/page_test.mjs SITE_DIR NATIVE_VOIDWAY [SHOTS_DIR]
// Chromium: $VOIDWAY_CHROMIUM, else chromium or chromium-browser on PATH.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';
import { chromiumArgs, findChromium } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const [siteArg, nativeArg, shotsArg] = process.argv.slice(2);
const site = siteArg && resolve(siteArg);
const native = nativeArg && resolve(nativeArg);
if (!site || !native) {
  console.error('usage: node tests/web/page_test.mjs SITE_DIR NATIVE_VOIDWAY [SHOTS_DIR]');
  process.exit(2);
}
const shots = resolve(shotsArg || join(root, 'build-web', 'shots'));
mkdirSync(shots, { recursive: true });

// An indexed PNG as our writer makes it (filter 0 on every row) in RGB.
function readIndexedPng(path) {
  const file = readFileSync(path);
  let pos = 8, width = 0, height = 0, palette = null;
  const idat = [];
  while (pos + 12 <= file.length) {
    const len = file.readUInt32BE(pos);
    const type = file.toString('latin1', pos + 4, pos + 8);
    const data = file.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') [width, height] = [data.readUInt32BE(0), data.readUInt32BE(4)];
    if (type === 'PLTE') palette = data;
    if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const rgb = new Uint8Array(width * height * 3);
  for (let y = 0; y < height; ++y) {
    if (raw[y * (width + 1)] !== 0) throw new Error(`${path}: row ${y} is filtered`);
    for (let x = 0; x < width; ++x) {
      const n = raw[y * (width + 1) + 1 + x];
      rgb.set(palette.subarray(3 * n, 3 * n + 3), 3 * (y * width + x));
    }
  }
  return { width, height, rgb };
}

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} page: ${what}`);
  if (!ok) failures.push(what);
}

const began = Date.now();
const work = mkdtempSync(join(tmpdir(), 'voidway-page-'));
const profile = join(work, 'profile');
const server = await serve(site, 0);
// At the native recording's rate, the page's samples can be compared with it.
const url = `http://127.0.0.1:${server.address().port}/?trace=1&rate=44100`;
const browser = await puppeteer.launch({
  executablePath: findChromium(),
  headless: true,
  args: chromiumArgs(profile),
  defaultViewport: { width: 1024, height: 900 },
});
try {
  const problems = [];
  const watch = (p) => {
    p.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
    p.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    p.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
    return p;
  };
  const page = watch(await browser.newPage());

  const waitText = (text, p = page) => p.waitForFunction((t) => document.getElementById('start-text').textContent === t,
    { timeout: 20000 }, text);
  const press = async (key, holdMs = 150, p = page) => {
    await p.keyboard.down(key);
    await sleep(holdMs);
    await p.keyboard.up(key);
  };

  // A hall of fame made by the native harness's whole tour.
  const tourDir = join(work, 'tour');
  mkdirSync(tourDir);
  execFileSync(native, ['--headless', '--keys', join(root, 'tests/golden/full-tour.keys'), '--stop-at', '400000'],
    { cwd: tourDir, stdio: 'ignore' });
  const hallFile = join(tourDir, 'hiscores.zol');
  const hall = readFileSync(hallFile);

  await page.goto(url);
  await waitText('Click or press a key to play');
  check(true, 'the start screen asks: "Click or press a key to play"');
  // The help's keys for watching are the game's table's, but quit: the page
  // has no window to close.
  const watchKeys = await page.$eval('#watch-keys', (td) => td.textContent);
  check(watchKeys.startsWith('Right/Up faster (x2, x4, x8), Left/Down slower') && !/Esc|quit/.test(watchKeys),
    `the controls tell the viewer's keys from the game's table: "${watchKeys}"`);
  await page.screenshot({ path: join(shots, 'page-start.png') });
  const upload = await page.$('#hall-upload');
  const reloaded = page.waitForNavigation();
  await upload.uploadFile(hallFile);
  await reloaded;
  await waitText('Click or press a key to play');

  // Whether the page kept the browser's own action for the keys the game took.
  await page.evaluate(() => {
    window.keyDefaults = [];
    window.addEventListener('keydown', (e) => window.keyDefaults.push([e.code, e.defaultPrevented]));
  });
  await page.keyboard.press('Enter'); // starts the game; the key itself is not the game's
  await page.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 0);
  const t0 = Date.now();
  check(JSON.stringify(await page.evaluate(() => Module.voidway.hall())) === JSON.stringify(Array.from(hall)),
    'the hall file loaded before the reload is there after it');

  await sleep(1200);
  await press('Enter'); // ends the credits
  await sleep(1500);
  await page.screenshot({ path: join(shots, 'page-title.png') });
  await press('Space'); // the hall of fame, then the menu
  await sleep(2500);
  await press('Space'); // road 1
  await sleep(2000);
  await page.keyboard.down('ArrowUp');
  await sleep(2500);
  await press('Space'); // a jump
  await sleep(1500);
  await page.screenshot({ path: join(shots, 'page-run.png') });
  const shown = await page.evaluate(() => {
    const p = Module.voidway.picture();
    return { ...p, trace: Module.voidway.trace(), keys: Module.voidway.keyLog() };
  });
  await page.keyboard.up('ArrowUp');
  const seconds = (Date.now() - t0) / 1000;
  check(shown.tick > 0.8 * 145.65 * seconds && shown.tick < 1.2 * 145.65 * seconds,
    `the clock ran ${shown.tick} ticks in ${seconds.toFixed(1)} s (${(shown.tick / seconds).toFixed(1)} a second)`);
  check(/^run_start .* road=1 demo=0/m.test(shown.trace), 'road 1 was started with real keys');
  check(/^frame .* speed=[1-9]/m.test(shown.trace), 'the ship sped up with Up held');

  const defaults = await page.evaluate(() => window.keyDefaults.slice(1));
  check(defaults.length > 0 && defaults.every(([, prevented]) => prevented),
    `the page's default action is suppressed for the game's keys (${[...new Set(defaults.map(([c]) => c))].join(', ')})`);

  // Esc abandons the road; the score earns a row: the name is typed, the
  // game saves the table, and Esc in the menu quits.
  await press('Escape');
  await page.waitForFunction(() => Module.voidway.nameEntry(), { timeout: 15000 }).catch(() => {});
  await sleep(300);
  await page.keyboard.type('Web', { delay: 120 });
  await press('Enter');
  await page.waitForFunction(() => /^hall_saved .* ok=1/m.test(Module.voidway.trace()), { timeout: 10000 })
    .catch(() => {});
  await sleep(1000);
  await page.screenshot({ path: join(shots, 'page-menu.png') });
  await press('Escape');
  const ended = await page.waitForFunction(() => document.getElementById('status').textContent, { timeout: 15000 })
    .then((h) => h.jsonValue()).catch(() => '');
  check(ended === 'The game has ended.', `Esc in the menu ends the game: "${ended}"`);
  const whole = await page.evaluate(async () => ({
    trace: Module.voidway.trace(), keys: Module.voidway.keyLog(), sound: await Module.voidway.sound(),
    rate: Module.voidway.audioRate(), output: Module.voidway.audioOutput(), played: await Module.voidway.audioPlayed(),
  }));
  check(/^hall_saved .* ok=1/m.test(whole.trace), 'the name typed in the page was saved in the hall of fame');

  // The same keys at the same ticks through the native harness: once to the
  // tick whose picture the page showed, once to the end.
  const replay = (name, keyLog, extra, hallFile = hall) => {
    const dir = join(work, name);
    mkdirSync(dir);
    if (hallFile) writeFileSync(join(dir, 'hiscores.zol'), hallFile);
    const lines = keyLog.map(([tick, ...bytes]) => `${tick} ${bytes.map((b) => b.toString(16).padStart(2, '0')).join(' ')}`);
    writeFileSync(join(dir, 'keys.txt'), lines.join('\n') + '\n');
    execFileSync(native, ['--headless', '--keys', 'keys.txt', '--trace', 'trace.txt', ...extra], { cwd: dir, stdio: 'ignore' });
    return { dir, lines, trace: readFileSync(join(dir, 'trace.txt'), 'utf8') };
  };
  const sameTrace = (a, b, what) => {
    const same = a === b;
    if (!same) {
      const x = a.split('\n'), y = b.split('\n');
      const i = x.findIndex((line, k) => line !== y[k]);
      console.log(`  first difference at event ${i + 1}:\n  native: ${x[i]}\n  page:   ${y[i]}`);
    }
    check(same, `${what} (${b.split('\n').length - 1} events)`);
  };
  const part = replay('replay-run', shown.keys, ['--stop-at', String(shown.tick), '--shot', `${shown.tick}:shot.png`]);
  sameTrace(part.trace.replace(/^exit .*\n$/m, ''), shown.trace,
    `the page's trace to tick ${shown.tick} equals the native replay of its ${part.lines.length} key events`);
  const want = readIndexedPng(join(part.dir, 'shot.png'));
  let differ = 0;
  for (let i = 0; i < 320 * 200; ++i) {
    for (let c = 0; c < 3; ++c) if (want.rgb[3 * i + c] !== shown.rgba[4 * i + c]) { ++differ; break; }
  }
  check(differ === 0, `the picture drawn at tick ${shown.tick} equals the native --shot (${differ} pixels differ)`);
  const full = replay('replay-all', whole.keys, ['--stop-at', '1000000', '--audio', 'sound.wav']);
  writeFileSync(join(shots, 'page-keys.txt'), full.lines.join('\n') + '\n');
  sameTrace(full.trace, whole.trace, 'the whole session\'s trace equals the native replay');

  // The sound: the page's samples are the native recording's, sample for
  // sample, and its output played them.
  const sameSound = (heard, wavFile, what) => {
    const wav = readFileSync(wavFile).subarray(44);
    const ours = wav.subarray(0, 2 * heard.sound.samples);
    const digest = createHash('sha256').update(ours).digest('hex');
    check(heard.rate === 44100 && ours.length === 2 * heard.sound.samples && digest === heard.sound.sha256 &&
      wav.length - ours.length <= 2 * 400,
      `${what}: the page made the native recording's ${heard.sound.samples} samples at ${heard.rate} Hz, ` +
      `bit for bit (${wav.length / 2} recorded to the end)`);
    check(heard.played > 0 && heard.played <= heard.sound.samples,
      `${what}: the ${heard.output} played ${heard.played} of them`);
  };
  sameSound(whole, join(full.dir, 'sound.wav'), 'the whole session');
  // Served isolated, the worklet reads the samples from memory it shares with the page.
  check(whole.output === 'worklet ring', `the sound went through the ${whole.output}`);

  // After a reload the table the game saved is still there. This time the
  // page does without the shared ring, as on a server that does not isolate
  // it: the worklet gets the samples as messages.
  await page.goto(url + '&no-ring');
  await waitText('Click or press a key to play');
  await page.keyboard.press('Space');
  await page.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 0);
  await sleep(1000);
  const messaged = await page.evaluate(async () => [Module.voidway.audioOutput(), await Module.voidway.audioPlayed()]);
  check(messaged[0] === 'worklet' && messaged[1] > 0, `without the ring the worklet played ${messaged[1]} samples sent to it`);
  const kept = await page.evaluate(() => Module.voidway.hall());
  const saved = readFileSync(join(full.dir, 'hiscores.zol'));
  check(JSON.stringify(kept) === JSON.stringify(Array.from(saved)),
    'after a reload the page has the hall file the game saved, as the native replay saved it');
  // The Download button gives that file.
  const downloads = join(work, 'downloads');
  mkdirSync(downloads);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('#hall-download');
  const got = join(downloads, 'hiscores.zol');
  for (let i = 0; i < 50 && !existsSync(got); ++i) await sleep(100);
  check(existsSync(got) && readFileSync(got).equals(saved), 'the Download button saves the same hall file');

  // The Fullscreen button and F11 toggle fullscreen; F11 is not the game's key.
  const isFull = (want) => page.waitForFunction((w) => (document.fullscreenElement !== null) === w, { timeout: 3000 }, want)
    .then(() => true).catch(() => false);
  await page.click('#fullscreen');
  const byButton = await isFull(true);
  await press('F11');
  const byKey = await isFull(false);
  check(byButton && byKey, `the Fullscreen button goes fullscreen (${byButton}) and F11 comes back (${byKey})`);

  // Mute and back; on the title M hands the mouse to the game, and a click on
  // the picture then locks the pointer to it.
  const label = () => page.$eval('#mute', (b) => b.textContent);
  await page.click('#mute');
  const muted = await label();
  await page.click('#mute');
  check(muted === 'Sound on' && (await label()) === 'Mute', 'the Mute button mutes and unmutes');
  await press('Enter'); // past the credits to the title, where M is read
  await sleep(1500);
  await press('KeyM');
  await sleep(300);
  await page.click('#screen');
  const lockedOn = await page.waitForFunction(() => document.pointerLockElement === document.getElementById('screen'),
    { timeout: 3000 }).then(() => true).catch(() => false);
  check(lockedOn, 'with the mouse selected (M), a click on the picture locks the pointer to it');

  // A road pack opened from disk: the game starts with its roads (the menu
  // shows the pack's road as the native harness does with --roads), a pack
  // with a fault ends the game with its message in the page, and one button
  // brings the game's own roads back.
  const examplePack = join(root, 'examples', 'first-flight.pack');
  const packUpload = async (file) => {
    const reload = page.waitForNavigation();
    await (await page.$('#pack-upload')).uploadFile(file);
    await reload;
    await waitText('Click or press a key to play');
  };
  const statusText = () => page.evaluate(() => document.getElementById('status').textContent);
  await packUpload(examplePack);
  check((await statusText()) === 'Road pack: first-flight.pack', 'an opened road pack is named in the page');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 0);
  await sleep(1200);
  await press('Enter'); // ends the credits
  await sleep(1500);
  await press('Space'); // the menu, on the pack's road 1
  await sleep(2500);
  await page.screenshot({ path: join(shots, 'page-pack-menu.png') });
  const packShown = await page.evaluate(() => ({ ...Module.voidway.picture(), keys: Module.voidway.keyLog() }));
  const packReplay = replay('replay-pack', packShown.keys,
    ['--roads', examplePack, '--stop-at', String(packShown.tick), '--shot', `${packShown.tick}:shot.png`]);
  const packWant = readIndexedPng(join(packReplay.dir, 'shot.png'));
  let packDiffer = 0;
  for (let i = 0; i < 320 * 200; ++i) {
    for (let c = 0; c < 3; ++c) if (packWant.rgb[3 * i + c] !== packShown.rgba[4 * i + c]) { ++packDiffer; break; }
  }
  check(packDiffer === 0, `the pack's menu drawn at tick ${packShown.tick} equals the native --roads --shot (${packDiffer} pixels differ)`);
  await press('Escape'); // quits from the menu

  const badPack = join(work, 'bad.pack');
  writeFileSync(badPack, readFileSync(examplePack, 'latin1').replace('\nGYYYYG  10\n', '\nGYQYYG  10\n'), 'latin1');
  await page.reload();
  await waitText('Click or press a key to play');
  await packUpload(badPack);
  await page.keyboard.press('Enter');
  const refused = await page.waitForFunction(() => /^voidway: /.test(document.getElementById('status').textContent),
    { timeout: 15000 }).then(() => statusText()).catch(() => '');
  check(/^voidway: \/packs\/bad\.pack:\d+:3: unknown road cell character 'Q'$/.test(refused),
    `a pack with a fault ends the game with its place: "${refused}"`);

  const cleared = page.waitForNavigation();
  await page.click('#pack-clear');
  await cleared;
  await waitText('Click or press a key to play');
  check(!(await statusText()).startsWith('Road pack') &&
    (await page.evaluate(() => document.getElementById('pack-clear').hidden)), 'the built-in roads come back');

  // A second player, in a fresh profile, with a gamepad the test moves (in
  // place of the browser's) and no audio worklet, so the sound goes through
  // the script processor. J in the run calibrates the stick at rest; the
  // stick, the D-pad and both buttons steer, speed and jump; then M and a
  // click hand the mouse over, and its locked motion steers and its button
  // jumps.
  // A gamepad of the standard layout in place of the browser's, which
  // window.setTestPad(axes, buttons held) moves.
  const withTestPad = (p, id) => p.evaluateOnNewDocument((padId) => {
    const pad = {
      id: padId, index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    };
    Object.defineProperty(Navigator.prototype, 'getGamepads', { configurable: true, value: () => [pad, null, null, null] });
    window.setTestPad = (axes, pressed) => {
      pad.axes = [...axes, 0, 0];
      pad.buttons.forEach((b, i) => { b.pressed = b.touched = pressed.includes(i); b.value = b.pressed ? 1 : 0; });
      pad.timestamp = performance.now();
      return Module.voidway.tick();
    };
    window.addEventListener('load', () => window.dispatchEvent(Object.assign(new Event('gamepadconnected'), { gamepad: pad })));
  }, id);
  const context = await browser.createBrowserContext();
  const padPage = watch(await context.newPage());
  await withTestPad(padPage, 'Test pad');
  await padPage.evaluateOnNewDocument(() => { delete window.AudioWorkletNode; });
  await padPage.goto(url);
  await waitText('Click or press a key to play', padPage);
  await padPage.keyboard.press('Enter');
  await padPage.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 0);
  await sleep(1200);
  await press('Enter', 150, padPage); // ends the credits
  await sleep(1500);
  await press('Space', 150, padPage); // the hall of fame, then the menu
  await sleep(2500);
  await press('Space', 150, padPage); // road 1
  await sleep(1500);
  await press('KeyJ', 150, padPage); // the stick at rest: its centre
  await sleep(300);
  // Until the stick moves, the native harness (which has no stick) plays the same.
  const padHeard = await padPage.evaluate(async () => ({
    tick: Module.voidway.tick(), keys: Module.voidway.keyLog(), sound: await Module.voidway.sound(),
    rate: Module.voidway.audioRate(), output: Module.voidway.audioOutput(), played: await Module.voidway.audioPlayed(),
  }));
  check(padHeard.output === 'script processor', `without the audio worklet the sound goes through the ${padHeard.output}`);
  const padReplay = replay('replay-pad', padHeard.keys, ['--stop-at', String(padHeard.tick), '--audio', 'sound.wav'], null);
  sameSound(padHeard, join(padReplay.dir, 'sound.wav'), `to tick ${padHeard.tick}`);

  // [what, the stick's x and y, the buttons held, for how long (ms), the field, which way it goes]
  const padSteps = [
    ['the stick right', [1, 0], [], 450, 'x', 1],
    ['the stick four tenths right (inside the dead zone)', [0.4, 0], [], 450, 'x', 0],
    ['the stick left', [-1, 0], [], 450, 'x', -1],
    ['the stick six tenths left', [-0.6, 0], [], 450, 'x', -1],
    ['the D-pad right', [0, 0], [15], 450, 'x', 1],
    ['the D-pad left', [0, 0], [14], 450, 'x', -1],
    ['button 1', [0, 0], [0], 700, 'y', 1],
    ['button 2', [0, 0], [1], 700, 'y', 1],
    ['the stick forward', [0, -1], [], 300, 'speed', 1],
    ['the stick back', [0, 1], [], 450, 'speed', -1],
  ];
  const windows = [];
  for (const [what, axes, buttons, ms, field, way] of padSteps) {
    const from = await padPage.evaluate((a, b) => window.setTestPad(a, b), axes, buttons);
    // Buttons are let go again so the ship lands before the next step.
    if (field === 'y') {
      await sleep(150);
      await padPage.evaluate(() => window.setTestPad([0, 0], []));
      await sleep(ms - 150);
    } else {
      await sleep(ms);
    }
    windows.push([what, from, field, way]);
  }
  const padEnd = await padPage.evaluate(() => window.setTestPad([0, 0], []));
  windows.push(['', padEnd]);

  await press('KeyM', 150, padPage);
  await sleep(200);
  await padPage.click('#screen');
  check(await padPage.waitForFunction(() => document.pointerLockElement === document.getElementById('screen'),
    { timeout: 3000 }).then(() => true).catch(() => false), 'in the run, M and a click hand the pointer to the game');
  const box = await (await padPage.$('#screen')).boundingBox();
  // The game re-centres the mouse every frame and steers when it is more
  // than 10 game pixels to a side: 12 a move, a move or two a frame.
  const px = Math.ceil((12 * box.width) / 320);
  const mouse = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  for (const [what, way] of [['the mouse left', -1], ['the mouse right', 1]]) {
    const from = await padPage.evaluate(() => Module.voidway.tick());
    for (let i = 0; i < 10; ++i) {
      mouse.x += way * px;
      await padPage.mouse.move(mouse.x, mouse.y);
      await sleep(40);
    }
    windows.push([what, from, 'x', way]);
  }
  const clickFrom = await padPage.evaluate(() => Module.voidway.tick());
  await padPage.mouse.down();
  await sleep(150);
  await padPage.mouse.up();
  await sleep(450);
  windows.push(['the mouse button', clickFrom, 'y', 1]);
  const padTrace = await padPage.evaluate(() => ({ tick: Module.voidway.tick(), trace: Module.voidway.trace() }));
  windows.push(['', padTrace.tick]);
  await context.close();

  // Each step's frames from three frames after it began (the stick is read
  // once a frame and counts when seen twice); a jump, from the ground, from
  // its start.
  const frames = [...padTrace.trace.matchAll(/^frame tick=(\d+) .* x=(-?\d+) y=(-?\d+) speed=(-?\d+) /gm)]
    .map(([, tick, x, y, speed]) => ({ tick: +tick, x: +x, y: +y, speed: +speed }));
  const surface = frames.length ? frames[0].y : NaN;
  for (let i = 0; i + 1 < windows.length; ++i) {
    const [what, from, field, way] = windows[i];
    if (!what) continue;
    const to = windows[i + 1][1];
    const inside = frames.filter((f) => f.tick >= from + (field === 'y' ? 0 : 24) && f.tick <= to);
    let moved;
    if (field === 'y') {
      const before = frames.filter((f) => f.tick < from).at(-1);
      moved = before && before.y === surface && inside.some((f) => f.y > surface) ? 1 : 0;
    } else {
      moved = inside.length < 2 ? NaN : Math.sign(inside.at(-1)[field] - inside[0][field]);
    }
    const seen = inside.map((f) => f[field]);
    check(moved === way, `${what} (ticks ${from}..${to}): ${field} ${seen.length ? seen.join(' ') : 'no frames'}`);
  }

  // A third player with the pad alone.
  const soloContext = await browser.createBrowserContext();
  const solo = watch(await soloContext.newPage());
  await withTestPad(solo, 'Solo pad');
  await solo.evaluateOnNewDocument(() => {
    let hidden = false;
    Object.defineProperty(Document.prototype, 'hidden', { configurable: true, get: () => hidden });
    window.setHidden = (h) => {
      hidden = h;
      document.dispatchEvent(new Event('visibilitychange'));
      return Module.voidway.tick();
    };
  });
  await solo.goto(url);
  await waitText('Click or press a key to play', solo);
  await solo.click('#start');
  await solo.waitForFunction(() => Module.voidway.started() && Module.voidway.tick() > 0);
  await sleep(200);
  const soloNotice = await solo.evaluate(() => Module.voidway.notice());
  // [the stick's x and y, the buttons held, for how long (ms)]: the
  // standard layout's 0 is A, 8 Back, 9 Start, 12 the D-pad's up.
  const padPress = async (axes, buttons, ms = 150, after = 350) => {
    await solo.evaluate((a, b) => window.setTestPad(a, b), axes, buttons);
    await sleep(ms);
    await solo.evaluate(() => window.setTestPad([0, 0], []));
    await sleep(after);
  };
  await sleep(1200);
  await padPress([0, 0], [0], 150, 1300); // A ends the credits
  await padPress([0, 0], [9], 150, 1300); // Start on the title: the pad is chosen as the joystick
  await padPress([0, 0], [9], 150, 2200); // Start in the menu: road 1
  await padPress([0, -1], [], 600, 100); // forward
  await padPress([0, 1], [], 600, 100); // and back to a stop
  await padPress([1, 0], [], 300, 200); // steer right
  await padPress([0, 0], [0], 150, 700); // A jumps
  await padPress([0, -1], [], 300, 0); // on again, and the page hidden while the ship moves
  const hiddenAt = await solo.evaluate(() => window.setHidden(true));
  await sleep(10000);
  await solo.evaluate(() => window.setHidden(false));
  await padPress([0, 0], [9], 150, 600); // Start resumes
  await padPress([0, 1], [], 600, 100); // to a stop
  await padPress([0, 0], [9], 150, 1000); // Start pauses
  await padPress([0, 0], [9], 150, 600); // and resumes
  await padPress([0, 0], [8], 150, 2500); // Back gives the run up; the hall asks for a name
  const soloNameEntry = await solo.evaluate(() => Module.voidway.nameEntry());
  await padPress([0, 0], [12]); // up: A
  await padPress([0, 0], [12]); // up: B
  await padPress([0, 0], [0]); // A takes it
  await padPress([0, -1], []); // the stick up: A
  await padPress([0, 0], [9], 150, 1500); // Start ends the name
  await solo.keyboard.press('F9');
  const volumeNotice = await solo.evaluate(() => Module.voidway.notice());
  await solo.screenshot({ path: join(shots, 'page-notice.png') });
  await solo.keyboard.press('F8');
  const musicNotice = await solo.evaluate(() => Module.voidway.notice());
  // An AZERTY keyboard in the menu: the key marked M (where the US
  // semicolon is) gives the game M; the comma where the US M is, a comma.
  const labelled = await solo.evaluate(async () => {
    const from = Module.voidway.keyLog().length;
    for (const [code, key] of [['Semicolon', 'm'], ['KeyM', ',']]) {
      window.dispatchEvent(new KeyboardEvent('keydown', { code, key, bubbles: true }));
      await new Promise((ok) => setTimeout(ok, 150));
      window.dispatchEvent(new KeyboardEvent('keyup', { code, key, bubbles: true }));
      await new Promise((ok) => setTimeout(ok, 250));
    }
    return Module.voidway.keyLog().slice(from).map((k) => k.slice(1).map((b) => b.toString(16)).join(' '));
  });
  const soloEnd = await solo.evaluate(() => ({ trace: Module.voidway.trace(), keys: Module.voidway.keyLog() }));
  await soloContext.close();
  check(soloNotice.startsWith('Controller connected - Solo pad'), `the pad is announced: "${soloNotice}"`);
  check(soloNameEntry, 'Back gives the run up and the hall of fame asks for a name');
  check(/^hall_saved .*ok=1/m.test(soloEnd.trace), 'the name entered with the pad is saved');
  const soloFrames = [...soloEnd.trace.matchAll(/^frame tick=(\d+) z=(-?\d+) .* x=(-?\d+) y=(-?\d+) speed=(-?\d+) /gm)]
    .map(([, tick, z, x, y, speed]) => ({ tick: +tick, z: +z, x: +x, y: +y, speed: +speed }));
  check(soloFrames.some((f) => f.speed > 0), 'the stick gives speed');
  check(new Set(soloFrames.map((f) => f.x)).size > 1, 'the stick steers');
  check(soloFrames.some((f) => f.y > soloFrames[0].y), 'A jumps');
  let gap = 0, zBefore = 0, zAfter = 0;
  for (let i = 1; i < soloFrames.length; ++i)
    if (soloFrames[i].tick - soloFrames[i - 1].tick > gap)
      [gap, zBefore, zAfter] = [soloFrames[i].tick - soloFrames[i - 1].tick, soloFrames[i - 1].z, soloFrames[i].z];
  check(gap > 1300 && Math.abs(zAfter - zBefore) <= 1,
    `the run waits while the page is hidden (from tick ${hiddenAt}): ${gap} ticks, the ship at z ${zBefore} and then ${zAfter}`);
  const soloBytes = soloEnd.keys.map((k) => k.slice(1).map((b) => b.toString(16).padStart(2, '0')).join(' '));
  check(soloBytes.filter((b) => b === '19').length === 2 && soloBytes.includes('24') && soloBytes.includes('01') &&
    soloBytes.some((b) => b.endsWith('2a 30 b0 aa')), `the game got the pad's keys: ${soloBytes.join(', ')}`);
  check(labelled.join(',') === '32,b2,33,b3', `the letters follow the layout's labels: ${labelled.join(', ')}`);
  check(volumeNotice === 'Volume 50 of 100' && musicNotice === 'Music off', `F9 and F8 tell: "${volumeNotice}", "${musicNotice}"`);

  check(problems.length === 0, `no errors in the page${problems.length ? ': ' + problems.join('; ') : ''}`);
  console.log(`page test: ${((Date.now() - began) / 1000).toFixed(1)} s; screenshots in ${shots}`);
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
process.exit(failures.length === 0 ? 0 : 1);
