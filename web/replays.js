// The page's replays: the game keeps one of every finished tour in the
// browser's storage (SAVE_DIR/replays, pruned by the game as in the window
// build); the page lists them, downloads one, or opens one (kept or from a
// file) to watch, starting the game again with --watch.
'use strict';

window.VoidwayReplays = function (env) {
  const DIR = env.saveDir + '/replays';
  const WATCH_KEY = 'voidway-watch';
  const WATCH_FILE = '/watch.replay';
  const MAX_BYTES = 32 << 20;
  const list = document.getElementById('replay-list');
  const download = document.getElementById('replay-download');
  const watch = document.getElementById('replay-watch');
  const back = document.getElementById('replay-back');
  const banner = document.getElementById('replay-banner');

  function watching() {
    try {
      const w = JSON.parse(sessionStorage.getItem(WATCH_KEY) || 'null');
      return w && typeof w.name === 'string' && typeof w.text === 'string' ? w : null;
    } catch (e) {
      return null;
    }
  }
  const watched = watching();
  back.hidden = !watched;

  function names() {
    try {
      return FS.readdir(DIR).filter((n) => n.endsWith('.replay')).sort().reverse();
    } catch (e) {
      return [];
    }
  }

  function refresh() {
    const kept = names();
    list.replaceChildren(...kept.map((n) => new Option(n, n)));
    list.disabled = download.disabled = watch.disabled = kept.length === 0;
    if (kept.length === 0) list.append(new Option('No replays yet', ''));
  }

  function watchText(name, text) {
    try {
      sessionStorage.setItem(WATCH_KEY, JSON.stringify({ name, text }));
    } catch (err) {
      env.status.textContent = 'Cannot open the replay in this browser: ' + err;
      return;
    }
    location.reload();
  }

  download.addEventListener('click', () => {
    const name = list.value;
    if (!name) return;
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([FS.readFile(DIR + '/' + name)], { type: 'text/plain' }));
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
    env.canvas.focus();
  });

  watch.addEventListener('click', () => {
    const name = list.value;
    if (name) watchText(name, FS.readFile(DIR + '/' + name, { encoding: 'utf8' }));
  });

  document.getElementById('replay-upload').addEventListener('change', async (e) => {
    const input = e.currentTarget;
    const file = input.files && input.files[0];
    input.value = '';
    if (!file) return;
    if (file.size > MAX_BYTES) {
      env.status.textContent = `${file.name} is too large for a replay.`;
      return;
    }
    // The game reads it strictly and says what is wrong with it.
    watchText(file.name.replace(/[^A-Za-z0-9._-]+/g, '_').slice(0, 80), await file.text());
  });

  back.addEventListener('click', () => {
    sessionStorage.removeItem(WATCH_KEY);
    location.reload();
  });

  if (watched) {
    banner.hidden = false;
    banner.textContent = `REPLAY ${watched.name}`;
  }

  // A link from a board of verified tours: ?replay=ADDRESS, with &pack=ADDRESS
  // for a tour flown on a road pack. Both are fetched and kept for this tab,
  // and the page starts again without them in its address, watching.
  const params = new URLSearchParams(location.search);
  const linked = params.get('replay');
  async function fetchBytes(address) {
    const at = new URL(address, location.href);
    if (at.protocol !== 'https:' && at.protocol !== 'http:') throw new Error(`${address} is not a web address`);
    const response = await fetch(at);
    if (!response.ok) throw new Error(`${at.href}: ${response.status} ${response.statusText}`);
    const bytes = new Uint8Array(await response.arrayBuffer());
    if (bytes.length > MAX_BYTES) throw new Error(`${at.href} is too large`);
    return { at, bytes };
  }
  async function openLinked() {
    banner.hidden = false;
    banner.textContent = 'Fetching the replay…';
    try {
      const replay = await fetchBytes(linked);
      const packAddress = params.get('pack');
      const pack = packAddress ? await fetchBytes(packAddress) : null;
      const fileName = (u) => decodeURIComponent(u.pathname.slice(u.pathname.lastIndexOf('/') + 1));
      const safe = (n, fallback) => (n.replace(/[^A-Za-z0-9._-]+/g, '_').slice(0, 80) || fallback);
      env.keepPack(pack ? safe(fileName(pack.at), 'roads.pack') : '', pack ? pack.bytes : null);
      sessionStorage.setItem(WATCH_KEY, JSON.stringify({
        name: safe(fileName(replay.at), 'linked.replay'), text: new TextDecoder().decode(replay.bytes),
      }));
      params.delete('replay');
      params.delete('pack');
      const rest = params.toString();
      location.replace(location.pathname + (rest ? '?' + rest : '') + location.hash);
    } catch (err) {
      banner.textContent = `Cannot open the linked replay: ${err.message || err}`;
    }
  }
  if (linked) openLinked();

  return {
    // Watching: the replay to --watch; playing: where the tours are kept.
    arguments() {
      if (!watched) return ['--replays', DIR];
      FS.writeFile(WATCH_FILE, watched.text);
      return ['--watch', WATCH_FILE];
    },
    // The storage is open: the kept replays can be listed.
    opened: refresh,
    // The watching's state (1: under way, 2: over) and the line the game
    // draws over the picture ("REPLAY X8", "REPLAY PAUSED").
    watchState(state, text) {
      if (state === 2) banner.textContent = 'REPLAY OVER - Play again to play';
      else banner.textContent = `${text} - ${watched.name}`;
    },
    async replayKept(path) {
      refresh();
      env.status.textContent = 'Replay kept: ' + path.slice(path.lastIndexOf('/') + 1);
      try {
        await env.syncSave();
      } catch (err) {
        console.warn('Voidway: the replay is not kept in this browser:', err);
      }
    },
  };
};
