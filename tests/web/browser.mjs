// What the browser test and the browser benchmark share: Debian's Chromium started headless through
// Playwright (no browser download), the page served from this machine, and a player's hands on it —
// fingers (several at once), keys, a tilted phone — plus the page's read-only test hooks.
import { chromium } from 'playwright-core';
import { execSync } from 'node:child_process';
import fs from 'node:fs';
import zlib from 'node:zlib';
import { serve } from '../../scripts/serve-web.mjs';

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execSync(`command -v ${name}`, { stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim();
    } catch { /* try the next */ }
  }
  throw new Error('no Chromium on PATH (Debian: apt-get install chromium), or set CHROMIUM');
}

// Kills every page (renderer) process of the browsers this test started, as a phone kills a tab: no
// pagehide, no unload, nothing more runs in the page.
export function killPages() {
  const rows = execSync('ps -e -o pid=,ppid=,args=').toString().trim().split('\n').map((l) => {
    const m = l.trim().match(/^(\d+)\s+(\d+)\s+(.*)$/);
    return { pid: +m[1], ppid: +m[2], args: m[3] };
  });
  const mine = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const r of rows) if (mine.has(r.ppid) && !mine.has(r.pid)) { mine.add(r.pid); grew = true; }
  }
  const pages = rows.filter((r) => mine.has(r.pid) && /--type=renderer/.test(r.args));
  for (const r of pages) process.kill(r.pid, 'SIGKILL');
  return pages.length;
}

export async function startServer(folder) {
  if (!fs.existsSync(`${folder}/index.html`)) throw new Error(`no browser build in ${folder}: run make web`);
  return new Promise((resolve) => {
    const server = serve(folder, '127.0.0.1', 0, (port) => resolve({ server, base: `http://127.0.0.1:${port}` }));
  });
}

export async function launch() {
  return chromium.launch({
    executablePath: findChromium(), headless: true,
    // SwiftShader: WebGL 2 on the CPU, as on a machine without a GPU. The rest keeps Chromium off a
    // network this machine does not have.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--autoplay-policy=user-gesture-required'],
  });
}

// A phone held sideways (915 x 412 CSS pixels at ratio 2.625), with touch; the smallest one the game
// is played on (640 x 360 at 2); one with a notch (844 x 390 at 3).
export const PHONE = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
export const SMALL_PHONE = { viewport: { width: 640, height: 360 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
export const NOTCHED_PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// Counts GL errors after each game frame (one getError per frame, not per call), and keeps a note of
// the screen wake locks the page takes and of its asking the browser to keep its storage (the real
// calls go through).
const INIT = () => {
  window.__wakeLocks = [];
  if (navigator.wakeLock) {
    const request = navigator.wakeLock.request.bind(navigator.wakeLock);
    navigator.wakeLock.request = async (type) => {
      const lock = await request(type);
      window.__wakeLocks.push(lock);
      return lock;
    };
  }
  window.__persistAsked = 0;
  if (navigator.storage && navigator.storage.persist) {
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => { window.__persistAsked++; return persist(); };
  }
  window.__gl = null;
  window.__glErrors = 0;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    const c = getContext.call(this, type, ...rest);
    if (type === 'webgl2' && c && this.id === 'canvas') window.__gl = c;
    return c;
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => {
    cb(t);
    const gl = window.__gl;
    // A lost context reports itself once through getError: that is the loss, not a fault.
    for (let n = 0, e; gl && n < 4 && (e = gl.getError()) !== gl.NO_ERROR; n++) {
      if (e !== gl.CONTEXT_LOST_WEBGL) window.__glErrors++;
    }
  });
};

export class GamePage {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.lines = [];
    this.errors = [];
    page.on('console', (m) => {
      const text = m.text();
      this.lines.push(text);
      // Chromium's own notes about deprecated audio nodes and autoplay are not the game's errors.
      if (m.type() === 'error' && !/ScriptProcessorNode|AudioContext was not allowed/.test(text)) this.errors.push(text);
      if (process.env.WEB_TEST_VERBOSE) console.log(`  [${m.type()}] ${text}`);
    });
    page.on('pageerror', (e) => this.errors.push(`page error: ${e.message}`));
  }

  static async open(context, url) {
    await context.addInitScript(INIT);
    const page = await context.newPage();
    const game = new GamePage(page, await context.newCDPSession(page));
    await page.goto(url);
    return game;
  }

  hook(name, ...args) {
    return this.page.evaluate(([n, a]) => (window.Module && Module.started
      ? Module.ccall(n, 'string', a.map(() => 'string'), a) : ''), [name, args]);
  }
  async frames() { return this.page.evaluate(() => (window.Module && Module.started ? Module._web_frames() : 0)); }
  scene() { return this.hook('web_scene'); }
  async pref(key) { return this.hook('web_pref', key); }
  async car() {
    const s = await this.hook('web_car');
    if (!s) return null;
    const [x, y, z, kmh, heading] = s.split(' ').map(Number);
    return { x, y, z, kmh, heading };
  }
  glErrors() { return this.page.evaluate(() => window.__glErrors); }
  // The screen wake locks taken so far and how many of them are held now.
  wakeLocks() {
    return this.page.evaluate(() => ({ taken: window.__wakeLocks.length,
      held: window.__wakeLocks.filter((l) => !l.released).length }));
  }
  audioState() {
    return this.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  }
  // The browser takes the game's WebGL context away (lose) or gives it back (restore), as an Android
  // browser does around a stay in the background; resolves once the canvas reports it.
  async gpu(lose) {
    await this.page.evaluate((l) => {
      // A lost context gives out no extension: the one that took it away gives it back.
      const ext = window.__loseContext = window.__loseContext || window.__gl.getExtension('WEBGL_lose_context');
      if (l) ext.loseContext(); else ext.restoreContext();
    }, lose);
    await this.waitFor(lose ? 'the context lost' : 'the context back',
      () => this.page.evaluate((l) => window.__gl.isContextLost() === l, lose), 5000);
  }
  // The screen as a player sees it: { width, height, rgba }.
  async pixels() { return pngPixels(await this.page.screenshot()); }

  // The page hidden (another app in front) or shown again, told to the page as a browser tells it.
  setHidden(hidden) {
    return this.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  // What a finger meets on the screen now, measured in CSS pixels: every pressable the game lists
  // (web_pressables) with its touch area (web_rect) and whether a finger anywhere on that area
  // (its centre, edges and corners, through web_hit) presses it, and the smallest text as drawn.
  reach() {
    return this.page.evaluate(() => {
      const call = (name, types, args) => Module.ccall(name, 'string', types, args);
      const c = document.getElementById('canvas').getBoundingClientRect();
      const names = [...new Set(call('web_pressables', [], []).split('\n').filter(Boolean))];
      const px = 1 / c.width, py = 1 / c.height;
      const areas = [];
      const faults = [];
      for (const name of names) {
        const [l, t, r, b] = call('web_rect', ['string'], [name]).split(' ').map(Number);
        areas.push({ name, w: (r - l) * c.width, h: (b - t) * c.height });
        const cx = (l + r) / 2, cy = (t + b) / 2;
        const probes = [[cx, cy], [l + px, cy], [r - px, cy], [cx, t + py], [cx, b - py],
          [l + px, t + py], [r - px, t + py], [l + px, b - py], [r - px, b - py]];
        const missed = probes.find(([x, y]) => call('web_hit', ['number', 'number'], [x, y]) !== name);
        if (missed) faults.push(`${name}: ${call('web_hit', ['number', 'number'], missed) || 'nothing'} at its edge`);
      }
      areas.sort((a, b) => Math.min(a.w, a.h) - Math.min(b.w, b.h));
      const [size, textName] = call('web_smallest_text', [], []).split(' ');
      return { areas, smallest: areas[0], faults, text: { size: Number(size), name: textName } };
    });
  }
  async drawnRect(name) {
    const r = await this.hook('web_drawn_rect', name);
    if (!r) return null;
    const [l, t, rr, b] = r.split(' ').map(Number);
    const c = await this.page.evaluate(() => {
      const box = document.getElementById('canvas').getBoundingClientRect();
      return { x: box.left, y: box.top, w: box.width, h: box.height };
    });
    return { left: c.x + c.w * l, top: c.y + c.h * t, right: c.x + c.w * rr, bottom: c.y + c.h * b };
  }
  sleep(ms) { return this.page.waitForTimeout(ms); }

  async waitFor(what, test, ms = 30000) {
    const end = Date.now() + ms;
    for (;;) {
      const v = await test();
      if (v) return v;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await this.sleep(100);
    }
  }
  waitScene(name, ms) { return this.waitFor(`scene ${name}`, async () => (await this.scene()) === name, ms); }

  // The centre of a named, visible UI element in CSS pixels, once it has come to rest (a dialog
  // pops in, so a finger waits for it as a player's would).
  async centre(name, ms = 15000) {
    let last = '';
    const r = await this.waitFor(`${name} on screen and at rest`, async () => {
      const now = await this.hook('web_rect', name);
      const still = now && now === last;
      last = now;
      return still ? now : '';
    }, ms);
    const [l, t, rr, b] = r.split(' ').map(Number);
    const box = await this.page.evaluate(() => {
      const c = document.getElementById('canvas').getBoundingClientRect();
      return { x: c.left, y: c.top, w: c.width, h: c.height };
    });
    return { x: box.x + box.w * (l + rr) / 2, y: box.y + box.h * (t + b) / 2 };
  }

  // Fingers on the glass: `points` is a list of {x, y, id}; an empty list lifts every finger.
  touch(type, points) {
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id })) });
  }
  async tap(name, ms = 120) {
    const p = await this.centre(name);
    await this.touch('touchStart', [{ ...p, id: 1 }]);
    await this.sleep(ms);
    await this.touch('touchEnd', []);
  }

  // A phone tilted like a steering wheel, `degrees` to the right (negative: left), held in landscape.
  tilt(degrees) {
    return this.page.evaluate((deg) => {
      // Gravity along the screen's axes (in g) for a phone held up and leaned back a little...
      const r = deg * Math.PI / 180;
      const gx = 0.8 * Math.sin(r), gy = -0.8 * Math.cos(r), gz = -0.6;
      // ...turned into the device's axes for the screen's orientation, as the sensor reports it: the
      // force holding the phone up, in m/s².
      const angle = ((screen.orientation && screen.orientation.angle) || 0) * Math.PI / 180;
      const c = Math.cos(-angle), s = Math.sin(-angle);
      const dev = { x: -9.81 * (gx * c - gy * s), y: -9.81 * (gx * s + gy * c), z: -9.81 * gz };
      window.dispatchEvent(new DeviceMotionEvent('devicemotion', { accelerationIncludingGravity: dev, interval: 16 }));
    }, degrees);
  }
}

// A list of named checks with a summary: each check prints as it goes; `failed` counts the failures.
export class Checks {
  // `shots`: a folder for a screenshot of the page when a step fails.
  constructor(shots) { this.failed = 0; this.passed = 0; this.shots = shots; }
  ok(name, cond, detail = '') {
    if (cond) this.passed++; else this.failed++;
    console.log(`${cond ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
    return cond;
  }
  async step(name, fn, game) {
    try {
      await fn();
    } catch (e) {
      this.ok(name, false, e.message.split('\n')[0]);
      if (game && this.shots) {
        const file = `${this.shots}/failed-${name.replace(/[^a-z0-9]+/gi, '-')}.png`;
        await game.page.screenshot({ path: file }).then(() => console.log(`     screenshot: ${file}`), () => {});
      }
    }
  }
}

// Decodes a screenshot (8-bit RGB or RGBA PNG, not interlaced, as Chromium writes them).
export function pngPixels(png) {
  let width = 0, height = 0, channels = 4;
  const parts = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') parts.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const rgba = new Uint8Array(width * height * 4);
  let prev = new Uint8Array(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const cur = new Uint8Array(stride);
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? cur[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      cur[i] = (line[i] + predicted) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) rgba[(y * width + x) * 4 + k] = cur[x * channels + k];
      rgba[(y * width + x) * 4 + 3] = channels === 4 ? cur[x * channels + 3] : 255;
    }
    prev = cur;
  }
  return { width, height, rgba };
}

// The mean colour of each cell of a `cols` x `rows` grid over the picture, [r, g, b] per cell.
export function cellMeans({ width, height, rgba }, cols = 8, rows = 4) {
  const sums = Array.from({ length: cols * rows }, () => [0, 0, 0, 0]);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const cell = sums[Math.floor(y * rows / height) * cols + Math.floor(x * cols / width)];
      for (let k = 0; k < 3; k++) cell[k] += rgba[(y * width + x) * 4 + k];
      cell[3]++;
    }
  }
  return sums.map(([r, g, b, n]) => [r / n, g / n, b / n]);
}

// The largest difference of a channel's mean between the same cells of two pictures.
export function largestCellChange(a, b) {
  const ma = cellMeans(a), mb = cellMeans(b);
  return Math.max(...ma.map((cell, i) => Math.max(...cell.map((v, k) => Math.abs(v - mb[i][k])))));
}
