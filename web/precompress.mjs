// Build step: beside every text file and the WebAssembly of the built page,
// its Brotli (FILE.br) and gzip (FILE.gz) copies, which web/serve.mjs sends
// to clients that take them. A copy is written only when it is smaller.
// usage: node web/precompress.mjs SITE_DIR
import { readdirSync, readFileSync, rmSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const KINDS = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.json', '.svg', '.webmanifest']);
const dir = process.argv[2];
for (const name of readdirSync(dir)) {
  const file = join(dir, name);
  if (!KINDS.has(extname(name)) || !statSync(file).isFile()) continue;
  const bytes = readFileSync(file);
  const copies = [
    ['.br', brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } })],
    ['.gz', gzipSync(bytes, { level: 9 })],
  ];
  const st = statSync(file);
  for (const [suffix, packed] of copies) {
    if (packed.length >= bytes.length) {
      rmSync(file + suffix, { force: true });
      continue;
    }
    writeFileSync(file + suffix, packed);
    // As new as the file it stands for: the server takes no older copy.
    utimesSync(file + suffix, st.atimeMs / 1000, st.mtimeMs / 1000);
  }
}
