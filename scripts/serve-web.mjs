// Serves the browser build (build-web/) over HTTP, so a phone on the same network can open it.
//   node scripts/serve-web.mjs [FOLDER] [HOST] [PORT]      (defaults: build-web 0.0.0.0 8080)
// Prints the addresses to open. Only files inside FOLDER are served: no way out by '..' or by a link.
// A file's precompressed forms beside it (FILE.br, FILE.gz from scripts/build-web.sh) are sent to a
// browser that accepts them, and only while they are not older than the file.
// Every answer is to be revalidated (no-cache) and carries an ETag of its bytes, so an unchanged file
// costs a 304: the game's files keep their names from build to build, and a browser holding on to an
// index.js while it fetches a newer index.wasm would break the game. Ranges are not offered (no
// Accept-Ranges): every answer is the whole file.
import http from 'node:http';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pipeline } from 'node:stream';

const root = path.resolve(process.argv[2] || 'build-web');
const host = process.argv[3] || '0.0.0.0';
const port = Number(process.argv[4] || 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.svg': 'image/svg+xml',
};
// The precompressed forms, in the order they are preferred.
const CODINGS = [['br', '.br'], ['gzip', '.gz']];

// How much a request's Accept-Encoding wants a content coding (0 to 1). No header: identity only;
// identity unnamed is still acceptable, after every coding the request names.
function acceptance(header) {
  const q = new Map();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';').map((s) => s.trim());
    if (!name) continue;
    const weight = params.find((p) => p.startsWith('q='));
    const w = weight ? Number(weight.slice(2)) : 1;
    q.set(name, Number.isFinite(w) ? w : 0);
  }
  return (coding) => {
    if (q.has(coding)) return q.get(coding);
    if (q.has('*')) return q.get('*');
    return coding === 'identity' ? Number.MIN_VALUE : 0;
  };
}

export function serve(folder, listenHost, listenPort, onReady) {
  const base = fs.realpathSync(path.resolve(folder));
  const tags = new Map();  // real path -> { stamp, tag }: a file is hashed once per version of it

  // The real path of `file` when it exists inside the folder (links followed), else null.
  const inside = (file) => fs.promises.realpath(file).then((real) => (real.startsWith(base + path.sep) ? real : null),
    () => null);
  const stat = (file) => fs.promises.stat(file, { bigint: true }).catch(() => null);

  async function etag(handle, st, file, coding) {
    const stamp = `${st.ino}:${st.size}:${st.mtimeNs}`;
    let known = tags.get(file);
    if (!known || known.stamp !== stamp) {
      const hash = crypto.createHash('sha256').update(await handle.readFile()).digest('base64url').slice(0, 22);
      known = { stamp, tag: `"${hash}${coding === 'identity' ? '' : `-${coding}`}"` };
      tags.set(file, known);
    }
    return known.tag;
  }

  // The forms of `file` on offer, best first: its fresh precompressed forms, then the file itself.
  async function forms(file, st) {
    const found = [];
    for (const [coding, ext] of CODINGS) {
      const real = await inside(file + ext);
      const s = real && await stat(real);
      if (s && s.isFile() && s.mtimeNs >= st.mtimeNs) found.push({ coding, file: real });
    }
    return [...found, { coding: 'identity', file }];
  }

  async function answer(req, res) {
    const finish = (status, headers = {}) => { res.writeHead(status, { 'Content-Length': 0, ...headers }).end(); };
    if (req.method !== 'GET' && req.method !== 'HEAD') { finish(405, { Allow: 'GET, HEAD' }); return; }
    let rel;
    try { rel = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch { finish(400); return; }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = await inside(path.resolve(base, '.' + rel));
    const st = file && await stat(file);
    if (!st || !st.isFile()) { finish(404); return; }

    const offered = await forms(file, st);
    const wants = acceptance(req.headers['accept-encoding']);
    // The most wanted form, the better one on a tie; the file itself when the request wants none.
    const wanted = offered.filter((f) => wants(f.coding) > 0);
    const best = wanted.length ? wanted.reduce((a, b) => (wants(b.coding) > wants(a.coding) ? b : a))
      : offered[offered.length - 1];
    const handle = await fs.promises.open(best.file, fs.constants.O_RDONLY | fs.constants.O_NOFOLLOW);
    try {
      const now = await handle.stat({ bigint: true });
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
        ETag: await etag(handle, now, best.file, best.coding),
        ...(offered.length > 1 ? { Vary: 'Accept-Encoding' } : {}),
        ...(best.coding !== 'identity' ? { 'Content-Encoding': best.coding } : {}),
      };
      const known = (req.headers['if-none-match'] || '').split(',').map((t) => t.trim().replace(/^W\//, ''));
      if (known.includes(headers.ETag) || known.includes('*')) {
        res.writeHead(304, { ETag: headers.ETag, 'Cache-Control': headers['Cache-Control'],
          ...(headers.Vary ? { Vary: headers.Vary } : {}) }).end();
        return;
      }
      res.writeHead(200, { ...headers, 'Content-Length': Number(now.size) });
      if (req.method === 'HEAD') { res.end(); return; }
      const body = handle.createReadStream({ start: 0, autoClose: false });
      await new Promise((done) => pipeline(body, res, () => done()));
    } finally {
      await handle.close();
    }
  }

  const server = http.createServer((req, res) => {
    answer(req, res).catch(() => {
      if (res.headersSent) res.destroy();
      else res.writeHead(500, { 'Content-Length': 0 }).end();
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
