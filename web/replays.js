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
