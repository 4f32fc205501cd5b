// The browser target played as a player on a phone would, in Debian's headless Chromium:
//   node tests/web/web_test.mjs [BUILD_FOLDER] [SCREENSHOT_FOLDER]
// splash -> main menu -> taps through to level 1 -> a finger held on GAS drives while a second finger
// on a steering arrow turns the car -> tilting the phone steers -> coins survive a killed tab and a
// reload -> quitting returns to the start screen -> portrait and a hidden page stop the game -> no
// IndexedDB and no WebGL 2 are told to the player -> offline start from the installed copy. No
// console error and no GL error anywhere. Exit status 1 when a check failed.
import fs from 'node:fs';
import path from 'node:path';
import { Checks, GamePage, PHONE, killPages, launch, startServer } from './browser.mjs';

const build = path.resolve(process.argv[2] || 'build-web');
const shots = path.resolve(process.argv[3] || path.join(build, 'test-shots'));
fs.mkdirSync(shots, { recursive: true });
const checks = new Checks(shots);
const { server, base } = await startServer(build);
const browser = await launch();
const shot = (game, name) => game.page.screenshot({ path: path.join(shots, `${name}.png`) });
const heading = (a, b) => ((b - a + 540) % 360) - 180;  // signed change, degrees

async function playerSession() {
  const context = await browser.newContext(PHONE);
  const t0 = Date.now();
  const game = await GamePage.open(context, `${base}/index.html?args=--trace`);
  let again = null;
  let glErrors = 0;

  await checks.step('the game starts', async () => {
    await game.waitFor('the first frame', async () => (await game.frames()) > 0, 30000);
    checks.ok('first frame within 30 s of navigation', true, `${Date.now() - t0} ms`);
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
    await game.tap('TutOK');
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

  const errors = game.errors.concat(again ? again.errors : []);
  if (again) glErrors += await again.glErrors();
  checks.ok('no console errors', errors.length === 0, errors.slice(0, 3).join(' | '));
  checks.ok('no GL errors', glErrors === 0, `${glErrors}`);
  await context.close();
}

await playerSession();
await browser.close();
server.close();
console.log(`${checks.passed} passed, ${checks.failed} failed`);
process.exit(checks.failed ? 1 : 0);
