// The page's replays: the game keeps one of every finished tour in the
// browser's storage (SAVE_DIR/replays, pruned by the game as in the window
// build); the page lists them with their date, name, score, road and roads,
// and watches, verifies, exports or removes one; watching (a kept one or a
// file) starts the game again with --watch, verifying with --verify.
'use strict';

window.VoidwayReplays = function (env) {
  const DIR = env.saveDir + '/replays';
  const WATCH_KEY = 'voidway-watch';
  const VERIFY_KEY = 'voidway-verify';
  const WATCH_FILE = '/watch.replay';
  const VERIFY_FILE = '/verify.replay';
  const MAX_BYTES = voidwayFacts.replayMaxBytes;
  const rows = document.getElementById('replay-rows');
  const back = document.getElementById('replay-back');
  const banner = document.getElementById('replay-banner');

  function stored(key) {
    try {
      const w = JSON.parse(sessionStorage.getItem(key) || 'null');
      return w && typeof w.name === 'string' && typeof w.text === 'string' ? w : null;
    } catch (e) {
      return null;
    }
  }
  const watched = stored(WATCH_KEY);
  const verifying = stored(VERIFY_KEY);
  back.hidden = !watched && !verifying;
  // What the game printed while verifying: its verdict.
  const printed = [];

  // The kept replays, the pack's in their folders (replays/PACK-STEM/),
  // newest first: the names begin with the time.
  function kept() {
    const out = [];
    const add = (folder, sub) => {
      let names = [];
      try { names = FS.readdir(folder); } catch (e) { return; }
      for (const n of names) {
        if (n === '.' || n === '..') continue;
        const path = folder + '/' + n;
        if (n.endsWith('.replay')) out.push({ name: n, path, sub });
        else if (!sub) {
          try { if (FS.isDir(FS.stat(path).mode)) add(path, n); } catch (e) { /* gone meanwhile */ }
        }
      }
    };
    add(DIR, '');
    return out.sort((a, b) => (a.name < b.name ? 1 : a.name > b.name ? -1 : 0));
  }

  // What a replay says of itself: its roads and the tour it claims.
  function details(entry) {
    const d = { date: '', name: '', score: '', road: '', roads: 'built-in' };
    const m = /^(\d{4})(\d{2})(\d{2})-(\d{2})(\d{2})\d{2}-(\d+)-/.exec(entry.name);
    if (m) {
      d.date = `${m[1]}-${m[2]}-${m[3]} ${m[4]}:${m[5]}`;
      d.score = m[6];
    }
    try {
      const text = FS.readFile(entry.path, { encoding: 'utf8' });
      const pack = /^roads pack [0-9a-f]{64} (.*)$/m.exec(text);
      if (pack) d.roads = pack[1];
      const ends = [...text.matchAll(/^\d+ claim tour_end (.*)$/gm)];
      if (ends.length) {
        const fields = {};
        for (const f of ends[ends.length - 1][1].matchAll(/(\w+)=("([^"]*)"|\S+)/g)) fields[f[1]] = f[3] ?? f[2];
        d.score = fields.score || d.score;
        d.road = fields.road || '';
        d.name = fields.name || '';
      }
    } catch (e) {
      d.roads = 'cannot be read';
    }
    return d;
  }

  function button(text, title, action) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    b.title = title;
    b.className = text.toLowerCase();
    b.addEventListener('click', action);
    return b;
  }

  function refresh() {
    const list = kept();
    if (list.length === 0) {
      const tr = document.createElement('tr');
      const td = document.createElement('td');
      td.colSpan = 6;
      td.textContent = 'No replays yet';
      tr.append(td);
      rows.replaceChildren(tr);
      return;
    }
    rows.replaceChildren(...list.map((entry) => {
      const d = details(entry);
      const tr = document.createElement('tr');
      tr.dataset.name = entry.name;
      for (const [text, cls] of [[d.date], [d.name || '-'], [d.score, 'n'], [d.road, 'n'], [d.roads]]) {
        const td = document.createElement('td');
        td.textContent = text;
        if (cls) td.className = cls;
        tr.append(td);
      }
      const td = document.createElement('td');
      const text = () => FS.readFile(entry.path, { encoding: 'utf8' });
      td.append(
        button('Watch', 'Watch it; the game starts again with it', () => startWith(WATCH_KEY, entry.name, text())),
        button('Verify', 'Play it again unseen and check the score it claims', () => startWith(VERIFY_KEY, entry.name, text())),
        button('Export', 'Save it to a file', () => exportFile(entry)),
        button('Delete', 'Remove it from this browser', () => remove(entry)));
      tr.append(td);
      return tr;
    }));
  }

  // Watching or verifying: the page starts again with the replay.
  function startWith(key, name, text) {
    try {
      sessionStorage.removeItem(WATCH_KEY);
      sessionStorage.removeItem(VERIFY_KEY);
      sessionStorage.setItem(key, JSON.stringify({ name, text }));
    } catch (err) {
      env.status.textContent = 'Cannot open the replay in this browser: ' + err;
      return;
    }
    location.reload();
  }

  function exportFile(entry) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([FS.readFile(entry.path)], { type: 'text/plain' }));
    a.download = entry.name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
    env.canvas.focus();
  }

  async function remove(entry) {
    if (!window.confirm(`Remove the replay ${entry.name} from this browser?`)) return;
    try {
      FS.unlink(entry.path);
    } catch (err) {
      env.status.textContent = `Cannot remove ${entry.name}: ${err}`;
      return;
    }
    refresh();
    env.status.textContent = 'Replay removed: ' + entry.name;
    try {
      await env.syncSave();
    } catch (err) {
      console.warn('Voidway: the removal is not kept in this browser:', err);
    }
  }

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
    startWith(WATCH_KEY, file.name.replace(/[^A-Za-z0-9._-]+/g, '_').slice(0, 80), await file.text());
  });

  back.addEventListener('click', () => {
    sessionStorage.removeItem(WATCH_KEY);
    sessionStorage.removeItem(VERIFY_KEY);
    location.reload();
  });

  if (watched) {
    banner.hidden = false;
    banner.textContent = `REPLAY ${watched.name}`;
  } else if (verifying) {
    banner.hidden = false;
    banner.textContent = `VERIFYING ${verifying.name}`;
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
      sessionStorage.removeItem(VERIFY_KEY);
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
    // Watching: the replay to --watch; verifying: to --verify; playing:
    // where the tours are kept.
    arguments() {
      if (verifying) {
        FS.writeFile(VERIFY_FILE, verifying.text);
        return ['--verify', VERIFY_FILE];
      }
      if (!watched) return ['--replays', DIR];
      FS.writeFile(WATCH_FILE, watched.text);
      // Watched, a tour races the ghost of the best kept runs.
      return ['--watch', WATCH_FILE, '--replays', DIR];
    },
    // A replay to verify: the game starts at once, unseen and unheard.
    verifying: () => verifying !== null,
    printed(text) { if (verifying) printed.push(text); },
    // The game's verdict once it has ended (null when it was not verifying);
    // the next start plays again.
    verified(code, lastError) {
      if (!verifying) return null;
      sessionStorage.removeItem(VERIFY_KEY);
      const said = (printed.length ? printed.join(' ') : lastError || `exit code ${code}`).replace(VERIFY_FILE + ': ', '');
      const verdict = code === 0 ? `Verified ${verifying.name}: ${said}`
        : code === 1 ? `Not as claimed, ${verifying.name}: ${said}`
          : `Cannot verify ${verifying.name}: ${said.replace(/^voidway: /, '')}`;
      banner.textContent = code === 0 ? 'VERIFIED' : code === 1 ? 'NOT AS CLAIMED' : 'NOT VERIFIED';
      return verdict;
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
