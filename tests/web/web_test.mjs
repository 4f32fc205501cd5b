// The browser target played as a player on a phone would, in Debian's headless Chromium:
//   node tests/web/web_test.mjs [BUILD_FOLDER] [SCREENSHOT_FOLDER]
// splash -> main menu -> taps through to level 1 -> a lost WebGL context stops the game, which draws
// the same scene once it is back and drives on -> a throttled CPU draws the 3D scene coarser -> a
// finger held on GAS drives while a second finger on a steering arrow turns the car -> tilting the
// phone steers -> purchases survive a tab killed at random moments around them, and a reload ->
// quitting returns to the start screen -> portrait and a hidden page stop the game -> a second tab
// waits, and takes over on "Play here" -> thumb-sized controls on a small phone, whose graphics
// quality changes what is drawn -> no IndexedDB, no motion sensor and no WebGL 2 are told to the
// player -> offline start from the installed copy -> the game's files arrive compressed, and the
// server answers a bare client properly -> the track editor shares a track as a link, and that link
// opens on another phone and is driven to its finish; a damaged link says so. No console error and
// no GL error anywhere. Exit status 1 when a check failed.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { Checks, GamePage, NOTCHED_PHONE, PHONE, SMALL_PHONE, killPages, largestCellChange, launch, startServer } from './browser.mjs';

const build = path.resolve(process.argv[2] || 'build-web');
const shots = path.resolve(process.argv[3] || path.join(build, 'test-shots'));
fs.mkdirSync(shots, { recursive: true });
const checks = new Checks(shots);
const { server, base } = await startServer(build);
const browser = await launch();
const shot = (game, name) => game.page.screenshot({ path: path.join(shots, `${name}.png`) });
const heading = (a, b) => ((b - a + 540) % 360) - 180;  // signed change, degrees
const earnOf = async (game) => Number((await game.pref('earn')).split(' ')[1] || 0);
// The store once it has nothing left to deliver or confirm: { taken, pending }.
const settledStore = (game) => game.waitFor('the store to settle', async () => {
  const [taken, pending, busy] = (await game.hook('web_store')).split(' ').map(Number);
  return busy === 0 && Number.isFinite(taken) ? { taken, pending } : null;
}, 15000);
// The killed-tab rounds: a seed of their own (WEB_TEST_SEED to repeat one), printed with the result.
const KILL_ROUNDS = 8;
const SEED = Number(process.env.WEB_TEST_SEED) || Math.floor(Math.random() * 2 ** 31);
function seeded(seed) {  // mulberry32
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6D2B79F5) >>> 0;
    let t = Math.imul(a ^ (a >>> 15), 1 | a);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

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
    await expectThumbSized(game, 'level 1 at 915 x 412, its first hint on');
  }, game);

  await checks.step('a lost WebGL context mid-level', async () => {
    // The car waits at the start; the picture is taken once the hint has come to rest.
    let before = await game.pixels();
    for (let n = 0, now; n < 10 && largestCellChange(before, now = await game.pixels()) > 1; n++) before = now;
    await game.gpu(true);
    const [frames, car] = [await game.frames(), await game.car()];
    await game.sleep(600);
    const still = await game.car();
    checks.ok('without its context the game stands still', (await game.frames()) === frames &&
      Math.hypot(still.x - car.x, still.z - car.z) === 0, `${(await game.frames()) - frames} frames`);
    // The game frames' times from the restore on: the first one and the longest gap say the hitch.
    await game.page.evaluate(() => {
      const times = window.__restoredFrames = [performance.now()];
      let seen = Module._web_frames();
      const watch = () => {
        if (Module._web_frames() !== seen) { seen = Module._web_frames(); times.push(performance.now()); }
        if (times.length < 60) requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
    await game.gpu(false);
    await game.waitFor('frames after the restore', async () => (await game.frames()) > frames + 20, 10000);
    const after = await game.pixels();
    await shot(game, 'context-restored');
    const change = largestCellChange(before, after);
    const times = await game.page.evaluate(() => window.__restoredFrames);
    const gaps = times.slice(1).map((t, i) => t - times[i]);
    checks.ok('restored, it draws the same scene again', change < 6,
      `largest change of a cell's mean ${change.toFixed(1)}; first frame ${gaps[0].toFixed(0)} ms after the ` +
      `restore, then frames at most ${Math.max(...gaps.slice(1)).toFixed(0)} ms apart`);
    await game.touch('touchStart', [{ ...(await game.centre('AcceleratorPedal')), id: 1 }]);
    await game.sleep(800);
    const driving = await game.car();
    await game.touch('touchStart', [{ ...(await game.centre('BrakePedal')), id: 1 }]);
    await game.sleep(600);
    await game.touch('touchEnd', []);
    checks.ok('and goes on driving', driving.kmh > 5 && Math.hypot(driving.x - car.x, driving.z - car.z) > 1,
      `${driving.kmh.toFixed(1)} km/h`);
  }, game);

  // (How it comes back once there is time to spare is the governor's own test: it takes seconds.)
  await checks.step('a phone that cannot keep up draws the 3D scene coarser, the UI as sharp', async () => {
    const scale = async () => Number((await game.hook('web_render_quality')).split(' ')[0]);
    const size = () => game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return `${c.width}x${c.height}`;
    });
    const [was, canvas] = [await scale(), await size()];
    // A finger resting on the glass away from the controls: the player is there (no idle rate).
    await game.touch('touchStart', [{ x: 450, y: 160, id: 3 }]);
    let lowered = 0;
    try {
      await game.cdp.send('Emulation.setCPUThrottlingRate', { rate: 20 });
      lowered = await game.waitFor('a coarser scene', async () => { const s = await scale(); return s < was && s; }, 12000);
    } finally {
      await game.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      await game.touch('touchEnd', []);
    }
    await shot(game, 'coarser-scene');
    checks.ok('frames missing the pace for seconds lower the scene\'s scale, not the canvas', (await size()) === canvas,
      `${was} -> ${lowered}, canvas ${canvas}`);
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

  await checks.step('the screen stays on while driving', async () => {
    const held = (n, what, ms = 6000) => game.waitFor(what, async () => (await game.wakeLocks()).held === n, ms);
    // The tilt drive may have taken the car off the world, or crashed it on a slow machine: the check
    // starts from a new run, the car at rest on the line under the player's control.
    if (await game.hook('web_rect', 'Paus')) await game.tap('Paus');
    await game.tap('Restart');
    await game.sleep(3000);  // a tap while the level loads again is not for the new run
    await held(1, 'the wake lock while driving', 30000);
    checks.ok('driving holds a screen wake lock', true);
    await game.tap('Paus');
    await held(0, 'the lock let go in the pause', 20000);  // the pause comes after 3 s of game time
    checks.ok('the pause lets the screen dim', true);
    await game.tap('Resume');
    await held(1, 'the lock taken again');
    const before = (await game.wakeLocks()).taken;
    await game.setHidden(true);
    await held(0, 'the lock let go while hidden');
    await game.setHidden(false);
    await held(1, 'the lock taken once shown again');
    checks.ok('hidden, the lock goes; shown again, a new one is taken', (await game.wakeLocks()).taken === before + 1);
  }, game);

  await checks.step('purchases survive a tab killed at random moments around them', async () => {
    await game.tap('Paus');
    await game.tap('Home');
    await game.waitScene('Main', 20000);
    await game.waitFor('the lock let go in the menu', async () => (await game.wakeLocks()).held === 0, 5000);
    checks.ok('the menus let the screen dim', true);
    // A round: the 50,000 pack bought on the store sheet, the tab killed (no pagehide, no unload: what
    // was flushed is all there is) somewhere from the tap on Buy to well after the grant, then opened
    // again. Every purchase the store took must be in the coins, once.
    const random = seeded(SEED);
    let tab = game;
    const start = { earn: await earnOf(tab), taken: (await settledStore(tab)).taken };
    const rounds = [];
    let kept = true;
    for (let round = 0; round < KILL_ROUNDS; round++) {
      await tab.tap('BuyCoins');
      await tab.tap('buyCoin_4');
      await tab.centre('StoreBuy');
      const at = Math.floor(random() * 1400);
      tab.tap('StoreBuy').catch(() => {});
      await new Promise((resolve) => setTimeout(resolve, at));
      glErrors += await tab.glErrors().catch(() => 0);
      killPages();
      await tab.page.close().catch(() => {});
      if (tab !== game) game.errors.push(...tab.errors);
      tab = await GamePage.open(context, `${base}/index.html?args=--scene%20Main`);
      await tab.waitFor('the first frame', async () => (await tab.frames()) > 0, 30000);
      const { taken } = await settledStore(tab);
      const earn = await earnOf(tab);
      rounds.push(`${at} ms: ${taken - start.taken} taken, ${(earn - start.earn) / 50000} arrived`);
      kept = kept && earn - start.earn === 50000 * (taken - start.taken);
    }
    const taken = (await settledStore(tab)).taken - start.taken;
    checks.ok(`every purchase taken arrived once, the tab killed in ${KILL_ROUNDS} rounds (seed ${SEED})`,
      kept && taken > 0, rounds.join('; '));
    await tab.page.reload();
    await tab.waitFor('the first frame', async () => (await tab.frames()) > 0, 30000);
    const reloaded = await earnOf(tab);
    checks.ok('and after a reload', reloaded - start.earn === 50000 * taken, `${reloaded}`);
    again = tab;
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
    await g.tap('Title');  // a touch first, as a player's: the sound may start
    await g.waitFor('the sound', async () => (await g.audioState()) === 'running', 5000);
    await g.setHidden(true);
    const audio = await g.audioState();
    checks.ok('a hidden page stops the game and its sound', (await frozen()) === 0 && audio !== 'running', audio);
    await g.setHidden(false);
    checks.ok('shown again, it plays on', (await frozen()) > 0);
    const back = await g.waitFor('the sound again', async () => (await g.audioState()) === 'running', 5000)
      .catch(() => false);
    checks.ok('and its sound comes back', back, await g.audioState());
    // An interruption (a call) stops the sound; as on iOS, it may start again only from inside what the
    // player does (a touch, or the mouse events a tap brings after it).
    await g.page.evaluate(() => {
      const ctx = Module.SDL2.audioContext;
      const resume = ctx.resume.bind(ctx);
      ctx.resume = () => (window.event && /^(touch|mouse|pointer|click)/.test(window.event.type) ? resume()
        : Promise.reject(new DOMException('only from a touch', 'NotAllowedError')));
      ctx.suspend();
    });
    await g.sleep(500);
    const interrupted = await g.audioState();
    await g.tap('Title');
    const resumed = await g.waitFor('the sound after the touch', async () => (await g.audioState()) === 'running', 5000)
      .catch(() => false);
    checks.ok('after an interruption, the next touch starts the sound again', interrupted === 'suspended' && resumed,
      `${interrupted} -> ${await g.audioState()}`);
  }, g);

  await checks.step('two tabs: one plays, the other can take over', async () => {
    const screen = (t) => t.page.evaluate(() => {
      const v = document.getElementById('elsewhere');
      return v && getComputedStyle(v).display !== 'none' ? v.innerText.replace(/\s*\n\s*/g, ' / ') : '';
    });
    const second = await GamePage.open(context, `${base}/index.html`);
    const says = await second.waitFor('the other tab\'s notice', () => screen(second), 10000);
    await shot(second, 'other-tab');
    checks.ok('a second tab says the game is open in another tab, and waits', /Stuntline is open in another tab/
      .test(says) && (await second.frames()) === 0, says);
    // Bought in the first tab just before the second takes over: it must be there.
    const before = await earnOf(g);
    await g.tap('BuyCoins');
    await g.tap('buyCoin_1');
    await g.tap('StoreBuy');
    const bought = await g.waitFor('the coins', async () => {
      const earn = await earnOf(g);
      return earn > before ? earn : 0;
    }, 10000);
    await second.page.tap('#elsewhere button');
    await second.waitFor('the first frame', async () => (await second.frames()) > 0, 30000);
    const gone = await screen(g);
    await shot(g, 'went-on-in-another-tab');
    const stood = await g.frames();
    await g.sleep(700);
    checks.ok('"Play here": the first tab saves, stops and says so', /went on in another tab/.test(gone) &&
      (await g.frames()) === stood, gone);
    checks.ok('and the second plays on with what the first had', (await earnOf(second)) === bought, `${bought}`);
    await g.page.tap('#elsewhere button');
    await g.waitFor('the first tab again', async () => (await g.frames().catch(() => 0)) > 0, 30000);
    checks.ok('the first tab takes it back, and the second says so',
      /went on in another tab/.test(await second.waitFor('the notice', () => screen(second), 10000)) &&
      (await earnOf(g)) === bought);
    g.errors.push(...second.errors);
    await second.page.close();
  }, g);
  const errors = game.errors.concat(again ? again.errors : []);
  if (again) glErrors += await again.glErrors();
  checks.ok('no console errors', errors.length === 0, errors.slice(0, 3).join(' | '));
  checks.ok('no GL errors', glErrors === 0, `${glErrors}`);
  await context.close();
}

// What a thumb meets on a screen: every pressable takes at least 44 CSS pixels each way and is
// pressed all over its area, and no text is smaller than 12 CSS pixels. Returns a line for the log.
async function expectThumbSized(game, screen) {
  const r = await game.reach();
  const small = r.areas.filter((a) => a.w < 44 || a.h < 44).map((a) => `${a.name} ${a.w.toFixed(0)}x${a.h.toFixed(0)}`);
  const s = r.smallest;
  checks.ok(`${screen}: ${r.areas.length} pressables, each a fingertip's press all over`,
    r.areas.length > 0 && small.length === 0 && r.faults.length === 0,
    `smallest ${s ? `${s.name} ${s.w.toFixed(0)}x${s.h.toFixed(0)} px` : 'none'}${small.length ? `; small: ${small.join(', ')}` : ''}` +
    `${r.faults.length ? `; ${r.faults.slice(0, 3).join(', ')}` : ''}`);
  checks.ok(`${screen}: no text under 12 px`, r.text.size >= 12 - 0.01, `${r.text.name} ${r.text.size} px`);
}

const SETTLED = encodeURIComponent('pref set TutStates int 15\npref set earn int 20000\npref set ADD int 1\n');

// The smallest phone the game is played on, through its main screens by taps.
async function thumbReach() {
  const context = await browser.newContext(SMALL_PHONE);
  const game = await GamePage.open(context, `${base}/index.html?nosw&script=${SETTLED}`);
  await checks.step('thumb-sized on a 640 x 360 phone', async () => {
    await game.waitScene('Main', 30000);
    await game.centre('Play');
    await expectThumbSized(game, 'main menu');
    // A tap 3 px beside the drawn settings icon still opens the settings.
    const gear = await game.drawnRect('Setting');
    await game.touch('touchStart', [{ x: gear.left - 3, y: (gear.top + gear.bottom) / 2, id: 1 }]);
    await game.sleep(100);
    await game.touch('touchEnd', []);
    await game.centre('SettingExit');
    checks.ok('a tap 3 px beside the settings icon opens the settings', true);
    await expectThumbSized(game, 'settings');
    await shot(game, 'small-settings');
    // The graphics quality: what the 3D scene is drawn with (scale, shadow map, multisampling, one
    // flying particle in how many), low to high and back to where it was.
    const drawn = {};
    const press = async (arrow, shown) => {
      await game.tap(arrow);
      await game.waitFor(shown, () => game.hook('web_drawn_rect', shown), 3000);
      return game.hook('web_render_quality');
    };
    drawn.MEDIUM = await game.hook('web_render_quality');
    drawn.LOW = await press('QualityDown', 'QualityLow');
    await press('QualityUp', 'QualityMedium');
    drawn.HIGH = await press('QualityUp', 'QualityHigh');
    await press('QualityDown', 'QualityMedium');
    const [low, medium, high] = [drawn.LOW, drawn.MEDIUM, drawn.HIGH].map((d) => d.split(' ').map(Number));
    checks.ok('the graphics quality changes what is drawn', low[0] < medium[0] && low[1] === 0 && low[3] > 1 &&
      medium[1] > 0 && medium[3] === 1 && high[1] > medium[1] && high[2] > 0 && (await game.pref('Quality')) === 'int 1',
    Object.entries(drawn).map(([k, v]) => `${k} ${v}`).join(', '));
    await game.tap('SettingExit');
    await game.tap('BuyCoins');
    await game.centre('buyCoin_4');
    await expectThumbSized(game, 'coin shop');
    await game.tap('Back');
    await game.tap('Play');
    await game.centre('racebtn');
    await expectThumbSized(game, 'garage');
    await shot(game, 'small-garage');
    await game.tap('Upgrade');
    await game.centre('UpgradeExit');
    await expectThumbSized(game, 'upgrades');
    await game.tap('PaintTab');
    await game.centre('PaintRims');
    await expectThumbSized(game, 'paint');
    await shot(game, 'small-paint');
    await game.tap('UpgradeExit');
    await game.tap('racebtn');
    await game.waitScene('modeselection_Zell');
    await game.centre('LevelSelction');
    await expectThumbSized(game, 'modes');
    await game.tap('LevelSelction');
    await game.waitScene('LevelSelction', 15000);
    await game.centre('Level1');
    await expectThumbSized(game, 'level list');
    await shot(game, 'small-level-list');
    await game.tap('Level1');
    await game.waitScene('LevelsScene', 15000);
    await game.centre('AcceleratorPedal', 20000);
    await expectThumbSized(game, 'level');
    await shot(game, 'small-level');
    const asked = await game.page.evaluate(() => window.__persistAsked);
    checks.ok('after the first save the browser is asked once to keep the saves', asked === 1, `asked ${asked} times`);
    const hint = await game.page.evaluate(() => getComputedStyle(document.getElementById('hint')).display);
    checks.ok('no Home Screen hint off iOS', hint === 'none');
  }, game);
  checks.ok('no console errors on the small phone', game.errors.length === 0, game.errors.slice(0, 3).join(' | '));
  await context.close();
}

// A phone with a notch (844 x 390 at ratio 3), an iPhone: the browser reports the safe area (emulated
// through Chromium's own override of CSS env(safe-area-inset-*), as a notched phone's browser sets
// it), the page hands it to the game, and what is anchored to an edge moves in by that side's inset;
// turned round, the notch and the controls change sides. iOS has no install prompt: the page says
// once how to add the game to the Home Screen.
const IPHONE = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) ' +
  'Version/17.5 Mobile/15E148 Safari/604.1';

async function notchedPhone() {
  const context = await browser.newContext({ ...NOTCHED_PHONE, userAgent: IPHONE });
  const game = await GamePage.open(context, `${base}/index.html?nosw&args=--scene%20LevelsScene&script=${SETTLED}`);
  const hintShown = () => game.page.evaluate(() => getComputedStyle(document.getElementById('hint')).display === 'flex');
  const insets = (i) => game.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: i });
  const at = async (...names) => Object.fromEntries(await Promise.all(names.map(async (n) => [n, await game.drawnRect(n)])));
  const { width, height } = NOTCHED_PHONE.viewport;
  await checks.step('a notched phone', async () => {
    await game.waitScene('LevelsScene', 30000);
    checks.ok('iOS without an install prompt: a hint says how to add the game to the Home Screen', await hintShown());
    await shot(game, 'home-screen-hint');
    await game.page.click('#hint-close');
    await insets({ left: 47, right: 0, top: 0, bottom: 21 });
    await game.centre('AcceleratorPedal', 20000);
    let r = await at('LevelInfo', 'LeftButton', 'AcceleratorPedal');
    checks.ok('the notch on the left: the level box and the left arrow keep clear of it and of the home indicator',
      r.LevelInfo.left >= 47 && r.LeftButton.left >= 47 && r.LeftButton.bottom <= height - 21 &&
      r.AcceleratorPedal.bottom <= height - 21,
      `level box ${r.LevelInfo.left.toFixed(1)}, arrow ${r.LeftButton.left.toFixed(1)} / ${(height - r.LeftButton.bottom).toFixed(1)} px`);
    await expectThumbSized(game, 'level at 844 x 390');
    await shot(game, 'notched-level-left');
    // Turned round: the browser moves the inset to the other side.
    await insets({ left: 0, right: 47, top: 0, bottom: 21 });
    await game.sleep(300);
    const turned = await at('LevelInfo', 'Paus', 'AcceleratorPedal');
    checks.ok('turned round, the right-hand controls move in and the left ones go back to the edge',
      width - turned.Paus.right >= 47 && width - turned.AcceleratorPedal.right >= 47 &&
      turned.LevelInfo.left < r.LevelInfo.left - 40,
      `pause ${(width - turned.Paus.right).toFixed(1)}, gas ${(width - turned.AcceleratorPedal.right).toFixed(1)} px from the right; level box at ${turned.LevelInfo.left.toFixed(1)}`);
    await shot(game, 'notched-level-right');
    await insets({});
    await game.sleep(300);
    r = await at('LevelInfo');
    checks.ok('without insets, back at the edges', r.LevelInfo.left < 47, `level box at ${r.LevelInfo.left.toFixed(1)} px`);
    await game.page.reload();
    await game.waitFor('the first frame', async () => (await game.frames()) > 0, 30000);
    await game.sleep(500);
    checks.ok('the hint is shown once only', !(await hintShown()));
  }, game);
  checks.ok('no console errors on the notched phone', game.errors.length === 0, game.errors.slice(0, 3).join(' | '));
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

// A page over plain HTTP from another machine has no Web Locks: the tabs settle who plays over a
// broadcast channel. Two tabs opened together: one plays, the other waits until "Play here".
async function twoTabsWithoutWebLocks() {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(() => { Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }); });
  const [one, two] = await Promise.all([1, 2].map(() => GamePage.open(context, `${base}/index.html?nosw`)));
  await checks.step('two tabs without Web Locks', async () => {
    const playing = async (t) => (await t.frames()) > 0;
    await one.sleep(4000);
    const first = await playing(one), second = await playing(two);
    checks.ok('of two tabs opened together, one plays', first !== second, `${first} ${second}`);
    const [player, waiter] = first ? [one, two] : [two, one];
    await waiter.page.tap('#elsewhere button');
    await waiter.waitFor('the first frame', () => playing(waiter), 30000);
    const stood = await player.frames();
    await player.sleep(500);
    const said = await player.page.evaluate(() => (document.getElementById('elsewhere') || {}).innerText || '');
    checks.ok('"Play here" moves the game to the other tab, and the first stops', /went on in another tab/.test(said) &&
      (await player.frames()) === stood, said.split('\n')[0]);
    checks.ok('no console errors without Web Locks', one.errors.length + two.errors.length === 0,
      one.errors.concat(two.errors).slice(0, 2).join(' | '));
  }, one);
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
      await editor.tap('ShareCopyCode');
      await editor.page.waitForFunction(() => !(Module.copiedText || '').includes('#'), null, { timeout: 5000 })
        .catch(() => {});
      const code = await editor.page.evaluate(() => Module.copiedText || '');
      checks.ok(`COPY CODE copies the link's code alone (${size})`, code === link.split('#track=')[1],
        `${code.length} characters`);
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

// Sessions in browser contexts of their own run side by side; the player's session, whose killed-tab
// rounds end every page of this browser, runs alone.
await serverAnswers();
await Promise.all([sharedTracks(), thumbReach(), notchedPhone()]);
await playerSession();
await Promise.all([offlineStart(), newBuildReplacesTheCopy(), noStorage(), twoTabsWithoutWebLocks(), storageFull(),
  noMotionSensor(), noWebGl2()]);
await browser.close();
server.close();
console.log(`${checks.passed} passed, ${checks.failed} failed`);
process.exit(checks.failed ? 1 : 0);
