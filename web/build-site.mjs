// Puts the page together: the game's module from the CMake tree, the page's own files, the icons,
// and the service worker with the list of every file and a name for this build.
// Usage: node build-site.mjs GAME_BUILD_DIR SITE_DIR. Prints each file's size, raw and compressed.
import {copyFileSync, mkdirSync, readFileSync, writeFileSync, rmSync} from 'node:fs';
import {createHash} from 'node:crypto';
import {gzipSync} from 'node:zlib';
import {join, dirname} from 'node:path';
import {fileURLToPath} from 'node:url';
import {execFileSync} from 'node:child_process';

const here = dirname(fileURLToPath(import.meta.url));
const [gameDir, site] = process.argv.slice(2);
if (!gameDir || !site) {
  console.error('usage: node build-site.mjs GAME_BUILD_DIR SITE_DIR');
  process.exit(2);
}
rmSync(site, {recursive: true, force: true});
mkdirSync(site, {recursive: true});

for (const f of ['brickvolley.js', 'brickvolley.wasm', 'brickvolley.data']) copyFileSync(join(gameDir, f), join(site, f));
for (const f of ['index.html', 'app.js', 'manifest.webmanifest', 'bench.html']) copyFileSync(join(here, f), join(site, f));
execFileSync(process.execPath, [join(here, 'make-icons.mjs'), site], {stdio: 'inherit'});

// What a first visit fetches (the benchmark page is not part of the game).
const files = ['index.html', 'app.js', 'manifest.webmanifest', 'brickvolley.js', 'brickvolley.wasm', 'brickvolley.data',
               'icon-180.png', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];
const hash = createHash('sha256');
for (const f of files) hash.update(f).update(readFileSync(join(site, f)));
const build = hash.digest('hex').slice(0, 16);
const worker = readFileSync(join(here, 'sw.js'), 'utf8')
  .replace('__BUILD__', build)
  .replace('__FILES__', JSON.stringify(['./', ...files]));
writeFileSync(join(site, 'sw.js'), worker);

let raw = 0, packed = 0;
const rows = [];
for (const f of [...files, 'sw.js']) {
  const bytes = readFileSync(join(site, f));
  const gz = gzipSync(bytes, {level: 9}).length;
  raw += bytes.length;
  packed += gz;
  rows.push(`  ${f.padEnd(24)} ${(bytes.length / 1024).toFixed(0).padStart(6)} KB  ${(gz / 1024).toFixed(0).padStart(6)} KB gzip`);
}
console.log(`web: build ${build} in ${site}`);
console.log(rows.join('\n'));
console.log(`web: first visit ${(raw / 1048576).toFixed(2)} MB, ${(packed / 1048576).toFixed(2)} MB compressed (gzip -9; goal under 4 MB)`);
