// Writes the site's service worker: web/sw.js with the list of the site's
// files and the SHA-256 of each, and the build's name, a digest of that list.
// usage: node web/make_sw.mjs TEMPLATE SITE_DIR
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';

const [template, site] = process.argv.slice(2);
if (!template || !site) {
  console.error('usage: node web/make_sw.mjs TEMPLATE SITE_DIR');
  process.exit(2);
}

function files(dir) {
  const out = [];
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) out.push(...files(path));
    else out.push(path);
  }
  return out;
}

const digests = {};
for (const path of files(site)) {
  const rel = relative(site, path).split(sep).join('/');
  // Not itself, nor the compressed copies the server sends in a file's place.
  if (rel === 'sw.js' || rel.endsWith('.br') || rel.endsWith('.gz')) continue;
  digests[rel] = createHash('sha256').update(readFileSync(path)).digest('hex');
}
const list = JSON.stringify(digests, null, 2);
const build = createHash('sha256').update(list).digest('hex').slice(0, 16);
const text = readFileSync(template, 'utf8');
const filled = text
  .replace(/^const FILES = \{\};.*$/m, `const FILES = ${list};`)
  .replace(/^const BUILD = '';.*$/m, `const BUILD = '${build}';`);
if (filled === text || !filled.includes(build)) {
  console.error('make_sw: the template has no FILES or BUILD line');
  process.exit(1);
}
writeFileSync(join(site, 'sw.js'), filled);
