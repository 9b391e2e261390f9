// The page's service worker: the page's files are kept in the browser by
// their content, so that after one visit the page starts without the
// network, and a newly served build replaces them whole.
//
// The build writes the list of files with the SHA-256 of each (FILES) and the
// build's name (BUILD, a digest of that list) into the copy of this file in
// the site; a build that changes any file changes this file too, which is how
// the browser learns of it. A new build's files are fetched past the HTTP
// cache and checked against their digests (a file from another build would
// mix two versions: the install fails and is tried again at the next visit);
// files whose digest did not change are taken from the old cache. The new
// worker waits until the page asks for it (its "Load the new version"
// button) or until no tab of the old version is left.
'use strict';

const FILES = {}; // path relative to the site: its SHA-256 in hex (filled in by the build)
const BUILD = ''; // filled in by the build
const CACHE = 'voidway-' + BUILD;
const DIGEST_HEADER = 'x-voidway-sha256';

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// A cached copy of `path` with this digest, from any of the page's caches.
async function cachedCopy(path, digest) {
  const url = new URL(path, self.registration.scope).href;
  for (const name of await caches.keys()) {
    if (!name.startsWith('voidway-')) continue;
    const hit = await (await caches.open(name)).match(url);
    if (hit && hit.headers.get(DIGEST_HEADER) === digest) return hit;
  }
  return null;
}

async function fetchChecked(path, digest) {
  const response = await fetch(new URL(path, self.registration.scope), { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  const body = await response.arrayBuffer();
  if ((await sha256(body)) !== digest) throw new Error(`${path}: not the file of this build`);
  const headers = new Headers(response.headers);
  headers.set(DIGEST_HEADER, digest);
  headers.delete('content-encoding');
  headers.delete('content-length');
  // From a server that does not isolate the page, the copy does: the page
  // may then share the sound's memory with the audio thread.
  headers.set('cross-origin-opener-policy', 'same-origin');
  headers.set('cross-origin-embedder-policy', 'require-corp');
  return new Response(body, { status: 200, headers });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const [path, digest] of Object.entries(FILES)) {
      const response = (await cachedCopy(path, digest)) || (await fetchChecked(path, digest));
      await cache.put(new URL(path, self.registration.scope).href, response);
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name.startsWith('voidway-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let path = url.pathname.slice(scope.pathname.length);
  if (path === '' || path.endsWith('/')) path += 'index.html';
  if (!(path in FILES)) return;
  event.respondWith((async () => {
    const hit = await (await caches.open(CACHE)).match(new URL(path, scope).href);
    return hit || fetch(request);
  })());
});
