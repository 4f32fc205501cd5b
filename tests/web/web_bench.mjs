// Figures of the browser target beside the desktop build, in one run:
//   node tests/web/web_bench.mjs [BUILD_FOLDER] [NATIVE_BINARY] [RUNS]
// - sizes of the page's files, raw and in the gzip and brotli forms the build writes beside them;
// - the bytes a first visit takes over the wire (the page, the game and the offline copy it installs);
// - time from navigation to the first game frame (a phone-sized page, as a player opens it);
// - level 1 from its start at full throttle, frames 120 to 720 of the fixed 1/60 s steps, at 1280x720
//   and 854x480: frames a second at the display's pace (what a player sees) with the game's own work
//   a frame (the time inside the page's frame callback, GL calls included), and frames a second with
//   the browser's frame-rate limit off;
// - the same frames of the desktop build (SDL_VIDEODRIVER=offscreen) for the ratio.
// Each figure is the median of RUNS runs (default 3) with its range. WEB_BENCH_CPU_THROTTLE=4 slows
// the browser's CPU four times (Chromium's own throttling, as on a phone) for the first frame and
// the level runs; WEB_BENCH_SIZES="915x412 854x480" picks the level's page sizes (default
// 1280x720, 854x480 and a phone's 915x412).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { findChromium, startServer } from './browser.mjs';

const build = path.resolve(process.argv[2] || 'build-web');
const native = process.argv[3] ? path.resolve(process.argv[3]) : '';
const runs = Number(process.argv[4] || 3);
const SIZES = (process.env.WEB_BENCH_SIZES || '1280x720 854x480 915x412').split(/\s+/).filter(Boolean)
  .map((s) => s.split('x').map(Number));
const throttle = Number(process.env.WEB_BENCH_CPU_THROTTLE || 1);
// A page whose CPU runs `throttle` times slower (1: as it is).
async function throttledPage(context) {
  const page = await context.newPage();
  if (throttle > 1) await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: throttle });
  return page;
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const spread = (xs, digits = 1) => `${median(xs).toFixed(digits)} (${Math.min(...xs).toFixed(digits)}–${Math.max(...xs).toFixed(digits)})`;

console.log('Sizes in bytes: the file, gzip, brotli');
const total = [0, 0, 0];
const row = (name, sizes) => console.log(`  ${name.padEnd(21)} ${sizes.map((n) => String(n).padStart(9)).join(' ')}`);
for (const f of ['index.wasm', 'index.data', 'index.js', 'index.html', 'page.js', 'one_tab.js', 'sw.js', 'manifest.webmanifest']) {
  const sizes = ['', '.gz', '.br'].map((form) => fs.statSync(path.join(build, f + form)).size);
  sizes.forEach((n, i) => { total[i] += n; });
  row(f, sizes);
}
row('all', total);

const { server, base } = await startServer(build);
const launch = (uncapped) => chromium.launch({
  executablePath: findChromium(), headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--no-first-run',
    ...(uncapped ? ['--disable-gpu-vsync', '--disable-frame-rate-limit'] : [])],
});

// The bytes the server sends for a first visit, headers included, counted on its sockets (the offline
// copy's fetches are the service worker's, which a page's own network log does not show).
async function firstVisit() {
  const sent = new Map();
  const count = (req, res) => {
    const start = req.socket.bytesWritten;
    res.on('finish', () => {
      const name = new URL(req.url, 'http://x').pathname;
      sent.set(name, (sent.get(name) || 0) + req.socket.bytesWritten - start);
    });
  };
  server.on('request', count);
  const browser = await launch(false);
  const context = await browser.newContext({ viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, hasTouch: true });
  const page = await context.newPage();
  await page.goto(`${base}/index.html`);
  await page.waitForFunction(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.active && r.active.state === 'activated' && window.Module && Module.started && Module._web_frames() > 0);
  }, null, { timeout: 60000, polling: 250 });
  await browser.close();
  server.off('request', count);
  return sent;
}
const visits = [];
for (let i = 0; i < runs; i++) visits.push(await firstVisit());
const visitBytes = visits.map((v) => [...v.values()].reduce((a, b) => a + b, 0) / 1e3);
console.log(`\nFirst visit over the wire (the page, the game and its offline copy): ${spread(visitBytes, 0)} kB`);
console.log(`  ${[...visits[0]].map(([name, n]) => `${name} ${n}`).join(', ')}`);

// Time from navigation to the first frame the game drew, on a fresh phone-sized page.
const firstFrame = [];
for (let i = 0; i < runs; i++) {
  const browser = await launch(false);
  const context = await browser.newContext({ viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, hasTouch: true });
  const page = await throttledPage(context);
  await page.goto(`${base}/index.html?nosw`);
  const ms = await page.waitForFunction(() => {
    if (window.Module && Module.started && Module._web_frames() > 0) return performance.now();
    return false;
  }, null, { timeout: 60000, polling: 'raf' });
  firstFrame.push(await ms.jsonValue());
  await browser.close();
}
console.log(`\nFirst frame after navigation${throttle > 1 ? ` (CPU ${throttle}x slower)` : ''}: ${spread(firstFrame, 0)} ms`);

// Level 1 at full throttle in the browser: frames 120..720 of the script's fixed steps.
async function browserRun([w, h], uncapped) {
  const browser = await launch(uncapped);
  const context = await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: 1 });
  const page = await throttledPage(context);
  await context.addInitScript(() => {
    window.__work = [];
    window.addEventListener('DOMContentLoaded', () => {
      const m = window.Module;
      let start = 0;
      m.preMainLoop = () => { start = performance.now(); };
      m.postMainLoop = () => { if (m.started) window.__work.push([m._web_frames(), performance.now() - start, performance.now()]); };
    });
  });
  const script = encodeURIComponent('hold throttle 14');
  await page.goto(`${base}/index.html?nosw&args=--scene%20LevelsScene&script=${script}`);
  await page.waitForFunction(() => window.Module && Module.started && Module._web_frames() > 740, null,
    { timeout: 240000, polling: 500 });
  const work = await page.evaluate(() => window.__work);
  await browser.close();
  const inRange = work.filter(([f]) => f > 120 && f <= 720);
  const seconds = (inRange[inRange.length - 1][2] - inRange[0][2]) / 1000;
  const fps = (inRange.length - 1) / seconds;
  const ms = inRange.map(([, d]) => d).sort((a, b) => a - b);
  return { fps, work: ms[Math.floor(ms.length / 2)], p95: ms[Math.floor(ms.length * 0.95)] };
}

// The same frames in the desktop build: a run holding 2 s against one holding 12 s.
function nativeRun([w, h]) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'stuntline-bench-'));
  const time = (seconds) => {
    fs.rmSync(path.join(dir, 'data'), { recursive: true, force: true });
    fs.writeFileSync(path.join(dir, 'drive.script'), `hold throttle ${seconds}\n`);
    const t = process.hrtime.bigint();
    const r = spawnSync(native, ['--data-dir', path.join(dir, 'data'), '--scene', 'LevelsScene', '--window-size', `${w}x${h}`,
      '--script', path.join(dir, 'drive.script')], { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' } });
    if (r.status !== 0) throw new Error(`${native} failed (${r.error || r.signal || r.status}): ${r.stderr}`);
    return Number(process.hrtime.bigint() - t) / 1e9;
  };
  const fps = 600 / (time(12) - time(2));
  fs.rmSync(dir, { recursive: true, force: true });
  return fps;
}

for (const size of SIZES) {
  const paced = [];
  const flat = [];
  const n = [];
  for (let i = 0; i < runs; i++) {
    paced.push(await browserRun(size, false));
    flat.push(await browserRun(size, true));
    if (native) n.push(nativeRun(size));
  }
  console.log(`\nLevel 1 at ${size.join('x')}${throttle > 1 ? ` (browser CPU ${throttle}x slower)` : ''}`);
  console.log(`  browser at the display's pace: ${spread(paced.map((r) => r.fps))} fps; the game's own work a frame: ` +
    `median ${spread(paced.map((r) => r.work), 2)} ms, 95th percentile ${spread(paced.map((r) => r.p95), 2)} ms`);
  console.log(`  browser as fast as it goes:    ${spread(flat.map((r) => r.fps))} fps`);
  if (native) {
    console.log(`  desktop as fast as it goes:    ${spread(n)} fps; browser / desktop ` +
      `${(median(flat.map((r) => r.fps)) / median(n)).toFixed(2)}`);
  }
}
server.close();
