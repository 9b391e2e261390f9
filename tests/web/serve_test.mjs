// The page server under clients that go away, at its descriptor limit, on a
// port in use or a bad one, and with precompressed files and validators.
// usage: node tests/web/serve_test.mjs      (needs only Node)
import { spawn, spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const serveScript = join(root, 'web', 'serve.mjs');
let failed = 0;
function check(ok, what) {
  if (!ok) {
    failed += 1;
    console.log(`FAIL: ${what}`);
  }
}

// A site: a large file that does not compress, a text file that does (with
// its copies made as the build makes them), a folder with its own page.
const site = mkdtempSync(join(tmpdir(), 'voidway_serve_'));
const big = randomBytes(4 << 20);
writeFileSync(join(site, 'voidway.wasm'), big);
const text = 'The player flies a ship along roads of coloured slabs. '.repeat(400);
writeFileSync(join(site, 'page.js'), text);
writeFileSync(join(site, 'index.html'), '<!doctype html><title>Voidway</title>');
mkdirSync(join(site, 'sub'));
writeFileSync(join(site, 'sub', 'index.html'), 'sub');
spawnSync(process.execPath, [join(root, 'web', 'precompress.mjs'), site], { stdio: 'inherit' });
check(readdirSync(site).includes('page.js.br') && readdirSync(site).includes('page.js.gz'), 'the build step made no copies');
check(!readdirSync(site).includes('voidway.wasm.gz'), 'a copy no smaller than its file was kept');

// The server in a process of its own, with `limit` descriptors at most.
function startServer(limit, port = '0') {
  const child = spawn('bash', ['-c', `ulimit -n ${limit} && exec "$0" "$1" "$2" "$3"`, process.execPath, serveScript,
    site, port], { stdio: ['ignore', 'pipe', 'pipe'] });
  let err = '';
  child.stderr.on('data', (d) => { err += d; });
  return new Promise((ok, no) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/127\.0\.0\.1:(\d+)\//);
      if (m) ok({ child, port: Number(m[1]), err: () => err });
    });
    child.on('exit', (code) => no(new Error(`server ended with ${code}: ${err}`)));
  });
}

function get(port, path, headers = {}) {
  return new Promise((ok, no) => {
    const req = request({ host: '127.0.0.1', port, path, headers, agent: false, timeout: 5000 }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
      res.on('error', no);
    });
    req.on('error', no);
    req.on('timeout', () => req.destroy(new Error('no answer within 5 s')));
    req.end();
  });
}

// A download the client gives up after its first bytes, as curl
// --max-filesize does.
function cancelled(port) {
  return new Promise((ok) => {
    // Refused for a while at the limit: the client gives up after a second.
    const req = request({ host: '127.0.0.1', port, path: '/voidway.wasm', agent: false, timeout: 1000 }, (res) => {
      res.once('data', () => {
        req.destroy();
        ok();
      });
      // Refused at the limit: 503 and an empty body.
      res.on('end', () => ok());
      res.on('error', () => ok());
    });
    req.on('error', () => ok());
    req.on('timeout', () => {
      req.destroy();
      ok();
    });
    req.end();
  });
}

const openFiles = (pid) => readdirSync(`/proc/${pid}/fd`).length;
const settle = () => new Promise((ok) => setTimeout(ok, 300));

// 300 cancelled downloads leave the server's descriptors where they were.
{
  const s = await startServer(1024);
  await get(s.port, '/index.html');
  await settle();
  const before = openFiles(s.child.pid);
  for (let round = 0; round < 30; ++round) await Promise.all(Array.from({ length: 10 }, () => cancelled(s.port)));
  await settle();
  const after = openFiles(s.child.pid);
  check(after <= before + 1, `300 cancelled downloads: ${before} descriptors before, ${after} after`);
  const r = await get(s.port, '/voidway.wasm');
  check(r.status === 200 && r.body.equals(big), 'the whole file after the cancelled downloads');
  // --help, --port, and what is not a command line: one line, exit code 1.
  const help = spawnSync(process.execPath, [serveScript, '--help'], { encoding: 'utf8', timeout: 10000 });
  check(help.status === 0 && help.stdout.startsWith('usage: node web/serve.mjs [--port N] [DIR]'),
        `--help: exit ${help.status}, ${JSON.stringify(help.stdout)}`);
  for (const args of [['--port', String(s.port), site], ['--frob'], ['--port'], [site, '1', '2'], ['/nonexistent']]) {
    const r = spawnSync(process.execPath, [serveScript, ...args], { encoding: 'utf8', timeout: 10000 });
    const lines = r.stderr.trim().split('\n');
    check(r.status === 1 && lines.length === 1 && lines[0].startsWith('serve: '),
          `${args.join(' ')}: exit ${r.status}, ${JSON.stringify(r.stderr)}`);
  }
  check(/port \d+ is in use/.test(spawnSync(process.execPath, [serveScript, '--port', String(s.port), site],
                                            { encoding: 'utf8', timeout: 10000 }).stderr),
        '--port names the port it was given');
  s.child.kill();
}

// At a limit of 80 descriptors, 100 cancelled downloads at once: still serving.
{
  const s = await startServer(80);
  await Promise.all(Array.from({ length: 100 }, () => cancelled(s.port)));
  await settle();
  let r = null;
  for (let tries = 0; tries < 20 && !(r && r.status === 200); ++tries) {
    r = await get(s.port, '/voidway.wasm').catch(() => null);
    if (!r || r.status !== 200) await settle();
  }
  check(r && r.status === 200 && r.body.equals(big), 'not serving after 100 cancelled downloads at 80 descriptors');
  check(s.child.exitCode === null, `the server ended at its descriptor limit: ${s.err()}`);
  // --help, --port, and what is not a command line: one line, exit code 1.
  const help = spawnSync(process.execPath, [serveScript, '--help'], { encoding: 'utf8', timeout: 10000 });
  check(help.status === 0 && help.stdout.startsWith('usage: node web/serve.mjs [--port N] [DIR]'),
        `--help: exit ${help.status}, ${JSON.stringify(help.stdout)}`);
  for (const args of [['--port', String(s.port), site], ['--frob'], ['--port'], [site, '1', '2'], ['/nonexistent']]) {
    const r = spawnSync(process.execPath, [serveScript, ...args], { encoding: 'utf8', timeout: 10000 });
    const lines = r.stderr.trim().split('\n');
    check(r.status === 1 && lines.length === 1 && lines[0].startsWith('serve: '),
          `${args.join(' ')}: exit ${r.status}, ${JSON.stringify(r.stderr)}`);
  }
  check(/port \d+ is in use/.test(spawnSync(process.execPath, [serveScript, '--port', String(s.port), site],
                                            { encoding: 'utf8', timeout: 10000 }).stderr),
        '--port names the port it was given');
  s.child.kill();
}

// Compression, validators, folders.
{
  const s = await startServer(1024);
  const plain = await get(s.port, '/page.js');
  check(plain.status === 200 && plain.headers['content-encoding'] === undefined && plain.body.toString() === text,
        'plain page.js');
  const br = await get(s.port, '/page.js', { 'Accept-Encoding': 'gzip, deflate, br' });
  check(br.headers['content-encoding'] === 'br' && brotliDecompressSync(br.body).toString() === text, 'page.js as br');
  check(br.body.length < text.length / 5, `br is ${br.body.length} bytes of ${text.length}`);
  const gz = await get(s.port, '/page.js', { 'Accept-Encoding': 'gzip, br;q=0' });
  check(gz.headers['content-encoding'] === 'gzip' && gunzipSync(gz.body).toString() === text, 'page.js as gzip');
  check(br.headers.vary === 'Accept-Encoding', 'no Vary: Accept-Encoding');
  check(br.headers.etag && br.headers.etag !== plain.headers.etag, 'the ETag does not tell the encodings apart');

  const again = await get(s.port, '/page.js', { 'Accept-Encoding': 'br', 'If-None-Match': br.headers.etag });
  check(again.status === 304 && again.body.length === 0, `a repeat with its ETag: ${again.status}`);
  const since = await get(s.port, '/page.js', { 'If-Modified-Since': plain.headers['last-modified'] });
  check(since.status === 304, `a repeat with Last-Modified: ${since.status}`);
  const changed = await get(s.port, '/page.js', { 'If-None-Match': '"other"' });
  check(changed.status === 200, 'another ETag is not fresh');
  const any = await get(s.port, '/page.js', { 'If-None-Match': '*' });
  check(any.status === 304, `If-None-Match: * of a file that is there: ${any.status}`);

  const folder = await get(s.port, '/sub');
  check(folder.status === 301 && folder.headers.location === '/sub/', `a folder without its slash: ${folder.status}`);
  // A redirect never leaves the server: encoded slashes stay encoded, and
  // leading slashes are one.
  for (const [asked, location] of [['/%2fevil.example%2f..%2fsub', '/%2fevil.example%2f..%2fsub/'],
    ['//evil.example/../sub', null], ['/%5cevil.example%2f..%2fsub', '/%5cevil.example%2f..%2fsub/']]) {
    const r = await get(s.port, asked);
    const to = r.headers.location;
    check(r.status !== 301 || (to.startsWith('/') && !to.startsWith('//') && !to.startsWith('/\\') &&
                              (location === null || to === location)),
          `${asked} is sent to ${r.status} ${to}`);
  }
  check((await get(s.port, '/sub/')).body.toString() === 'sub', 'the folder with its slash');
  check((await get(s.port, '/nothing')).status === 404, 'a missing file');
  check((await get(s.port, '/..%2f..%2f..%2fetc/passwd')).status === 403, 'a path out of the site');

  // The port in use, and ports that are not ports: one line, exit code 1.
  for (const port of [String(s.port), 'abc', '99999', '-1', '8080x']) {
    const r = spawnSync(process.execPath, [serveScript, site, port], { encoding: 'utf8', timeout: 10000 });
    const lines = r.stderr.trim().split('\n');
    check(r.status === 1 && lines.length === 1 && lines[0].startsWith('serve: '),
          `port ${port}: exit ${r.status}, ${JSON.stringify(r.stderr)}`);
  }
  // --help, --port, and what is not a command line: one line, exit code 1.
  const help = spawnSync(process.execPath, [serveScript, '--help'], { encoding: 'utf8', timeout: 10000 });
  check(help.status === 0 && help.stdout.startsWith('usage: node web/serve.mjs [--port N] [DIR]'),
        `--help: exit ${help.status}, ${JSON.stringify(help.stdout)}`);
  for (const args of [['--port', String(s.port), site], ['--frob'], ['--port'], [site, '1', '2'], ['/nonexistent']]) {
    const r = spawnSync(process.execPath, [serveScript, ...args], { encoding: 'utf8', timeout: 10000 });
    const lines = r.stderr.trim().split('\n');
    check(r.status === 1 && lines.length === 1 && lines[0].startsWith('serve: '),
          `${args.join(' ')}: exit ${r.status}, ${JSON.stringify(r.stderr)}`);
  }
  check(/port \d+ is in use/.test(spawnSync(process.execPath, [serveScript, '--port', String(s.port), site],
                                            { encoding: 'utf8', timeout: 10000 }).stderr),
        '--port names the port it was given');
  s.child.kill();
}

rmSync(site, { recursive: true, force: true });
console.log(failed === 0 ? 'ok: the page server' : `${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
