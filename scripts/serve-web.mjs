// Serves the browser build (build-web/) over HTTP, so a phone on the same network can open it.
//   node scripts/serve-web.mjs [FOLDER] [HOST] [PORT]      (defaults: build-web 0.0.0.0 8080)
// Prints the addresses to open. Only files inside FOLDER are served.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const root = path.resolve(process.argv[2] || 'build-web');
const host = process.argv[3] || '0.0.0.0';
const port = Number(process.argv[4] || 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.svg': 'image/svg+xml',
};

export function serve(folder, listenHost, listenPort, onReady) {
  const base = path.resolve(folder);
  const server = http.createServer((req, res) => {
    let rel;
    try { rel = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch { rel = '/'; }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(base, '.' + rel);
    if (!file.startsWith(base + path.sep)) { res.writeHead(403).end(); return; }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) { res.writeHead(404).end('not found'); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': st.size, 'Cache-Control': 'no-cache' });
      if (req.method === 'HEAD') { res.end(); return; }
      fs.createReadStream(file).pipe(res);
    });
  });
  server.listen(listenPort, listenHost, () => onReady && onReady(server.address().port));
  return server;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`no build in ${root}: run make web first`);
    process.exit(1);
  }
  serve(root, host, port, (p) => {
    const addresses = host === '0.0.0.0'
      ? Object.values(os.networkInterfaces()).flat().filter((a) => a && a.family === 'IPv4').map((a) => a.address)
      : [host];
    console.log(`Serving ${root}. Open on a phone on the same network:`);
    for (const a of addresses) console.log(`  http://${a}:${p}/`);
    console.log('(Installing the app and playing offline need HTTPS or this machine\'s own address.)');
  });
}
