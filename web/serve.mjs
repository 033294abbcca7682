// Serves the built page on localhost: the right types (application/wasm), gzip when the browser takes
// it, and no caching beyond revalidation (the service worker keeps the offline copy).
// Usage: node serve.mjs SITE_DIR [PORT] [HOST]
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {gzipSync} from 'node:zlib';
import {join, normalize, extname, resolve, sep} from 'node:path';

const [site, portText = '8080', host = '127.0.0.1'] = process.argv.slice(2);
const root = resolve(site);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
};
const packed = new Map();  // path -> {mtime, gz}

const server = createServer(async (req, res) => {
  try {
    let path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error('outside'), {code: 'ENOENT'});
    const info = await stat(file);
    if (!info.isFile()) throw Object.assign(new Error('not a file'), {code: 'ENOENT'});
    let body = await readFile(file);
    const headers = {'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                     'Last-Modified': info.mtime.toUTCString()};
    if (req.headers['if-modified-since'] && new Date(req.headers['if-modified-since']) >= new Date(info.mtime.toUTCString())) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && extname(file) !== '.png') {
      let entry = packed.get(file);
      if (!entry || entry.mtime !== info.mtimeMs) packed.set(file, entry = {mtime: info.mtimeMs, gz: gzipSync(body, {level: 9})});
      body = entry.gz;
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  } catch (e) {
    res.writeHead(e.code === 'ENOENT' ? 404 : 500, {'Content-Type': 'text/plain'});
    res.end(e.code === 'ENOENT' ? 'not found\n' : 'error\n');
  }
});
server.listen(Number(portText), host, () => {
  console.log(`web: serving ${root} on http://${host}:${server.address().port}/ (Ctrl+C to stop)`);
});
