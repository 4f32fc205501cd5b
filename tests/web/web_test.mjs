// The browser target played as a player on a phone would, in Debian's headless Chromium:
//   node tests/web/web_test.mjs [BUILD_FOLDER] [SCREENSHOT_FOLDER]
// splash -> main menu -> taps through to level 1 -> a finger held on GAS drives while a second finger
// on a steering arrow turns the car -> tilting the phone steers -> coins survive a killed tab and a
// reload -> quitting returns to the start screen -> portrait and a hidden page stop the game -> no
// IndexedDB, no motion sensor and no WebGL 2 are told to the player -> offline start from the
// installed copy -> the game's files arrive compressed, and the server answers a bare client
// properly -> the track editor shares a track as a link, and that link opens on another phone and is
// driven to its finish; a damaged link says so. No console error and no GL error anywhere. Exit
// status 1 when a check failed.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { Checks, GamePage, PHONE, killPages, launch, startServer } from './browser.mjs';

const build = path.resolve(process.argv[2] || 'build-web');
const shots = path.resolve(process.argv[3] || path.join(build, 'test-shots'));
fs.mkdirSync(shots, { recursive: true });
const checks = new Checks(shots);
const { server, base } = await startServer(build);
const browser = await launch();
const shot = (game, name) => game.page.screenshot({ path: path.join(shots, `${name}.png`) });
const heading = (a, b) => ((b - a + 540) % 360) - 180;  // signed change, degrees

const TYPES = { 'index.wasm': 'application/wasm', 'index.js': 'text/javascript; charset=utf-8',
  'index.data': 'application/octet-stream', 'index.html': 'text/html; charset=utf-8' };

async function playerSession() {
  const context = await browser.newContext(PHONE);
  const arrived = {};
  context.on('response', (r) => {
    const name = new URL(r.url()).pathname.slice(1);
    if (TYPES[name] && !arrived[name]) arrived[name] = r.headers();
  });
  const t0 = Date.now();
  const game = await GamePage.open(context, `${base}/index.html?args=--trace`);
  let again = null;
  let glErrors = 0;

  await checks.step('the game starts', async () => {
    await game.waitFor('the first frame', async () => (await game.frames()) > 0, 30000);
    checks.ok('first frame within 30 s of navigation', true, `${Date.now() - t0} ms`);
    const packed = ['index.wasm', 'index.js', 'index.data'].map((f) => [f, arrived[f] || {}]);
    checks.ok('the game\'s files arrive compressed, with their types', packed.every(([f, h]) =>
      ['br', 'gzip'].includes(h['content-encoding']) && h['content-type'] === TYPES[f] && !h['accept-ranges']),
    packed.map(([f, h]) => `${f} ${h['content-encoding'] || 'identity'} ${h['content-type']}`).join(', '));
    const canvas = await game.page.evaluate(() => [document.getElementById('canvas').width,
      document.getElementById('canvas').height]);
    // 915 x 412 CSS pixels at ratio 2.625 is drawn at the capped ratio 1.5.
    checks.ok('canvas at the capped pixel ratio', canvas[0] === 1373 && canvas[1] === 618, canvas.join('x'));
    await shot(game, 'splash');
  }, game);

  await checks.step('splash -> main menu', async () => {
    await game.waitScene('Main', 20000);
    checks.ok('the splash hands over to the main menu', true);
    await game.sleep(800);
    await shot(game, 'main-menu');
  }, game);

  await checks.step('taps through to level 1', async () => {
    const audio = () => game.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
      ? Module.SDL2.audioContext.state : 'none'));
    // A phone's browser holds the sound back until the player touches the page (headless Chromium
    // may not): held back here by hand, the first tap must start it.
    await game.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
    const silent = await audio();
    await game.tap('TutOK');
    await game.sleep(300);
    checks.ok('the sound starts with the first touch', silent === 'suspended' && (await audio()) === 'running',
      `${silent} -> ${await audio()}`);
    await game.tap('Play');
    await game.tap('racebtn');
    await game.waitScene('modeselection_Zell');
    await game.tap('LevelSelction');
    await game.waitScene('LevelSelction', 15000);
    await shot(game, 'level-list');
    await game.tap('Level1');
    await game.waitScene('LevelsScene', 15000);
    checks.ok('PLAY, RACE, RACING and Level 1 by taps reach the level', true);
    await game.waitFor('the car in the level', () => game.car(), 15000);
    await game.centre('AcceleratorPedal', 20000);  // the intro hands over the controls
    await shot(game, 'level-1');
  }, game);

  await checks.step('two fingers: GAS held, then a steering arrow', async () => {
    const gas = { ...(await game.centre('AcceleratorPedal')), id: 1 };
    const right = { ...(await game.centre('RightButton')), id: 2 };
    const start = await game.car();
    await game.touch('touchStart', [gas]);
    await game.sleep(2500);
    const rolling = await game.car();
    checks.ok('a finger on GAS drives the car forward', rolling.kmh > 15,
      `${rolling.kmh.toFixed(1)} km/h, moved ${Math.hypot(rolling.x - start.x, rolling.z - start.z).toFixed(1)} m`);
    await game.touch('touchStart', [gas, right]);
    await game.sleep(1200);
    const turned = await game.car();
    await shot(game, 'two-fingers');
    await game.touch('touchEnd', []);
    const turn = heading(rolling.heading, turned.heading);
    // Headings grow to the left (counter-clockwise seen from above).
    checks.ok('a second finger on the right arrow turns it right meanwhile', turn < -4 && turned.kmh > 10,
      `heading ${turn.toFixed(1)}°, ${turned.kmh.toFixed(1)} km/h`);
  }, game);

  await checks.step('a thumb sliding from the left arrow onto the right one', async () => {
    const gas = { ...(await game.centre('AcceleratorPedal')), id: 1 };
    const left = { ...(await game.centre('LeftButton')), id: 2 };
    const right = { ...(await game.centre('RightButton')), id: 2 };
    await game.touch('touchStart', [gas]);
    await game.sleep(1500);
    await game.touch('touchStart', [gas, left]);
    await game.sleep(800);
    const onLeft = await game.car();
    await game.touch('touchMove', [gas, right]);
    await game.sleep(1200);
    const onRight = await game.car();
    await game.touch('touchEnd', []);
    const turn = heading(onLeft.heading, onRight.heading);
    checks.ok('the thumb slid onto the right arrow turns the car right', turn < -4 && onRight.kmh > 10,
      `heading ${turn.toFixed(1)}° after the slide, ${onRight.kmh.toFixed(1)} km/h`);
  }, game);

  await checks.step('tilt steering', async () => {
    await game.tap('Tilday');
    await game.centre('TiltThrottle');
    const gas = { ...(await game.centre('TiltThrottle')), id: 1 };
    await game.tilt(0);
    await game.touch('touchStart', [gas]);
    await game.sleep(1200);
    const before = await game.car();
    for (let i = 0; i < 12; i++) { await game.tilt(-25); await game.sleep(100); }
    const after = await game.car();
    await game.tilt(0);
    await game.touch('touchEnd', []);
    const turn = heading(before.heading, after.heading);
    checks.ok('tilting the phone left steers the car left', turn > 4, `heading ${turn.toFixed(1)}°`);
    checks.ok('no "no tilt sensor" notice while the sensor reads', !(await game.hook('web_rect', 'TiltNotice')));
    await shot(game, 'tilt');
  }, game);

  await checks.step('a bought coin pack survives a killed tab and a reload', async () => {
    await game.tap('Paus');
    await game.tap('Home');
    await game.waitScene('Main', 20000);
    const before = Number((await game.pref('earn')).split(' ')[1] || 0);
    // A coin pack from the shop, bought on the simulated store sheet.
    await game.tap('BuyCoins');
    await game.tap('buyCoin_4');
    await game.tap('StoreBuy');
    const earned = await game.waitFor('coins', async () => {
      const v = Number((await game.pref('earn')).split(' ')[1] || 0);
      return v > before ? v : 0;
    }, 10000);
    await shot(game, 'coins');
    await game.sleep(1000);
    glErrors += await game.glErrors();
    // A tab killed a second after the grant: no pagehide, no unload; what was flushed is all there is.
    killPages();
    await game.page.close().catch(() => {});
    again = await GamePage.open(context, `${base}/index.html`);
    await again.waitFor('the first frame', async () => (await again.frames()) > 0, 30000);
    const kept = Number((await again.pref('earn')).split(' ')[1] || 0);
    checks.ok('the coins are there after the tab was killed', kept === earned, `${before} -> ${earned}, then ${kept}`);
    await again.page.reload();
    await again.waitFor('the first frame', async () => (await again.frames()) > 0, 30000);
    const reloaded = Number((await again.pref('earn')).split(' ')[1] || 0);
    checks.ok('and after a reload', reloaded === earned, `${reloaded}`);
  }, game);

  const g = again || game;
  await checks.step('quitting returns to the start screen', async () => {
    await g.waitScene('Main', 20000);
    await g.sleep(500);
    await g.tap('Exit');
    await g.tap('Yes');
    await g.waitScene('Splash', 10000);
    const at = await g.frames();
    await g.sleep(1000);
    checks.ok('✕ then YES shows the start screen and the game runs on', (await g.frames()) > at);
    await g.waitScene('Main', 20000);
    checks.ok('which leads to the main menu again', true);
  }, g);

  await checks.step('portrait and a hidden page stop the game', async () => {
    const frozen = async () => {
      const a = await g.frames();
      await g.sleep(700);
      return (await g.frames()) - a;
    };
    await g.page.setViewportSize({ width: 412, height: 915 });
    await g.sleep(300);
    const rotate = await g.page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
    checks.ok('portrait asks to turn the phone', rotate === 'flex');
    await shot(g, 'portrait');
    checks.ok('and the game stands still meanwhile', (await frozen()) === 0);
    await g.page.setViewportSize(PHONE.viewport);
    await g.sleep(300);
    checks.ok('landscape plays on', (await frozen()) > 0);
    // A hidden tab (another app in front): the page is told, as a browser tells it.
    const hide = (hidden) => g.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await hide(true);
    const audio = await g.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
      ? Module.SDL2.audioContext.state : 'none'));
    checks.ok('a hidden page stops the game and its sound', (await frozen()) === 0 && audio !== 'running', audio);
    await hide(false);
    checks.ok('shown again, it plays on', (await frozen()) > 0);
  }, g);

  await checks.step('two tabs at once', async () => {
    const second = await GamePage.open(context, `${base}/index.html`);
    await second.waitFor('the first frame', async () => (await second.frames()) > 0, 30000);
    const earn = (await second.pref('earn')).split(' ')[1];
    await second.page.close();
    const third = await GamePage.open(context, `${base}/index.html`);
    await third.waitFor('the first frame', async () => (await third.frames()) > 0, 30000);
    checks.ok('a second tab reads the same progress and leaves it whole', (await third.pref('earn')).split(' ')[1] === earn,
      `earn ${earn}`);
    g.errors.push(...second.errors, ...third.errors);
    await third.page.close();
  }, g);
  const errors = game.errors.concat(again ? again.errors : []);
  if (again) glErrors += await again.glErrors();
  checks.ok('no console errors', errors.length === 0, errors.slice(0, 3).join(' | '));
  checks.ok('no GL errors', glErrors === 0, `${glErrors}`);
  await context.close();
}

// Installed once, the game starts without a network from its offline copy.
async function offlineStart() {
  const context = await browser.newContext(PHONE);
  const game = await GamePage.open(context, `${base}/index.html`);
  await checks.step('offline start', async () => {
    await game.waitFor('the offline copy', () => game.page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return !!(r && r.active && r.active.state === 'activated');
    }), 30000);
    await context.setOffline(true);
    await game.page.reload();
    await game.waitFor('the first frame offline', async () => (await game.frames()) > 0, 30000);
    checks.ok('with the network gone, the installed game starts', true);
    const kept = await game.page.evaluate(async () => {
      const body = new Uint8Array(await (await caches.match('index.wasm')).arrayBuffer());
      return { length: body.length, magic: String.fromCharCode(...body.slice(1, 4)) };
    });
    const size = fs.statSync(path.join(build, 'index.wasm')).size;
    checks.ok('the copy holds the game\'s files unpacked', kept.length === size && kept.magic === 'asm',
      `index.wasm ${kept.length} bytes of ${size}`);
    const manifest = await game.page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    checks.ok('its manifest asks for landscape and fullscreen', manifest.orientation === 'landscape' &&
      manifest.display === 'fullscreen' && manifest.icons.length >= 2);
  }, game);
  checks.ok('no console errors offline', game.errors.length === 0, game.errors.slice(0, 3).join(' | '));
  await context.close();
}

// Writes a page file with its precompressed forms, as `make web` does.
function rewrite(folder, name, text) {
  const file = path.join(folder, name);
  fs.writeFileSync(file, text);
  fs.writeFileSync(`${file}.gz`, zlib.gzipSync(text, { level: 9 }));
  fs.writeFileSync(`${file}.br`, zlib.brotliCompressSync(text));
  const { mtime } = fs.statSync(file);
  for (const form of [`${file}.gz`, `${file}.br`]) fs.utimesSync(form, mtime, mtime);
}

// A new build replaces the offline copy: served from a copy of the build whose version stamp and
// manifest then change, as the next `make web` changes them.
async function newBuildReplacesTheCopy() {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'stuntline-web-'));
  fs.cpSync(build, copy, { recursive: true, preserveTimestamps: true,
    filter: (f) => !/\/(deps|prefix|game|test-shots)$/.test(f) });
  const served = await startServer(copy);
  const context = await browser.newContext(PHONE);
  const game = await GamePage.open(context, `${served.base}/index.html`);
  const caches = () => game.page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('stuntline-')));
  const activated = () => game.waitFor('the offline copy', () => game.page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.active && r.active.state === 'activated' && !r.installing && !r.waiting);
  }), 30000);
  await checks.step('a new build replaces the offline copy', async () => {
    await activated();
    const before = await caches();
    const sw = fs.readFileSync(path.join(copy, 'sw.js'), 'utf8');
    const manifest = JSON.parse(fs.readFileSync(path.join(copy, 'manifest.webmanifest'), 'utf8'));
    rewrite(copy, 'manifest.webmanifest', JSON.stringify({ ...manifest, short_name: 'Stuntline next' }));
    rewrite(copy, 'sw.js', sw.replace(/var VERSION = '([^']*)'/, "var VERSION = '$1-next'"));
    await game.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await game.waitFor('the new copy', async () => {
      const now = await caches();
      return now.length === 1 && now[0] !== before[0];
    }, 30000);
    const after = await caches();
    checks.ok('the old copy is dropped for the new one', before.length === 1 && after[0] === `${before[0]}-next`,
      `${before.join(',')} -> ${after.join(',')}`);
    const name = await game.page.evaluate(async () => (await (await caches.match('manifest.webmanifest')).json()).short_name);
    checks.ok('and holds the new build\'s files', name === 'Stuntline next', name);
  }, game);
  await context.close();
  served.server.close();
  fs.rmSync(copy, { recursive: true, force: true });
}

// A browser that keeps no data (private mode, blocked storage): the game runs and says so.
async function noStorage() {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { get: () => undefined }); });
  const game = await GamePage.open(context, `${base}/index.html?nosw`);
  await checks.step('no IndexedDB', async () => {
    await game.waitFor('the first frame', async () => (await game.frames()) > 0, 30000);
    const text = await game.page.evaluate(() => document.getElementById('notice').style.display === 'flex' &&
      document.getElementById('notice-text').textContent);
    checks.ok('the game runs and tells the player progress will not be kept', /not keeping saved data/.test(text || ''),
      text || 'no notice');
    await shot(game, 'no-storage');
  }, game);
  await context.close();
}

// The browser's storage fills up: the player is told, and the last good save stays.
async function storageFull() {
  const context = await browser.newContext(PHONE);
  const game = await GamePage.open(context, `${base}/index.html?nosw`);
  await checks.step('storage full', async () => {
    await game.waitScene('Main', 30000);
    await game.sleep(1500);  // the first-run values are saved
    const saved = await game.pref('TutStates');
    await game.page.evaluate(() => {
      IDBObjectStore.prototype.put = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    });
    await game.tap('TutOK');
    const text = await game.waitFor('the notice', () => game.page.evaluate(() =>
      document.getElementById('notice').style.display === 'flex' && document.getElementById('notice-text').textContent), 10000);
    checks.ok('a full storage is told to the player', /storage is full/.test(text), text);
    const changed = await game.pref('TutStates');
    await game.page.reload();
    await game.waitFor('the first frame', async () => (await game.frames()) > 0, 30000);
    const kept = await game.pref('TutStates');
    checks.ok('and the last good save is what the next start finds', kept === saved && changed !== saved,
      `saved ${saved}, unsaved ${changed}, found ${kept}`);
  }, game);
  await context.close();
}

// A phone (or a desktop browser) without a motion sensor: choosing tilt steering says so.
async function noMotionSensor() {
  const context = await browser.newContext(PHONE);
  const game = await GamePage.open(context, `${base}/index.html?nosw&args=--scene%20LevelsScene`);
  await checks.step('no motion sensor', async () => {
    await game.waitScene('LevelsScene', 30000);
    await game.centre('AcceleratorPedal', 20000);  // the intro hands over the controls
    await game.tap('Tilday');
    await game.centre('TiltNotice', 10000);
    checks.ok('the tilt choice says there is no sensor instead of doing nothing', true);
    await shot(game, 'no-tilt-sensor');
  }, game);
  await context.close();
}

// No WebGL 2: a page that says why, not a blank canvas, whether the browser has none at all or
// refuses it to the game's canvas.
async function noWebGl2() {
  const cases = [
    ['without WebGL 2 the page says so in words', () => true, /WebGL 2/],
    ['a WebGL 2 surface refused to the game is said too', (canvas) => canvas.id === 'canvas', /drawing surface/],
  ];
  for (const [name, refused, words] of cases) {
    const context = await browser.newContext(PHONE);
    await context.addInitScript((refusedSource) => {
      const refuse = eval(refusedSource);
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...a) {
        return type === 'webgl2' && refuse(this) ? null : getContext.call(this, type, ...a);
      };
    }, refused.toString());
    const page = await context.newPage();
    await page.goto(`${base}/index.html?nosw`);
    const shown = await page.waitForFunction(() => getComputedStyle(document.getElementById('fatal')).display === 'flex' &&
      document.getElementById('fatal-text').textContent, null, { timeout: 20000 }).then((h) => h.jsonValue(), () => '');
    checks.ok(name, words.test(shown || ''), (shown || 'a blank page').slice(0, 70));
    await page.screenshot({ path: path.join(shots, `no-webgl2-${cases.findIndex((c) => c[0] === name)}.png`) });
    await context.close();
  }
}

// One request to a test server as a bare client would send it (no browser in between): the status,
// the headers and the body exactly as they came.
function ask(server, pathname, { method = 'GET', headers = {} } = {}) {
  const { port } = new URL(server);
  return new Promise((resolve, reject) => {
    http.request({ host: '127.0.0.1', port, path: pathname, method, headers }, (res) => {
      const parts = [];
      res.on('data', (c) => parts.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', reject).end();
  });
}

// The server sends each file in the best form the client accepts (a client accepting nothing gets
// the file itself), typed, whole and revalidatable, and nothing from outside its folder.
async function serverAnswers() {
  await checks.step('the server\'s answers', async () => {
    const unpack = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, identity: (b) => b };
    const forms = [
      ['index.wasm', 'gzip, deflate, br', 'br'],
      ['index.js', 'gzip, deflate', 'gzip'],
      ['index.data', '', 'identity'],
      ['index.html', 'br;q=0, gzip;q=0.5', 'gzip'],
    ];
    for (const [name, accept, coding] of forms) {
      const r = await ask(base, `/${name}`, { headers: accept ? { 'Accept-Encoding': accept } : {} });
      const h = r.headers;
      const sent = h['content-encoding'] || 'identity';
      const whole = sent === coding && unpack[coding](r.body).equals(fs.readFileSync(path.join(build, name)));
      checks.ok(`${name} to "${accept || 'no Accept-Encoding'}": ${coding}`, r.status === 200 && whole &&
        h['content-type'] === TYPES[name] && +h['content-length'] === r.body.length && h.vary === 'Accept-Encoding' &&
        h['cache-control'] === 'no-cache' && !h['accept-ranges'], `${r.status}, ${sent}, ${r.body.length} bytes`);
    }
    const br = { 'Accept-Encoding': 'br' };
    const full = await ask(base, '/index.wasm', { headers: br });
    const head = await ask(base, '/index.wasm', { method: 'HEAD', headers: br });
    checks.ok('HEAD: the same headers, no body', head.status === 200 && head.body.length === 0 &&
      head.headers['content-length'] === full.headers['content-length'] && head.headers.etag === full.headers.etag);
    const again = await ask(base, '/index.wasm', { headers: { ...br, 'If-None-Match': full.headers.etag } });
    checks.ok('an unchanged file is a 304', again.status === 304 && again.body.length === 0, `${again.status}`);
    const ranged = await ask(base, '/index.data', { headers: { Range: 'bytes=0-99' } });
    checks.ok('a range request gets the whole file', ranged.status === 200 &&
      ranged.body.length === fs.statSync(path.join(build, 'index.data')).size);
    const post = await ask(base, '/index.html', { method: 'POST' });
    checks.ok('other methods are refused', post.status === 405 && post.headers.allow === 'GET, HEAD', `${post.status}`);

    // A folder with a link out of it and a compressed form older than its file (edited by hand).
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'stuntline-serve-'));
    fs.writeFileSync(path.join(folder, 'index.html'), 'new');
    fs.writeFileSync(path.join(folder, 'index.html.gz'), zlib.gzipSync('old'));
    fs.utimesSync(path.join(folder, 'index.html.gz'), 1e9, 1e9);
    fs.symlinkSync(path.join(build, 'index.html'), path.join(folder, 'out.html'));
    const other = await startServer(folder);
    const stale = await ask(other.base, '/index.html', { headers: { 'Accept-Encoding': 'gzip' } });
    checks.ok('a stale compressed form is passed over', stale.body.toString() === 'new' && !stale.headers['content-encoding']);
    const outside = await Promise.all(['/out.html', '/../../../etc/passwd', '/..%2f..%2f..%2fetc%2fpasswd']
      .map((p) => ask(other.base, p)));
    checks.ok('nothing outside the folder is served', outside.every((r) => r.status === 404),
      outside.map((r) => r.status).join(' '));
    other.server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  });
}

// The track editor on a phone: a track built by taps, shared as a link; the link opened on a friend's
// phone (no saves, nothing bought) plays the track, driven to its finish; a damaged link says so.
async function sharedTracks() {
  const SMALL = { ...PHONE, viewport: { width: 640, height: 360 }, deviceScaleFactor: 2 };
  let link = '';
  for (const [phone, size] of [[SMALL, '640x360'], [PHONE, '915x412']]) {
    const context = await browser.newContext(phone);
    const editor = await GamePage.open(context, `${base}/index.html?nosw&args=--scene%20TrackEditor`);
    await checks.step(`the editor shares a track as a link (${size})`, async () => {
      await editor.waitScene('TrackEditor', 30000);
      await editor.tap('TabPieces');  // the page's first touch goes to the sound and fullscreen too
      await editor.sleep(500);
      await editor.tap('PieceNext');
      await editor.tap('AddJump');
      await editor.tap('TabProps');
      await editor.tap('PropNos');  // in view on every phone: a prop further along is reached by a drag
      await editor.sleep(500);
      await shot(editor, `editor-${size}`);
      await editor.tap('ShareTrack');
      await editor.centre('ShareClose', 30000);
      await shot(editor, `editor-share-${size}`);
      link = await editor.page.evaluate(() => Module.copiedText || '');
      checks.ok(`Share copies a link to the page with the track's code (${size})`,
        link.startsWith(`${base}/index.html#track=`) && /^[A-Za-z0-9_-]+$/.test(link.split('#track=')[1]),
        `${link.length} characters: ${link.slice(0, 60)}`);
      checks.ok(`no console errors in the editor (${size})`, editor.errors.length === 0, editor.errors.join(' | '));
    }, editor);
    await context.close();
  }
  const friend = await browser.newContext(PHONE);
  const drive = encodeURIComponent('autopilot on\nuntil active completePanel 120\n');
  const game = await GamePage.open(friend, link.replace('index.html#', `index.html?nosw&script=${drive}#`));
  await checks.step('a shared link plays the track on another phone', async () => {
    await game.waitScene('PlayTrack', 30000);
    checks.ok('the link opens the track on its level screen', true);
    await game.centre('Next', 120000);
    checks.ok('the autopilot drives the shared track to its finish', true);
    await shot(game, 'shared-track-finish');
    await game.tap('Next');
    await game.waitScene('MyTracks', 15000);
    checks.ok('the shared track is kept in My tracks', !!(await game.hook('web_rect', 'TrackCard1')));
    checks.ok('no console errors on the shared track', game.errors.length === 0, game.errors.join(' | '));
  }, game);
  await friend.close();
  const damaged = await browser.newContext(PHONE);
  const cut = await GamePage.open(damaged, `${link.slice(0, -9)}`);
  await checks.step('a damaged link says so', async () => {
    await cut.waitScene('MyTracks', 30000);
    await cut.centre('NoticeOk');
    await shot(cut, 'damaged-link');
    await cut.tap('NoticeOk');
    await cut.sleep(400);
    checks.ok('a damaged link opens My tracks with a notice that says why', !(await cut.hook('web_rect', 'NoticeOk')));
  }, cut);
  await damaged.close();
}

await serverAnswers();
await sharedTracks();
await playerSession();
await offlineStart();
await newBuildReplacesTheCopy();
await noStorage();
await storageFull();
await noMotionSensor();
await noWebGl2();
await browser.close();
server.close();
console.log(`${checks.passed} passed, ${checks.failed} failed`);
process.exit(checks.failed ? 1 : 0);
