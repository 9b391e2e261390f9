// A small static server for the built page, on this machine only.
// usage: node web/serve.mjs [--port N] [DIR]   (or DIR PORT; N 0: any free port)
//
// Every file is opened, sent and closed within its request: a client that
// goes away, a read that fails or a descriptor limit reached ends that one
// request, never the server. Files are sent as the precompressed copies the
// build made beside them (FILE.br, FILE.gz) when the client takes them, with
// an ETag and Last-Modified, so a repeated request is answered 304. Pages are
// served cross-origin isolated.
import { promises as fsp } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
};
// Best first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// Which of the encodings the client accepts ("br;q=0" refuses one).
function accepted(header) {
  const ok = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (q && Number(q.slice(2)) === 0) continue;
    ok.add(name);
  }
  return ok;
}

async function openFile(path) {
  const handle = await fsp.open(path, 'r');
  try {
    const st = await handle.stat();
    return { handle, st };
  } catch (err) {
    await handle.close();
    throw err;
  }
}

function fail(res, code, headers = {}) {
  if (res.headersSent) {
    res.destroy();
    return;
  }
  res.writeHead(code, { 'Content-Length': 0, ...headers }).end();
}

async function answer(base, req, res) {
  // The path as the client sent it, before the query, still encoded.
  const sent = String(req.url).split(/[?#]/)[0];
  if (!sent.startsWith('/')) {
    fail(res, 400);
    return;
  }
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
  } catch {
    fail(res, 400);
    return;
  }
  if (path.includes('\0')) {
    fail(res, 400);
    return;
  }
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    fail(res, 405, { Allow: 'GET, HEAD' });
    return;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = resolve(join(base, path));
  // Only files inside the site, never a path that climbs out of it.
  if (file !== base && !file.startsWith(base + sep)) {
    fail(res, 403);
    return;
  }
  let st;
  try {
    st = await fsp.stat(file);
  } catch (err) {
    fail(res, err.code === 'EMFILE' || err.code === 'ENFILE' ? 503 : 404, { 'Retry-After': 1 });
    return;
  }
  if (st.isDirectory()) {
    // A folder named without its slash: its page is one step away, at the
    // request's own path (as sent, so an encoded slash stays one) on this
    // server: one leading '/', never "//host" nor "/\\host".
    fail(res, 301, { Location: '/' + sent.replace(/^[/\\]+/, '') + '/' });
    return;
  }
  if (!st.isFile()) {
    fail(res, 404);
    return;
  }

  // The precompressed copy the client takes, if the build made one as new
  // as the file.
  const takes = accepted(req.headers['accept-encoding']);
  let opened = null;
  let encoding = null;
  for (const [name, suffix] of ENCODINGS) {
    if (!takes.has(name)) continue;
    try {
      const copy = await openFile(file + suffix);
      if (copy.st.isFile() && Math.floor(copy.st.mtimeMs) >= Math.floor(st.mtimeMs)) {
        opened = copy;
        encoding = name;
        break;
      }
      await copy.handle.close();
    } catch {
      // none of that kind
    }
  }
  try {
    if (!opened) opened = await openFile(file);
  } catch (err) {
    fail(res, err.code === 'EMFILE' || err.code === 'ENFILE' ? 503 : 404, { 'Retry-After': 1 });
    return;
  }
  const { handle } = opened;
  const tag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
  const modified = new Date(Math.floor(st.mtimeMs / 1000) * 1000).toUTCString();
  const headers = {
    'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: tag,
    'Last-Modified': modified,
    Vary: 'Accept-Encoding',
    // Isolated, the page may share the sound's memory with the audio thread.
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  const match = req.headers['if-none-match'];
  const since = Date.parse(req.headers['if-modified-since'] || '');
  // "*" matches any copy of a file that is there.
  const fresh = match !== undefined
    ? match.split(',').some((t) => t.trim() === '*' || t.trim().replace(/^W\//, '') === tag)
    : !Number.isNaN(since) && Math.floor(st.mtimeMs / 1000) * 1000 <= since;
  if (fresh) {
    await handle.close();
    res.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = opened.st.size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') {
    await handle.close();
    res.end();
    return;
  }
  // The stream closes the file when it ends, fails, or the client goes away.
  pipeline(handle.createReadStream({ autoClose: true }), res, () => {
    handle.close().catch(() => {});
  });
}

export function serve(dir, listenPort) {
  const base = resolve(dir);
  const server = createServer((req, res) => {
    answer(base, req, res).catch(() => fail(res, 500));
  });
  // A client that speaks nonsense or goes away mid-request ends only itself.
  server.on('clientError', (err, socket) => socket.destroy());
  return new Promise((ok, failed) => {
    server.once('error', failed);
    server.listen(listenPort, '127.0.0.1', () => {
      server.off('error', failed);
      // At the descriptor limit the system refuses new connections for a
      // while; the server keeps the ones it has and goes on.
      server.on('error', (err) => console.error(`serve: ${err.message}`));
      ok(server);
    });
  });
}

// The port: a whole number from 0 to 65535, nothing else.
export function parsePort(text) {
  if (text === undefined) return 8080;
  if (!/^[0-9]{1,5}$/.test(text) || Number(text) > 65535) return null;
  return Number(text);
}

const USAGE = `usage: node web/serve.mjs [--port N] [DIR]
Serves the built page in DIR (default: the current folder; ./web.sh builds it
into build-web/site) on 127.0.0.1 only, port N (default 8080; 0: any free
one). node web/serve.mjs DIR PORT works too. Ctrl+C stops it.
`;

// The command line: { help } or { dir, port }, or { error } in one line.
export function parseArgs(args) {
  const words = [];
  let port;
  for (let i = 0; i < args.length; ++i) {
    const a = args[i];
    if (a === '--help' || a === '-h') return { help: true };
    if (a === '--port' || a.startsWith('--port=')) {
      const value = a === '--port' ? args[++i] : a.slice('--port='.length);
      if (value === undefined) return { error: '--port needs a number' };
      port = value;
    } else if (a.startsWith('-') && !/^-[0-9]/.test(a)) {
      return { error: `unknown option '${a}' (see --help)` };
    } else {
      words.push(a);
    }
  }
  if (words.length > 2 || (words.length === 2 && port !== undefined))
    return { error: `too many arguments: ${words.join(' ')} (see --help)` };
  if (words.length === 2) port = words[1];
  const number = parsePort(port);
  if (number === null) return { error: `the port must be a number from 0 to 65535, not '${port}'` };
  return { dir: resolve(words[0] || '.'), port: number };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = parseArgs(process.argv.slice(2));
  if (args.help) {
    process.stdout.write(USAGE);
    process.exit(0);
  }
  if (args.error) {
    console.error(`serve: ${args.error}`);
    process.exit(1);
  }
  const { dir: root, port } = args;
  const folder = await fsp.stat(root).then((st) => st.isDirectory(), () => false);
  if (!folder) {
    console.error(`serve: ${root} is not a folder (./web.sh --no-serve builds the page into build-web/site)`);
    process.exit(1);
  }
  try {
    const server = await serve(root, port);
    console.log(`Voidway is served at http://127.0.0.1:${server.address().port}/  (Ctrl+C stops it)`);
  } catch (err) {
    const why = err.code === 'EADDRINUSE' ? `port ${port} is in use (try --port 0 for any free one)` : err.message;
    console.error(`serve: cannot listen on 127.0.0.1:${port}: ${why}`);
    process.exit(1);
  }
}
