// The page around the game: the start screen, the canvas, the keyboard as
// PC scan codes, the gamepad, the pointer lock, the sound output, the hall of
// fame kept in the browser, and the page's controls. The game itself (the
// compiled program in voidway.js) calls in here through Module.page.
'use strict';

(function () {
  // The game's own names and sizes (facts.js, written from the game's
  // constants when the page is built).
  const HALL_FILE = voidwayFacts.hallFile;
  const HALL_BYTES = voidwayFacts.hallBytes;
  const SAVE_DIR = '/save';
  const params = new URLSearchParams(location.search);

  const canvas = document.getElementById('screen');
  const start = document.getElementById('start');
  const startText = document.getElementById('start-text');
  // Opened as a file the browser loads nothing beside it: the page says how
  // to open it instead of "Loading…" for ever.
  const fromFile = location.protocol === 'file:';
  if (fromFile) {
    startText.textContent = 'This page must be served: run ./web.sh in the game\'s folder and open the address it prints.';
    startText.classList.add('fault');
  }
  const status = document.getElementById('status');
  const muteButton = document.getElementById('mute');
  // The viewer's keys of a watched replay as the game's table tells them.
  document.getElementById('watch-keys').textContent =
    voidwayFacts.viewerKeys.join(', ') + '; Play again leaves the replay';

  // ---- keyboard: KeyboardEvent.code to scan codes --------------------------
  // [code, extended]: the grey keys send the E0 prefix before the code of the
  // keypad key they mirror. By position, so keyboard layouts do not matter.
  const SCAN = {
    Escape: [0x01], Digit1: [0x02], Digit2: [0x03], Digit3: [0x04], Digit4: [0x05], Digit5: [0x06],
    Digit6: [0x07], Digit7: [0x08], Digit8: [0x09], Digit9: [0x0a], Digit0: [0x0b], Minus: [0x0c],
    Equal: [0x0d], Backspace: [0x0e], Tab: [0x0f], KeyQ: [0x10], KeyW: [0x11], KeyE: [0x12],
    KeyR: [0x13], KeyT: [0x14], KeyY: [0x15], KeyU: [0x16], KeyI: [0x17], KeyO: [0x18], KeyP: [0x19],
    BracketLeft: [0x1a], BracketRight: [0x1b], Enter: [0x1c], ControlLeft: [0x1d], KeyA: [0x1e],
    KeyS: [0x1f], KeyD: [0x20], KeyF: [0x21], KeyG: [0x22], KeyH: [0x23], KeyJ: [0x24], KeyK: [0x25],
    KeyL: [0x26], Semicolon: [0x27], Quote: [0x28], Backquote: [0x29], ShiftLeft: [0x2a],
    Backslash: [0x2b], KeyZ: [0x2c], KeyX: [0x2d], KeyC: [0x2e], KeyV: [0x2f], KeyB: [0x30],
    KeyN: [0x31], KeyM: [0x32], Comma: [0x33], Period: [0x34], Slash: [0x35], ShiftRight: [0x36],
    NumpadMultiply: [0x37], AltLeft: [0x38], Space: [0x39], CapsLock: [0x3a], F1: [0x3b], F2: [0x3c],
    F3: [0x3d], F4: [0x3e], F5: [0x3f], F6: [0x40], F7: [0x41], F8: [0x42], F9: [0x43], F10: [0x44],
    NumLock: [0x45], ScrollLock: [0x46], Numpad7: [0x47], Numpad8: [0x48], Numpad9: [0x49],
    NumpadSubtract: [0x4a], Numpad4: [0x4b], Numpad5: [0x4c], Numpad6: [0x4d], NumpadAdd: [0x4e],
    Numpad1: [0x4f], Numpad2: [0x50], Numpad3: [0x51], Numpad0: [0x52], NumpadDecimal: [0x53],
    F11: [0x57], F12: [0x58],
    NumpadEnter: [0x1c, true], ControlRight: [0x1d, true], NumpadDivide: [0x35, true],
    AltRight: [0x38, true], Home: [0x47, true], ArrowUp: [0x48, true], PageUp: [0x49, true],
    ArrowLeft: [0x4b, true], ArrowRight: [0x4d, true], End: [0x4f, true], ArrowDown: [0x50, true],
    PageDown: [0x51, true], Insert: [0x52, true], Delete: [0x53, true],
  };

  let started = false;
  let runtimeUp = false; // the compiled game can be asked (askGame)
  // The stage's size for the game's picture, measured again only when the
  // stage has changed (measuring makes the browser lay the page out).
  let stageSize = null;
  let consoleMode = false;
  // Key events waiting for their tick: { at: the page's time, ev: an array of
  // bytes, or a number (256 + character) for a character typed in name
  // entry }. An event goes to the first tick whose time is at or after its own.
  const pending = [];
  // A character the game's name entry can be given: the game turns an
  // accented letter into its plain letters and refuses the rest.
  const typable = (ch) => ch.charCodeAt(0) >= 32 && ch.charCodeAt(0) < 0x7f00;
  function pend(ev) {
    pending.push({ at: performance.now(), ev });
    wake();
  }
  // Input brings the game's next wake forward to the next tick.
  function wake() {
    if (Module.wakeEarly) Module.wakeEarly();
  }
  const held = new Set();      // codes pressed and not yet released
  const swallowed = new Set(); // page shortcuts: their releases are not the game's
  const keyLog = [];           // [tick, bytes...] as handed to the game

  function pageControl(target) {
    return target instanceof HTMLElement && target.closest('button, input, label, a, select, textarea') !== null;
  }

  // The US keys that type these characters: a key that types one of them on
  // the player's layout gives the game that US key, so the letter commands
  // (P, S, J, K, M, D) follow the labels; the other keys keep their places.
  const US_ROWS = [[0x02, '1234567890-='], [0x10, 'qwertyuiop[]'], [0x1e, "asdfghjkl;'`"], [0x2b, '\\'],
    [0x2c, 'zxcvbnm,./']];
  const US_KEY = {};
  for (const [first, chars] of US_ROWS) [...chars].forEach((c, i) => { US_KEY[c] = [first + i]; });
  const pressedAs = {}; // what a key gave the game when it went down, which its release gives too

  function queueKey(code, release, label) {
    let sc = SCAN[code];
    if (!release && label !== undefined && label.length === 1 && US_KEY[label.toLowerCase()])
      sc = US_KEY[label.toLowerCase()];
    // A key the options gave a command gives that command's key.
    const bound = !release && !consoleMode ? boundCommand(code) : null;
    if (bound) sc = SCAN[COMMANDS.find(([n]) => n === bound)[1]];
    if (!release) pressedAs[code] = sc;
    else if (pressedAs[code]) sc = pressedAs[code];
    if (!sc) return;
    const ev = sc[1] ? [0xe0] : [];
    ev.push(sc[0] | (release ? 0x80 : 0));
    pend(ev);
  }

  // ---- the game's words for a screen reader -----------------------------------
  // What the game writes on its screen (titles, prompts, the menu's road,
  // messages, captions, the hall's rows, the name being typed) is read out
  // from a live region: the game's own texts as it draws them, gathered for
  // a moment so that a screen drawn at once is read as one.
  const saidBox = document.getElementById('said');
  let saying = [];
  let sayTimer = 0;
  function said(text) {
    const words = text.replace(/\x18/g, ' up ').replace(/\x19/g, ' down ').replace(/\s+/g, ' ').trim();
    if (!words) return;
    const last = saying[saying.length - 1];
    // A name typed letter by letter, a caption shown again: the latest only.
    if (last !== undefined && (words.startsWith(last) || last.startsWith(words))) saying[saying.length - 1] = words;
    else saying.push(words);
    clearTimeout(sayTimer);
    sayTimer = setTimeout(() => {
      const line = document.createElement('p');
      line.textContent = saying.join('. ');
      saying = [];
      saidBox.append(line);
      while (saidBox.childElementCount > 20) saidBox.firstElementChild.remove();
    }, 250);
  }

  // ---- notices, volume and music ------------------------------------------------
  // Short notices over the picture, never in the game's page; gone after
  // two seconds.
  const noticeBox = document.getElementById('notice');
  let noticeTimer = 0;
  function notice(text, shownMs = 2000) {
    noticeBox.textContent = text;
    noticeBox.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { noticeBox.hidden = true; }, shownMs);
  }
  const volumeControl = document.getElementById('volume');
  // The window's default volume.
  let volume = Number(localStorage.getItem('voidway-volume') || '60');
  if (!(volume >= 0 && volume <= 100)) volume = 60;
  // The colours shown, by the palette setting's number (0: the game's own).
  let palette = Number(localStorage.getItem('voidway-palette') || '0');
  if (!(palette >= 0 && palette <= 3)) palette = 0;
  let musicOn = localStorage.getItem('voidway-music') !== 'off';
  function setVolume(v, tell) {
    volume = Math.max(0, Math.min(100, Math.round(v)));
    localStorage.setItem('voidway-volume', String(volume));
    volumeControl.value = String(volume);
    showMute();
    if (tell) notice(`Volume ${volume} of 100`);
  }
  volumeControl.addEventListener('input', () => setVolume(Number(volumeControl.value), true));
  volumeControl.addEventListener('change', () => canvas.focus());
  // The page's own keys, never the game's: F7 the ghost, F8 music, F9 and
  // F10 volume.
  const PAGE_KEYS = {
    F7: () => {
      options.ghost = !options.ghost;
      saveOptions();
      notice(options.ghost ? 'Ghost of your best on - from the next road' : 'Ghost of your best off');
    },
    F8: () => {
      musicOn = !musicOn;
      localStorage.setItem('voidway-music', musicOn ? 'on' : 'off');
      notice(musicOn ? 'Music on' : 'Music off');
    },
    F9: () => setVolume(volume - 10, true),
    F10: () => setVolume(volume + 10, true),
  };

  function onKey(e, release) {
    if (!release && e.code === 'F1' && !e.altKey && !e.ctrlKey) {
      e.preventDefault();
      openOptions();
      return;
    }
    // The options have the keyboard; a key the game has down is still let go.
    if (optionsDialog.open && !(release && held.has(e.code))) return;
    if (!started || (pageControl(e.target) && !optionsDialog.open)) return;
    if (PAGE_KEYS[e.code]) {
      e.preventDefault();
      if (!release) PAGE_KEYS[e.code]();
      return;
    }
    if (!release && (e.code === 'F11' || (e.altKey && (e.code === 'Enter' || e.code === 'NumpadEnter')))) {
      e.preventDefault();
      swallowed.add(e.code);
      if (!e.repeat) toggleFullscreen();
      return;
    }
    if (release && swallowed.delete(e.code)) {
      e.preventDefault();
      return;
    }
    // Keys the game has no use for stay the browser's: Tab and Shift+Tab move
    // the focus on (except while a name is typed), F2..F6 and F12 do what
    // the browser does with them, and so does Alt with any key. A key the
    // game has down is still let go.
    const browsers = (e.code === 'Tab' && !consoleMode) || /^F([1-6]|12)$/.test(e.code) || e.altKey ||
      e.code === 'AltLeft' || e.code === 'AltRight';
    if (browsers && !(release && held.has(e.code))) return;
    if (!SCAN[e.code]) return;
    // The browser's own shortcuts with Ctrl or the system key stay the browser's.
    if (e.ctrlKey || e.metaKey) {
      if (!release || !held.has(e.code)) return;
    } else {
      e.preventDefault();
    }
    if (release && !held.has(e.code)) return; // pressed before the game had the keyboard
    if (release) held.delete(e.code);
    else held.add(e.code);
    if (consoleMode) {
      // Name entry: keys that type a character arrive as that character (in
      // the player's layout); the rest as the console gives them.
      const printable = e.key.length === 1 && typable(e.key);
      if (printable || e.code === 'ShiftLeft' || e.code === 'ShiftRight') {
        if (printable && !release) pend(256 + e.key.charCodeAt(0));
        return;
      }
    }
    queueKey(e.code, release, e.code.startsWith('Numpad') ? undefined : e.key);
  }

  window.addEventListener('keydown', (e) => onKey(e, false));
  window.addEventListener('keyup', (e) => onKey(e, true));
  // Keys held when the page loses the focus are let go, not left stuck.
  window.addEventListener('blur', () => {
    for (const code of held) queueKey(code, true);
    held.clear();
  });

  // ---- gamepad and mouse ---------------------------------------------------
  // The browser tells when a pad becomes visible to the page; until then
  // there is nothing to ask it for.
  let padsConnected = 0;
  window.addEventListener('gamepadconnected', () => { ++padsConnected; });
  window.addEventListener('gamepaddisconnected', () => { padsConnected = Math.max(0, padsConnected - 1); });
  function gamepad() {
    if (padsConnected === 0 || !navigator.getGamepads) return null;
    for (const pad of navigator.getGamepads()) if (pad && pad.connected) return pad;
    return null;
  }
  // The pad as it is at the start of the tick the game runs (comforts() is
  // asked first); the game's readings during the tick come from it.
  let tickPad;
  const padNow = () => (tickPad === undefined ? gamepad() : tickPad);

  // The standard layout's buttons as the game's back end names them (PadKeys):
  // A, B, Start, Back, the D-pad; X, Y, the shoulders and the sticks are
  // "any other button". The stick past half way counts as the D-pad.
  const PAD_A = 1, PAD_B = 2, PAD_START = 4, PAD_BACK = 8, PAD_UP = 16, PAD_DOWN = 32, PAD_LEFT = 64,
    PAD_RIGHT = 128, PAD_OTHER = 256;
  const PAD_BITS = [PAD_A, PAD_B, PAD_OTHER, 0, PAD_OTHER, PAD_OTHER, 0, 0, PAD_BACK, PAD_START,
    PAD_OTHER, PAD_OTHER, PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT];
  function padState() {
    const pad = padNow();
    if (!pad || optionsDialog.open) return 0;
    let held = 0;
    const swap = options.pad === 'B';
    pad.buttons.forEach((b, i) => {
      if (b.pressed && i < PAD_BITS.length) held |= swap && i < 2 ? PAD_BITS[1 - i] : PAD_BITS[i];
    });
    const [x = 0, y = 0] = pad.axes;
    if (y < -0.5) held |= PAD_UP;
    if (y > 0.5) held |= PAD_DOWN;
    if (x < -0.5) held |= PAD_LEFT;
    if (x > 0.5) held |= PAD_RIGHT;
    return held;
  }

  // What the game's back end takes once a tick: a pad plugged in (1), the
  // page hidden (2), the music on (4), the palette (8 and 16), the pad
  // pulled out (32), the fit (64, 128), exact keys (256), the options open
  // (512), the ghost on (1024).
  let padPresent = null;
  let hiddenSince = false;
  document.addEventListener('visibilitychange', () => { if (document.hidden && options.focusPause) hiddenSince = true; });
  function comforts() {
    let c = (musicOn ? 4 : 0) | (palette << 3) | (options.scaling === 'integer' ? 64 : 0) |
      (options.pixels === 'square' ? 128 : 0) | (options.exact || params.has('exact-keys') ? 256 : 0) |
      (optionsDialog.open ? 512 : 0) | (options.ghost ? 1024 : 0);
    const pad = (tickPad = gamepad());
    if (pad) padInDialog(pad);
    if ((pad !== null) !== (padPresent !== null)) {
      if (pad) {
        notice(`Controller connected - ${pad.id}`);
        c |= 1;
      } else {
        notice('Controller removed');
        c |= 32;
      }
    }
    padPresent = pad;
    if (hiddenSince) c |= 2;
    hiddenSince = false;
    return c;
  }

  let mouseSelected = false;
  let mouseDx = 0, mouseDy = 0, mouseButtons = 0;
  const locked = () => document.pointerLockElement === canvas;
  canvas.addEventListener('click', () => {
    if (mouseSelected && !locked() && canvas.requestPointerLock) canvas.requestPointerLock();
  });
  document.addEventListener('mousemove', (e) => {
    if (!locked()) return;
    mouseDx += (e.movementX * options.mouse) / 100;
    mouseDy += (e.movementY * options.mouse) / 100;
  });
  const BUTTON_BITS = [1, 4, 2];
  document.addEventListener('mousedown', (e) => {
    if (!locked()) return;
    mouseButtons |= BUTTON_BITS[e.button] || 0;
    wake();
  });
  document.addEventListener('mouseup', (e) => {
    mouseButtons &= ~(BUTTON_BITS[e.button] || 0);
    wake();
  });
  document.addEventListener('pointerlockchange', () => { if (!locked()) mouseButtons = 0; });

  // ---- touch -------------------------------------------------------------------
  // On a touch screen the page shows buttons that are keys, for several
  // fingers at once (a finger may slide from one to the next), and a tap on
  // the picture is Space, which the game takes wherever it waits for any key.
  // A short tap is held for the game as any key's is. In name entry a tap on
  // the picture brings up the screen's keyboard instead.
  const touchPanel = document.getElementById('touch');
  const touchButtons = Array.from(touchPanel.querySelectorAll('[data-key]'));
  let touchWanted = new Set();    // the codes the fingers hold now
  let pictureFinger = null;       // the finger that touched the picture

  function useTouch() {
    if (document.body.classList.contains('touch')) return;
    document.body.classList.add('touch');
    stageSize = null;
    queueMicrotask(() => draw()); // the stage's size changes
  }
  if ((navigator.maxTouchPoints || 0) > 0 || matchMedia('(pointer: coarse)').matches) useTouch();

  function touchesChanged(e) {
    useTouch();
    if (e.type === 'touchstart' && started) {
      for (const t of e.changedTouches) {
        if (t.target instanceof Element && t.target.closest('#touch [data-key]')) continue;
        if (!(t.target instanceof Element) || !t.target.closest('#stage') || t.target.closest('#start')) continue;
        if (consoleMode) typing.focus();
        else pictureFinger = t.identifier;
      }
    }
    if (!started) return;
    const now = new Set();
    let picture = false;
    for (const t of e.touches) {
      const at = document.elementFromPoint(t.clientX, t.clientY);
      const button = at && at.closest('#touch [data-key]');
      if (button) now.add(button.dataset.key);
      if (t.identifier === pictureFinger) picture = true;
    }
    if (picture) now.add('Space');
    else pictureFinger = null;
    for (const code of touchWanted) if (!now.has(code)) queueKey(code, true);
    for (const code of now) if (!touchWanted.has(code)) queueKey(code, false);
    touchWanted = now;
    for (const b of touchButtons) b.classList.toggle('held', now.has(b.dataset.key));
  }
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    document.addEventListener(type, (e) => {
      touchesChanged(e);
      // No scrolling, zooming or mouse emulation from the game's own touches.
      if (started && e.target instanceof Element && e.target.closest('#stage') && e.cancelable) e.preventDefault();
    }, { passive: false });
  }
  for (const b of touchButtons) b.addEventListener('contextmenu', (e) => e.preventDefault());

  // Name entry on a touch screen: the screen's keyboard types into a hidden
  // field, whose characters go to the game as typed ones.
  const typing = document.createElement('input');
  typing.type = 'text';
  typing.autocomplete = 'off';
  typing.setAttribute('autocapitalize', 'characters');
  typing.setAttribute('aria-label', 'Your name');
  typing.style.cssText = 'position:absolute;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;';
  // A Tab stop, and something a screen reader names, only while a name is
  // typed.
  const nameEntry = (on) => {
    typing.disabled = !on;
    typing.tabIndex = on ? 0 : -1;
    if (on) typing.removeAttribute('aria-hidden');
    else typing.setAttribute('aria-hidden', 'true');
  };
  nameEntry(false);
  document.getElementById('stage').appendChild(typing);
  const typeKey = (code) => {
    queueKey(code, false);
    queueKey(code, true);
  };
  typing.addEventListener('beforeinput', (e) => {
    e.preventDefault();
    if (!consoleMode) return;
    if (e.inputType === 'insertText' && e.data) {
      for (const ch of e.data) if (typable(ch)) pend(256 + ch.charCodeAt(0));
    } else if (e.inputType === 'insertLineBreak') {
      typeKey('Enter');
    }
  });
  typing.addEventListener('keydown', (e) => {
    if (!consoleMode) return;
    if (e.key === 'Enter') typeKey('Enter');
    else if (e.key === 'Backspace' && typing.value === '') typeKey('Backspace');
    else return;
    e.preventDefault();
  });

  // ---- picture ---------------------------------------------------------------
  // The 320x200 picture, enlarged by nearest neighbour to a whole multiple
  // into the canvas's own pixels; the browser then scales the canvas smoothly
  // to the picture's place on the page as it composes the page anyway: edges
  // stay crisp and rows even at any size, which CSS scaling alone cannot do,
  // and the page draws the picture once, in one pass.
  const stageBox = document.getElementById('stage');
  const picture = document.createElement('canvas');
  picture.width = 320;
  picture.height = 200;
  const pictureCtx = picture.getContext('2d');
  const pictureData = pictureCtx.createImageData(320, 200);
  const screenCtx = canvas.getContext('2d', { alpha: false });
  let blank = true;
  let last = null;
  let placed = ''; // the canvas's size and place as last set
  const presents = []; // [performance.now(), tick, lateness in ms] of each picture shown

  // The stage's size in device pixels: the game fits the picture into it.
  // On a touch screen held upright the picture keeps to the top, clear of
  // the controls below it.
  const TOUCH_CONTROLS_HEIGHT = 260;
  const forgetSize = () => { stageSize = null; };
  if (typeof ResizeObserver === 'function') new ResizeObserver(forgetSize).observe(stageBox);
  function outputSize() {
    if (stageSize && typeof ResizeObserver === 'function') return stageSize;
    stageSize = measureStage();
    return stageSize;
  }
  function measureStage() {
    const r = stageBox.getBoundingClientRect();
    const scale = window.devicePixelRatio || 1;
    let height = r.height;
    if (document.body.classList.contains('touch') && r.height > r.width) {
      height = Math.min(r.height - TOUCH_CONTROLS_HEIGHT, r.width * 0.75);
    }
    return [Math.max(1, Math.round(r.width * scale)), Math.max(1, Math.round(height * scale))];
  }

  function draw() {
    if (blank || !last) {
      screenCtx.fillStyle = '#000';
      screenCtx.fillRect(0, 0, canvas.width, canvas.height);
      return;
    }
    const [x, y, fw, fh, nx, ny] = last;
    const where = last.join(',') + ',' + (window.devicePixelRatio || 1);
    if (where !== placed) {
      const scale = window.devicePixelRatio || 1;
      if (canvas.width !== 320 * nx || canvas.height !== 200 * ny) {
        canvas.width = 320 * nx;
        canvas.height = 200 * ny;
      }
      const style = canvas.style;
      style.left = `${x / scale}px`;
      style.top = `${y / scale}px`;
      style.width = `${fw / scale}px`;
      style.height = `${fh / scale}px`;
      placed = where;
      // The notice and the replay's banner stand inside the picture's edges,
      // the banner clear of the line the game draws in the right corner.
      const stageHeight = stageBox.getBoundingClientRect().height;
      for (const [box, fromBottom] of [[noticeBox, false], [document.getElementById('replay-banner'), true]]) {
        box.style.left = `${(x + 0.02 * fw) / scale}px`;
        box.style.maxWidth = `${(fromBottom ? 0.36 : 0.9) * fw / scale}px`;
        if (fromBottom) box.style.bottom = `${stageHeight - (y + 0.97 * fh) / scale}px`;
        else box.style.top = `${(y + 0.03 * fh) / scale}px`;
      }
    }
    screenCtx.imageSmoothingEnabled = false;
    screenCtx.drawImage(picture, 0, 0, canvas.width, canvas.height);
  }

  function place(x, y, w, h, nx, ny) {
    last = [x, y, w, h, nx, ny];
    draw();
  }

  function present(tick, rgba, x, y, w, h, nx, ny, due) {
    const now = performance.now();
    presents.push([now, tick, now - due]);
    if (presents.length > 100000) presents.splice(0, 50000);
    blank = rgba === null;
    if (!blank) {
      pictureData.data.set(rgba);
      pictureCtx.putImageData(pictureData, 0, 0);
    }
    last = [x, y, w, h, nx, ny];
    draw();
  }
  // The page's own size changed: the game places its picture anew at once,
  // even while the picture is still.
  function refit() {
    forgetSize();
    if (last && typeof Module._web_refit === 'function') Module._web_refit();
    else draw();
  }
  window.addEventListener('resize', refit);
  document.addEventListener('fullscreenchange', refit);

  function toggleFullscreen() {
    const stage = document.getElementById('stage');
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch((e) => console.warn('No fullscreen:', e.message));
    canvas.focus();
  }
  document.getElementById('fullscreen').addEventListener('click', (e) => {
    e.currentTarget.blur();
    toggleFullscreen();
  });

  // ---- sound -------------------------------------------------------------------
  // The game renders each tick's samples as it runs it and hands over those
  // of a wake in one piece; the output keeps a short queue of them and plays
  // it out. Empty, it waits for the queue to fill again; overfull (the tick
  // clock ran ahead of the sound card's), it drops the oldest samples.
  // One wake's samples (four ticks at most, 27.5 ms), the wake-up's spread
  // and one render quantum fit in the low mark.
  const QUEUE_LOW = 0.033;
  const QUEUE_HIGH = 0.07;
  const QUEUE_CODE = `
    const QUEUE_LOW = ${QUEUE_LOW}, QUEUE_HIGH = ${QUEUE_HIGH};
    class Queue {
      constructor(rate) { this.chunks = []; this.offset = 0; this.size = 0; this.playing = false; this.played = 0;
        this.low = Math.round(rate * QUEUE_LOW); this.high = Math.round(rate * QUEUE_HIGH); }
      push(c) { this.chunks.push(c); this.size += c.length; }
      fill(out) {
        let i = 0;
        if (!this.playing && this.size >= this.low) this.playing = true;
        while (this.size > this.high) this.drop(this.size - this.low);
        while (this.playing && i < out.length && this.chunks.length) {
          const c = this.chunks[0], n = Math.min(out.length - i, c.length - this.offset);
          out.set(c.subarray(this.offset, this.offset + n), i);
          i += n; this.offset += n; this.size -= n; this.played += n;
          if (this.offset === c.length) { this.chunks.shift(); this.offset = 0; }
        }
        if (i < out.length) { out.fill(0, i); this.playing = false; }
      }
      drop(n) {
        while (n > 0 && this.chunks.length) {
          const c = this.chunks[0], k = Math.min(n, c.length - this.offset);
          this.offset += k; this.size -= k; n -= k;
          if (this.offset === c.length) { this.chunks.shift(); this.offset = 0; }
        }
      }
    }`;
  // Where the page may share memory with the audio thread (it is served
  // cross-origin isolated), the samples go through a ring the worklet reads:
  // no message per hand-over on either side. The ring holds 16-bit samples;
  // the worklet turns them into floats as it plays them. Positions are
  // indexes into the ring: [0] written to, [1] read from, [2] samples played.
  const RING = 1 << 16;
  const RING_CODE = `
    const RING = ${RING}, MASK = RING - 1;
    class Ring {
      constructor(rate, samples, places) { this.samples = new Int16Array(samples); this.places = new Int32Array(places);
        this.playing = false; this.played = 0; this.low = Math.round(rate * QUEUE_LOW); this.high = Math.round(rate * QUEUE_HIGH); }
      fill(out) {
        const w = Atomics.load(this.places, 0);
        let r = Atomics.load(this.places, 1), size = (w - r) & MASK, i = 0;
        if (!this.playing && size >= this.low) this.playing = true;
        if (size > this.high) { r = (r + size - this.low) & MASK; size = this.low; }
        if (this.playing) {
          const n = Math.min(out.length, size);
          for (; i < n; ++i) { out[i] = this.samples[r] / 32768; r = (r + 1) & MASK; }
          this.played += n;
        }
        if (i < out.length) { out.fill(0, i); this.playing = false; }
        Atomics.store(this.places, 1, r);
        Atomics.store(this.places, 2, this.played | 0);
      }
    }`;
  const WORKLET_CODE = QUEUE_CODE + RING_CODE + `
    class SpeakerOutput extends AudioWorkletProcessor {
      constructor(options) {
        super();
        const shared = options.processorOptions;
        this.queue = shared ? new Ring(sampleRate, shared.samples, shared.places) : new Queue(sampleRate);
        this.port.onmessage = (e) => (e.data === 'played' ? this.port.postMessage(this.queue.played) : this.queue.push(e.data));
      }
      process(inputs, outputs) { this.queue.fill(outputs[0][0]); return true; }
    }
    registerProcessor('speaker-output', SpeakerOutput);`;

  let audio = null;   // AudioContext
  let gain = null;
  let sendSamples = null;
  let output = 'none'; // 'worklet', 'worklet ring' or 'script processor'
  let playedOut = null;  // resolves to the count of the game's samples played out so far
  let muted = localStorage.getItem('voidway-muted') === '1';

  // The page's side of the ring: what does not fit (the output has stalled)
  // is dropped, as the queue drops what it cannot hold.
  function ringWriter(samples, places) {
    return (chunk) => {
      const w = Atomics.load(places, 0), r = Atomics.load(places, 1);
      if (chunk.length > RING - 1 - ((w - r) & (RING - 1))) return;
      const first = Math.min(chunk.length, RING - w);
      samples.set(chunk.subarray(0, first), w);
      samples.set(chunk.subarray(first), 0);
      Atomics.store(places, 0, (w + chunk.length) & (RING - 1));
    };
  }
  const toFloat = (chunk) => {
    const f = new Float32Array(chunk.length);
    for (let i = 0; i < chunk.length; ++i) f[i] = chunk[i] / 32768;
    return f;
  };

  async function openAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      const options = { latencyHint: 'interactive' };
      if (params.has('rate')) options.sampleRate = Number(params.get('rate'));
      audio = new Context(options);
      gain = audio.createGain();
      gain.gain.value = muted ? 0 : volume / 100;
      gain.connect(audio.destination);
      if (audio.audioWorklet && window.AudioWorkletNode) {
        const url = URL.createObjectURL(new Blob([WORKLET_CODE], { type: 'text/javascript' }));
        await audio.audioWorklet.addModule(url);
        URL.revokeObjectURL(url);
        const ring = window.crossOriginIsolated && !params.has('no-ring')
          ? { samples: new SharedArrayBuffer(RING * 2), places: new SharedArrayBuffer(3 * 4) } : undefined;
        const node = new AudioWorkletNode(audio, 'speaker-output',
          { numberOfInputs: 0, outputChannelCount: [1], processorOptions: ring });
        node.connect(gain);
        if (ring) {
          const places = new Int32Array(ring.places);
          sendSamples = ringWriter(new Int16Array(ring.samples), places);
          output = 'worklet ring';
          playedOut = async () => Atomics.load(places, 2) >>> 0;
        } else {
          sendSamples = (chunk) => { const f = toFloat(chunk); node.port.postMessage(f, [f.buffer]); };
          output = 'worklet';
          playedOut = () => new Promise((ok) => {
            node.port.onmessage = (e) => ok(e.data);
            node.port.postMessage('played');
          });
        }
      } else {
        const queue = new (new Function(QUEUE_CODE + '; return Queue;')())(audio.sampleRate);
        const node = audio.createScriptProcessor(1024, 0, 1);
        node.onaudioprocess = (e) => queue.fill(e.outputBuffer.getChannelData(0));
        node.connect(gain);
        sendSamples = (chunk) => queue.push(toFloat(chunk));
        output = 'script processor';
        playedOut = async () => queue.played;
      }
      audio.resume();
    } catch (e) {
      console.warn('Voidway plays without sound:', e.message);
      audio = null;
      sendSamples = null;
      playedOut = null;
      output = 'none';
    }
  }

  const recorded = params.has('trace') ? [] : null; // the samples as made, for the tests

  // `samples` is a view of the game's memory, good until the game runs on.
  function audioPush(samples) {
    if (recorded) recorded.push(Int16Array.from(samples));
    if (sendSamples) sendSamples(samples);
  }

  function showMute() {
    muteButton.textContent = muted ? 'Sound on' : 'Mute';
    if (gain) gain.gain.value = muted ? 0 : volume / 100;
  }
  muteButton.addEventListener('click', () => {
    muted = !muted;
    localStorage.setItem('voidway-muted', muted ? '1' : '0');
    showMute();
    muteButton.blur();
    canvas.focus();
  });
  showMute();

  // ---- the hall of fame ----------------------------------------------------
  function syncSave(populate) {
    return new Promise((resolve, reject) => FS.syncfs(populate, (err) => (err ? reject(err) : resolve())));
  }

  function hallBytes() {
    try {
      return FS.readFile(SAVE_DIR + '/' + HALL_FILE);
    } catch (e) {
      return null;
    }
  }

  // Asks the compiled game (app/page_exports.h) about these bytes, which go
  // into its memory for the call; its answer is JSON.
  function askGame(name, bytes) {
    const at = Module._malloc(bytes.length || 1);
    try {
      Module.HEAPU8.set(bytes, at);
      return JSON.parse(Module.UTF8ToString(Module['_' + name](at, bytes.length)));
    } finally {
      Module._free(at);
    }
  }

  // The table the game keeps for the pack in play, if any, as the game names
  // it (docs/road-packs.md): the name it saves under, else the one older
  // versions gave it.
  function packHallName() {
    const answer = askGame('page_pack_hall_files', Uint8Array.from(pack.bytes, (c) => c.charCodeAt(0)));
    if (!answer.files) return null;
    const stored = FS.readdir(SAVE_DIR);
    return answer.files.find((name) => stored.includes(name)) || null;
  }

  // Whatever table is stored, whether the game has started, ended or not
  // been started yet.
  document.getElementById('hall-download').addEventListener('click', async (e) => {
    e.currentTarget.blur();
    canvas.focus();
    try {
      await openSave();
    } catch (err) {
      // nothing stored in this browser
    }
    const name = (pack && runtimeUp && packHallName()) || HALL_FILE;
    let bytes = null;
    try {
      bytes = FS.readFile(SAVE_DIR + '/' + name);
    } catch (err) {
      bytes = null;
    }
    if (!bytes) {
      status.textContent = 'No hall of fame saved yet.';
      return;
    }
    offerDownload(bytes, name);
  });

  function offerDownload(bytes, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }

  // A loaded file replaces the table; the game reads it as it starts, the way
  // it reads any hall file, so the page starts again with it.
  // The file buttons are buttons, reached with Tab like the others; each
  // opens its file chooser.
  for (const b of document.querySelectorAll('button[data-file]'))
    b.addEventListener('click', () => document.getElementById(b.dataset.file).click());

  document.getElementById('hall-upload').addEventListener('change', async (e) => {
    const input = e.currentTarget;
    const file = input.files && input.files[0];
    input.value = '';
    canvas.focus();
    if (!file) return;
    const shownName = file.name.replace(/[^\x20-\x7e]/g, '?').slice(0, 80);
    if (file.size !== HALL_BYTES) {
      status.textContent = `${shownName} is not a hall-of-fame file (it must be ${HALL_BYTES} bytes).`;
      return;
    }
    if (!runtimeUp) {
      status.textContent = 'The game is still loading: open the file again in a moment.';
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const loaded = askGame('page_hall_file', bytes);
    if (loaded.error) {
      status.textContent = `${shownName} is not a hall of fame this game wrote (${loaded.error}); nothing was changed.`;
      return;
    }
    try {
      if (!started) await openSave();
      // What it replaces is shown first, and kept: offered as a download
      // before the new table goes in.
      const old = hallBytes();
      const current = old ? askGame('page_hall_file', old) : null;
      if (current && !current.error && current.rows) {
        const question = `Replace the hall of fame in this browser, ${current.line}, ` +
          `with ${shownName}: ${loaded.line}?\n\nThe table it replaces is saved as a download first.`;
        if (!window.confirm(question)) {
          status.textContent = 'The hall of fame was left as it was.';
          return;
        }
        offerDownload(old, 'hiscores-replaced.zol');
      }
      FS.writeFile(SAVE_DIR + '/' + HALL_FILE, bytes);
      await syncSave(false);
      status.textContent = 'Hall of fame loaded; starting again.';
      location.reload();
    } catch (err) {
      status.textContent = 'Cannot keep the hall of fame in this browser: ' + err;
    }
  });

  // ---- road packs -------------------------------------------------------------
  // A pack opened from disk is kept for this tab and handed to the game as it
  // starts (--roads); the game reads it strictly and ends with its message on
  // any fault. Its bytes are kept as they are, one character each, and no
  // more than the game would read.
  const PACK_KEY = 'voidway-pack';
  const PACK_MAX_READ = voidwayFacts.packMaxBytes + 1;
  const packClear = document.getElementById('pack-clear');

  function storedPack() {
    try {
      const p = JSON.parse(sessionStorage.getItem(PACK_KEY) || 'null');
      return p && typeof p.name === 'string' && typeof p.bytes === 'string' ? p : null;
    } catch (e) {
      return null;
    }
  }

  const pack = storedPack();
  if (pack) {
    status.textContent = `Road pack: ${pack.name}`;
    packClear.hidden = false;
  }

  document.getElementById('pack-upload').addEventListener('change', async (e) => {
    const input = e.currentTarget;
    const file = input.files && input.files[0];
    input.value = '';
    canvas.focus();
    if (!file) return;
    // the file's name in a fixed safe form: it only names the file in messages
    const name = (file.name.replace(/[^A-Za-z0-9.-]+/g, '-').replace(/^[.-]+/, '') || 'roads.pack').slice(0, 60);
    // Larger than any pack: what the game needs to tell so is its size, not
    // a megabyte the browser's storage may not take.
    const tooLarge = file.size >= PACK_MAX_READ;
    let text = '';
    if (!tooLarge) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    }
    try {
      sessionStorage.setItem(PACK_KEY, JSON.stringify({ name, bytes: text, tooLarge }));
    } catch (err) {
      status.textContent = 'Cannot keep the road pack in this browser: ' + err;
      return;
    }
    status.textContent = 'Road pack opened; starting again.';
    location.reload();
  });

  packClear.addEventListener('click', () => {
    sessionStorage.removeItem(PACK_KEY);
    location.reload();
  });

  function packArguments() {
    if (!pack) return [];
    let bytes;
    if (pack.tooLarge) {
      // One byte more than a pack may hold: the game says it is too large.
      bytes = new Uint8Array(PACK_MAX_READ).fill(0x23);
    } else {
      bytes = new Uint8Array(pack.bytes.length);
      for (let i = 0; i < bytes.length; ++i) bytes[i] = pack.bytes.charCodeAt(i) & 0xff;
    }
    try { FS.mkdir('/packs'); } catch (e) { /* there already */ }
    FS.writeFile('/packs/' + pack.name, bytes);
    return ['--roads', '/packs/' + pack.name];
  }

  // A linked replay's pack (or null: the built-in roads) kept for this tab,
  // as an opened pack file is.
  function keepPack(name, bytes) {
    if (bytes === null) {
      sessionStorage.removeItem(PACK_KEY);
      return;
    }
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    sessionStorage.setItem(PACK_KEY, JSON.stringify({ name, bytes: text, tooLarge: bytes.length >= PACK_MAX_READ }));
  }

  const replays = window.VoidwayReplays({
    saveDir: SAVE_DIR, status, canvas, syncSave: () => syncSave(false), keepPack,
  });

  let saveOpen = null;
  function openSave() {
    if (!saveOpen) {
      saveOpen = (async () => {
        FS.mkdir(SAVE_DIR);
        FS.mount(IDBFS, {}, SAVE_DIR);
        try {
          await syncSave(true);
        } catch (err) {
          console.warn('Voidway: the hall of fame is not kept in this browser:', err);
        }
        FS.chdir(SAVE_DIR);
        // Other tabs' saves come in under the hall's lock (hall_lock.js).
        voidwayHallLock.attach(() => syncSave(true));
        replays.opened();
      })();
    }
    return saveOpen;
  }

  // ---- offline and updates ------------------------------------------------
  // The service worker (sw.js) keeps the page's files for visits without the
  // network. A newer build found on the server waits until the player loads
  // it from the start screen, or until no tab of this version is left.
  const update = document.getElementById('update');
  let workers = null;
  function offerUpdate() {
    if (!update.hidden) return;
    update.hidden = false;
    if (started) status.textContent = 'A new version is ready: it loads when the page is opened again.';
  }
  document.getElementById('update-load').addEventListener('click', (e) => {
    e.stopPropagation();
    if (!workers || !workers.waiting) return;
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
    workers.waiting.postMessage('take-over');
  });
  if ('serviceWorker' in navigator && (location.protocol === 'http:' || location.protocol === 'https:')) {
    navigator.serviceWorker.register('sw.js').then((registration) => {
      workers = registration;
      // A worker installed beside the one serving this page is a new build.
      const watch = (worker) => {
        if (!worker) return;
        const check = () => {
          if (worker.state === 'installed' && navigator.serviceWorker.controller) offerUpdate();
        };
        worker.addEventListener('statechange', check);
        check();
      };
      watch(registration.waiting);
      watch(registration.installing);
      registration.addEventListener('updatefound', () => watch(registration.installing));
    }).catch((e) => console.warn('Voidway keeps no offline copy:', e.message));
  }

  // ---- options -------------------------------------------------------------
  // The page's options in a dialog (the Options button, F1, a gamepad's Y):
  // what the window's options screen offers, kept in this browser's
  // storage. A run pauses while it is open, as when the page is hidden.
  const OPTIONS_KEY = 'voidway-options';
  const optionsDialog = document.getElementById('options');
  const optionsMessage = document.getElementById('o-message');
  let options = { mouse: 100, focusPause: true, scaling: 'sharp', pixels: '4:3', exact: false, pad: 'A', ghost: false,
    keys: {} };
  try { Object.assign(options, JSON.parse(localStorage.getItem(OPTIONS_KEY) || '{}')); } catch (e) { /* the defaults */ }
  if (typeof options.keys !== 'object' || options.keys === null) options.keys = {};
  const saveOptions = () => localStorage.setItem(OPTIONS_KEY, JSON.stringify(options));
  // The game's commands, the PC keys it knows them by, and their keys here.
  const COMMANDS = [
    ['left', 'ArrowLeft'], ['right', 'ArrowRight'], ['faster', 'ArrowUp'], ['slower', 'ArrowDown'],
    ['jump', 'Space'], ['pause', 'KeyP'], ['sound', 'KeyS'], ['joystick', 'KeyJ'], ['keyboard', 'KeyK'],
    ['mouse', 'KeyM'], ['demo', 'KeyD'], ['play', 'Enter'], ['quit', 'Escape'],
  ];
  const sameKey = (a, b) => a && b && a[0] === b[0] && !a[1] === !b[1];
  // The command a key of the page gives: its own binding, else the one its
  // PC key is by default.
  function boundCommand(code) {
    for (const [name] of COMMANDS) if (options.keys[name] === code) return name;
    return null;
  }
  function defaultCommand(code, label) {
    let sc = SCAN[code];
    if (label !== undefined && label.length === 1 && US_KEY[label.toLowerCase()]) sc = US_KEY[label.toLowerCase()];
    for (const [name, own] of COMMANDS) if (sameKey(SCAN[own], sc)) return name;
    return null;
  }
  // Who has the key already, were `command` to take it: refused by that
  // command's name, unless it has moved to a key of its own.
  function keyOwner(command, code, label) {
    const mapped = boundCommand(code);
    if (mapped) return mapped === command ? null : mapped;
    const owner = defaultCommand(code, label);
    if (!owner || owner === command || options.keys[owner]) return null;
    return owner;
  }
  const keysBody = document.querySelector('#o-keys tbody');
  let binding = null; // the command waiting for its key
  function showKeys() {
    keysBody.textContent = '';
    for (const [name, own] of COMMANDS) {
      const row = keysBody.insertRow();
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = name;
      row.append(th);
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = binding === name ? 'press a key…' : (options.keys[name] || own);
      button.setAttribute('aria-label', `${name}: ${button.textContent}, change`);
      button.addEventListener('click', () => {
        binding = name;
        optionsMessage.textContent = `Press a key for ${name}; Esc keeps it`;
        showKeys();
        keysBody.querySelector(`button[data-command="${name}"]`).focus();
      });
      button.dataset.command = name;
      row.insertCell().append(button);
    }
  }
  function bindKey(e) {
    e.preventDefault();
    e.stopPropagation();
    const name = binding;
    if (e.code === 'Escape') {
      binding = null;
      optionsMessage.textContent = '';
    } else if (/^F(1|7|8|9|10|11|12)$/.test(e.code) || e.code.startsWith('Alt') || e.code === 'Tab') {
      optionsMessage.textContent = `${e.code} is the page's, press another`;
      return;
    } else {
      const owner = keyOwner(name, e.code, e.key);
      if (owner) {
        optionsMessage.textContent = `${e.code} is ${owner}'s, press another`;
        return;
      }
      const own = COMMANDS.find(([n]) => n === name)[1];
      if (e.code === own) delete options.keys[name];
      else options.keys[name] = e.code;
      saveOptions();
      binding = null;
      optionsMessage.textContent = `${name} is on ${e.code}`;
    }
    showKeys();
    keysBody.querySelector(`button[data-command="${name}"]`).focus();
  }
  const control = (id) => document.getElementById(id);
  function showOptions() {
    control('o-volume').value = String(volume);
    control('o-music').checked = musicOn;
    control('o-palette').value = String(palette);
    control('o-mouse').value = String(options.mouse);
    control('o-focus').checked = options.focusPause;
    control('o-scaling').value = options.scaling;
    control('o-pixels').value = options.pixels;
    control('o-exact').checked = options.exact;
    control('o-pad').value = options.pad;
    control('o-ghost').checked = options.ghost;
    showKeys();
  }
  control('o-volume').addEventListener('input', (e) => setVolume(Number(e.target.value), false));
  control('o-music').addEventListener('change', (e) => {
    musicOn = e.target.checked;
    localStorage.setItem('voidway-music', musicOn ? 'on' : 'off');
  });
  control('o-palette').addEventListener('change', (e) => {
    palette = Number(e.target.value);
    localStorage.setItem('voidway-palette', String(palette));
  });
  const optionInputs = { 'o-mouse': ['mouse', Number], 'o-scaling': ['scaling', String], 'o-pixels': ['pixels', String],
    'o-pad': ['pad', String] };
  for (const [id, [field, kind]] of Object.entries(optionInputs))
    control(id).addEventListener('change', (e) => { options[field] = kind(e.target.value); saveOptions(); stageSize = null; });
  control('o-focus').addEventListener('change', (e) => { options.focusPause = e.target.checked; saveOptions(); });
  control('o-exact').addEventListener('change', (e) => { options.exact = e.target.checked; saveOptions(); });
  control('o-ghost').addEventListener('change', (e) => { options.ghost = e.target.checked; saveOptions(); });
  control('o-fullscreen').addEventListener('click', () => toggleFullscreen());
  control('o-close').addEventListener('click', () => optionsDialog.close());
  let optionsReturn = null;
  function openOptions() {
    if (optionsDialog.open) return;
    optionsReturn = document.activeElement;
    binding = null;
    optionsMessage.textContent = '';
    showOptions();
    optionsDialog.showModal();
  }
  optionsDialog.addEventListener('keydown', (e) => { if (binding) bindKey(e); }, { capture: true });
  optionsDialog.addEventListener('cancel', (e) => { if (binding) e.preventDefault(); });
  optionsDialog.addEventListener('close', () => {
    binding = null;
    if (optionsReturn && optionsReturn.focus) optionsReturn.focus();
  });
  document.getElementById('options-open').addEventListener('click', openOptions);
  // While the dialog is open a pad moves through it: the D-pad as Tab and
  // Shift+Tab, A presses, B (or Y) closes.
  let dialogPad = 0;
  function padInDialog(pad) {
    let held = 0;
    pad.buttons.forEach((b, i) => { if (b.pressed) held |= 1 << i; });
    const pressed = held & ~dialogPad;
    dialogPad = held;
    if (pressed & (1 << 3)) {
      if (optionsDialog.open) optionsDialog.close();
      else openOptions();
      return;
    }
    if (!optionsDialog.open || pressed === 0) return;
    const stops = Array.from(optionsDialog.querySelectorAll('button, input, select')).filter((el) => !el.disabled);
    const at = stops.indexOf(document.activeElement);
    if (pressed & ((1 << 13) | (1 << 15))) stops[(at + 1) % stops.length].focus();
    if (pressed & ((1 << 12) | (1 << 14))) stops[(at - 1 + stops.length) % stops.length].focus();
    if (pressed & 1) document.activeElement.click();
    if (pressed & 2) optionsDialog.close();
  }

  // ---- start -----------------------------------------------------------------
  // What the start screen asks for: a tap on a touch screen; elsewhere a
  // click or a key, and a pad's button plays too, silent until the first.
  const TOUCH = document.body.classList.contains('touch');
  const PLAY_PROMPT = TOUCH ? 'Tap to play' : 'Click or press a key to play';
  if (!TOUCH) document.getElementById('start-hint').hidden = false;
  const AGAIN_PROMPT = TOUCH ? 'Tap to play again' : 'Click or press a key to play again';
  let ready = false;
  let starting = false;
  let lastError = '';

  function gameArguments() {
    // The hall of fame in the browser's storage; no settings file (the page
    // keeps its own).
    const args = ['--no-settings', '--hall', SAVE_DIR + '/' + HALL_FILE, ...packArguments(), ...replays.arguments()];
    if (params.has('trace')) args.push('--trace', '/tmp/trace.txt');
    if (params.has('volume')) args.push('--volume', params.get('volume'));
    if (params.has('exact-keys')) args.push('--exact-keys');
    return args;
  }

  async function play(e) {
    if (!ready || starting) return;
    if (e) e.preventDefault();
    starting = true;
    await openAudio(); // inside the click or key press: browsers allow sound only then
    await openSave();
    start.hidden = true;
    started = true;
    canvas.focus();
    Module.callMain(gameArguments());
  }

  // A replay to verify plays at once, unseen and unheard: the headless
  // harness inside the page, which tells its verdict as --verify does.
  async function verify() {
    starting = true;
    await openSave();
    started = true;
    startText.textContent = 'Verifying the replay…';
    status.textContent = 'Verifying the replay…';
    // a frame for the text before the game takes the page's thread
    await new Promise((ok) => setTimeout(ok, 50));
    Module.callMain(gameArguments());
  }

  start.addEventListener('click', play);
  // A click, Enter, Space or a key of the game's starts the page; Tab,
  // Shift+Tab and the other keys that move about the page or are the
  // browser's never do.
  const startsGame = (e) => !optionsDialog.open && !pageControl(e.target) && !e.ctrlKey && !e.metaKey && !e.altKey &&
    !/^(Tab|ShiftLeft|ShiftRight|ControlLeft|ControlRight|AltLeft|AltRight|MetaLeft|MetaRight|CapsLock|F\d+|ContextMenu)$/.test(e.code) &&
    (e.code === 'Enter' || e.code === 'NumpadEnter' || e.code === 'Space' || SCAN[e.code] !== undefined);
  window.addEventListener('keydown', (e) => { if (!started && startsGame(e)) play(e); });
  // A pad's button starts the page too, without sound: a browser allows
  // sound only after a click or a key, so it starts at the first of them.
  function watchPadStart() {
    if (started || starting) return;
    if (ready && navigator.getGamepads) {
      for (const pad of navigator.getGamepads()) {
        if (pad && pad.buttons.some((b) => b.pressed)) {
          play(null);
          return;
        }
      }
    }
    requestAnimationFrame(watchPadStart);
  }
  window.addEventListener('gamepadconnected', () => requestAnimationFrame(watchPadStart));
  const wakeSound = () => { if (audio && audio.state === 'suspended') audio.resume(); };
  for (const type of ['keydown', 'pointerdown', 'touchstart'])
    window.addEventListener(type, wakeSound, { capture: true, passive: true });

  window.Module = {
    noInitialRun: true,
    print: (text) => {
      console.log(text);
      replays.printed(text);
    },
    printErr: (text) => {
      console.warn(text);
      if (text.startsWith('voidway: ')) lastError = text;
    },
    onRuntimeInitialized() {
      runtimeUp = true;
      if (fromFile) return;
      ready = true;
      startText.textContent = PLAY_PROMPT;
      // Keyboard players begin on the start screen, its focus ring shown.
      if (!TOUCH && document.activeElement === document.body) start.focus({ preventScroll: true });
      if (replays.verifying()) verify();
      // The kept replays are listed before the game starts.
      else openSave();
    },
    onExit(code) {
      started = false;
      const verdict = replays.verified(code, lastError);
      status.textContent = verdict
        || (code === 0 ? 'The game has ended.' : lastError || `The game has ended (code ${code}).`);
      start.hidden = false;
      startText.textContent = verdict ? `${verdict}\n\n${PLAY_PROMPT}` : `${AGAIN_PROMPT}`;
      if (verdict) startText.classList.add('fault');
      ready = false;
      // A pack the game refused: its message stands over the picture, where
      // it can be read at any size, and the next game has the built-in roads
      // rather than the same fault.
      const packFault = code !== 0 && pack;
      if (packFault) {
        startText.textContent = `${lastError || status.textContent}\n\n${TOUCH ? 'Tap' : 'Click or press a key'} to play the game's own roads`;
        startText.classList.add('fault');
      }
      const again = () => {
        if (packFault) sessionStorage.removeItem(PACK_KEY);
        location.reload();
      };
      start.addEventListener('click', again);
      window.addEventListener('keydown', (ev) => { if (startsGame(ev)) again(); });
    },
    page: {
      watchState: (state, text) => replays.watchState(state, text),
      replayKept: (path) => replays.replayKept(path),
      outputSize,
      present,
      place,
      takeInput(tick, until, room, oneEvent) {
        const out = [];
        while (pending.length && out.length < room && pending[0].at <= until) {
          const ev = pending[0].ev;
          if (typeof ev === 'number') {
            if (oneEvent) { pending.shift(); continue; } // typed characters only count in name entry
            out.push(ev);
          } else {
            if (out.length + ev.length > room) break;
            out.push(...ev);
          }
          pending.shift();
          if (oneEvent) break;
        }
        return out;
      },
      logKeys(tick, bytes) { keyLog.push([tick, ...bytes]); },
      setConsole(on) {
        consoleMode = on;
        nameEntry(on);
        if (!on && document.activeElement === typing) typing.blur();
      },
      gamepadAxis(axis) {
        const pad = padNow();
        if (!pad) return -32769;
        if (optionsDialog.open) return 0;
        let value = pad.axes.length > axis ? pad.axes[axis] : 0;
        const b = (i) => (pad.buttons.length > i && pad.buttons[i].pressed ? 1 : 0);
        const dpad = axis === 0 ? b(15) - b(14) : b(13) - b(12);
        if (dpad !== 0) value = dpad;
        return Math.max(-32768, Math.min(32767, Math.round(value * 32767)));
      },
      padState,
      comforts,
      ghostOn: () => options.ghost,
      notice,
      said,
      deviceChosen(device) { localStorage.setItem('voidway-device', String(device)); },
      savedDevice() { return Number(localStorage.getItem('voidway-device') || '0') || 0; },
      gamepadButtons() {
        const pad = padNow();
        if (!pad || optionsDialog.open) return 0;
        const b = (i) => (pad.buttons.length > i && pad.buttons[i].pressed ? 1 : 0);
        return options.pad === 'B' ? b(1) | (b(0) << 1) : b(0) | (b(1) << 1);
      },
      mouseSelect(on) {
        mouseSelected = on;
        if (!on && locked()) document.exitPointerLock();
      },
      mouseTake() {
        const m = [Math.round(mouseDx), Math.round(mouseDy), locked() ? mouseButtons : 0];
        mouseDx = 0;
        mouseDy = 0;
        return m;
      },
      audioRate() { return audio ? audio.sampleRate : 0; },
      audioPush,
    },
    // Each wake's lateness against its plan, in ms (page_sleep.js).
    wakeLateness: [],
    // For tests and measurements.
    voidway: {
      tick: () => Module._web_tick_count(),
      trace() {
        Module._web_flush_files();
        try { return FS.readFile('/tmp/trace.txt', { encoding: 'utf8' }); } catch (e) { return ''; }
      },
      keyLog: () => keyLog.slice(),
      // The 320x200 picture as drawn, with the tick it shows.
      picture: () => ({ tick: Module._web_tick_count(), rgba: Array.from(pictureCtx.getImageData(0, 0, 320, 200).data) }),
      presents: () => presents.slice(),
      wakeLateness: () => Module.wakeLateness.slice(),
      hall: () => { const b = hallBytes(); return b ? Array.from(b) : null; },
      audioRate: () => (audio ? audio.sampleRate : 0),
      // Which output plays the sound, and how many samples it has played.
      audioOutput: () => output,
      audioPlayed: () => (playedOut ? playedOut() : Promise.resolve(0)),
      // The output's own latency and that of the queue in front of it.
      audioLatencyMs: () => (audio ? [1000 * ((audio.baseLatency || 0) + (audio.outputLatency || 0)), 1000 * QUEUE_LOW] : null),
      // The count and SHA-256 of the 16-bit samples made so far.
      async sound() {
        let n = 0;
        for (const c of recorded) n += c.length;
        const all = new Int16Array(n);
        let at = 0;
        for (const c of recorded) { all.set(c, at); at += c.length; }
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', all.buffer));
        return { samples: n, sha256: Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('') };
      },
      started: () => started,
      // Whether this page came from the offline copy, and a newer one waits.
      offlineCopy: () => !!(navigator.serviceWorker && navigator.serviceWorker.controller),
      updateReady: () => !update.hidden,
      nameEntry: () => consoleMode,
      notice: () => (noticeBox.hidden ? '' : noticeBox.textContent),
    },
  };
})();
