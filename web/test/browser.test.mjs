// The web build in Debian's chromium, headless, as a phone with touch: from loading to a won
// level, the save kept across a reload, a broken save put aside, other phone screens and a
// rotation, a browser too old for the game, and the page offline.
// Needs build/web (make web). Run: node --test web/test/*.test.mjs
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../serve.mjs';
import { decodePng } from './png.mjs';
import { GamePage, launchBrowser, newPhone } from './game-page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build/web');
let server, port, browser, context, game;
let nextLevel;  // the level after the first, as the funnel has it

// Where the first level (level_scan) keeps its people, the tool-change button and the next-level
// panel on the 540 x 1170 screen, as a headless run of the same content shows them.
const TOOL_CHANGE = [347, 370];
const STRANGER = [259, 508], WEAVER = [340, 501];  // the alien and the parasite of section 1
const JAMMER = [414, 452], PILGRIM = [264, 508], MERCHANT = [346, 501];  // section 2
const NEXT_LEVEL = [270, 585];
const SKY = [270, 1050];  // nothing to zap up there

before(async () => {
  server = await serve(root, 0);
  port = server.address().port;
  browser = await launchBrowser();
  context = await newPhone(browser);
});

after(async () => {
  await browser?.close();
  server?.closeAllConnections();
  server?.close();
});

test('the page loads, shows the splash, then the start panel of the first level', async () => {
  game = await GamePage.open(context, `http://localhost:${port}/`);
  await game.waitForLine('page: game shown');
  await game.waitForLine('scene splash loaded');
  await game.waitForLine('scene level_scan loaded');
  await game.waitForLine('start panel shown, start button at (270, 200)');

  // The loading screen is the splash picture; with the game's own splash it stays up for at least
  // the two seconds of fade-in, hold and fade-out (by the page's clock).
  const [origin, pictureAt] = await game.page.evaluate(() =>
    [performance.timeOrigin, performance.getEntriesByName('pellowick:splash picture')[0]?.startTime]);
  assert.ok(pictureAt >= 0, 'the loading screen never showed the splash picture');
  const left = game.lines.find((l) => l.text.includes('scene splash left'));
  assert.ok(left, game.log());
  assert.ok(left.at + game.started - origin - pictureAt >= 2000, `the splash was up only ${left.at + game.started - origin - pictureAt} ms`);

  // Headless chromium draws with SwiftShader: the game knows it and skips the multisampling.
  assert.ok(game.lines.some((l) => l.text.includes('Software WebGL: drawing without multisampling')), game.log());

  // The canvas fills the phone's screen at its pixel ratio: the game's own 540 x 1170.
  const size = await game.page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(size, [540, 1170]);
  assert.equal(await game.page.evaluate(() => document.getElementById('loading').classList.contains('done')), true);

  const shot = decodePng(await game.page.screenshot());
  assert.equal(shot.width, 540);
  const colours = new Set();
  for (let y = 0; y < shot.height; y += 7)
    for (let x = 0; x < shot.width; x += 7) colours.add(shot.pixel(x, y).slice(0, 3).join(','));
  assert.ok(colours.size > 20, `the picture has only ${colours.size} colours`);
  // The start button is drawn where the game says it is: green beside its label (screenshot rows
  // run top down).
  for (const x of [160, 380]) {
    const [r, g, b] = shot.pixel(x, 1170 - 200);
    assert.ok(g > 150 && g > r + 60 && g > b + 40, `no green start button at (${x}, 200): ${[r, g, b]}`);
  }
});

test('a tap on start starts the sound and the first section ride', async () => {
  const audio = () => game.page.evaluate(() => Object.values(AL.contexts).map((c) => c.audioCtx.state));
  assert.deepEqual(await audio(), ['suspended'], 'sound waits for the first tap');
  const from = game.lines.length;
  await game.tap(270, 200);
  await game.waitForLine('section 1 of 2: riding', { from });
  assert.deepEqual(await audio(), ['running']);
});

test('touches win the first level: a tool swap, a zap under a second finger, the jammer, the aliens', async () => {
  let from = await game.waitForLine('mode Scanning');
  await game.tap(...TOOL_CHANGE);
  from = await game.waitForLine('mode Shooting', { from });

  // Two fingers: the first on the alien, a second on the sky; the first lifts while the second
  // is still down. Only the first touch counts, so the alien is zapped, not the sky. A busy machine can stretch a tap past the game's tap
  // time, so taps are given again until the section ends.
  const cdp = await context.newCDPSession(game.page);
  const a = await game.toPage(...STRANGER), b = await game.toPage(...SKY);
  const twoFingers = async () => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...a, id: 1 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...a, id: 1 }, { ...b, id: 2 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ ...a, id: 1 }] });  // lifts the first
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  const zapUntil = async (line, taps) => {
    for (let round = 0; ; ++round) {
      for (const tap of taps) {
        await tap();
        await game.pause(700);
      }
      const done = game.lines.findIndex((l, k) => k >= from && l.text.includes(line));
      if (done >= 0) return done;
      assert.ok(round < 4, `no ${line} after the taps; the log:\n` + game.log(from));
      await game.pause(1500);
    }
  };
  from = await zapUntil('mode StopControls', [twoFingers, () => game.tap(...WEAVER)]);
  from = await game.waitForLine('section 1 of 2 completed', { from, timeout: 30000 });

  from = await game.waitForLine('mode Scanning', { from, timeout: 20000 });
  await game.pause(500);
  await game.tap(...TOOL_CHANGE);
  from = await game.waitForLine('mode Shooting', { from });
  await game.pause(300);
  from = await zapUntil('mode StopControls', [
    () => game.tap(...JAMMER),
    () => game.tap(...PILGRIM),
    () => game.tap(...MERCHANT),
  ]);
  from = await game.waitForLine('section 2 of 2 completed', { from, timeout: 30000 });

  // The victory panels take a few seconds; tap the next-level panel until the next level loads.
  const end = Date.now() + 30000;
  const loaded = () => game.lines.slice(from).map((l) => /scene (\S+) loaded/.exec(l.text)).find((m) => m);
  while (!loaded()) {
    assert.ok(Date.now() < end, 'the next level never loaded; the log:\n' + game.log(from));
    await game.tap(...NEXT_LEVEL);
    await game.pause(1000);
  }
  nextLevel = loaded()[1];
  assert.notEqual(nextLevel, 'level_scan');
  assert.ok(!game.lines.some((l) => /miss|human was zapped/i.test(l.text)), game.log());
  await game.dataStored();
});

test('after a reload the save brings the player to the next level', async () => {
  await game.reload();
  await game.waitForLine(`scene ${nextLevel} loaded`);
  await game.waitForLine('start panel shown');
  assert.ok(!game.lines.some((l) => l.text.includes('scene level_scan loaded')), game.log());
  const files = await game.page.evaluate(() => Module.FS.readdir('/pellowick'));
  assert.ok(files.includes('Pellowick.sav'), files.join(' '));
  assert.ok(!files.some((f) => f.endsWith('.tmp')), 'no temporary file is left: ' + files.join(' '));
  // A mouse works as the touch too.
  const from = game.lines.length;
  const start = await game.toPage(270, 200);
  await game.page.mouse.click(start.x, start.y);
  await game.waitForLine('section 1 of 2: riding', { from });
});

test('a broken save is put aside and the game starts afresh', async () => {
  await game.page.evaluate(() => Module.FS.writeFile('/pellowick/Pellowick.sav', 'not a save file'));
  await game.dataStored();
  await game.reload();
  await game.waitForLine(/cannot decode save file \/pellowick\/Pellowick\.sav .*moved it to/);
  await game.waitForLine('scene level_scan loaded');
  await game.waitForLine('start panel shown');
  const files = await game.page.evaluate(() => Module.FS.readdir('/pellowick'));
  const aside = files.filter((f) => f.startsWith('Pellowick.sav') && f !== 'Pellowick.sav');
  assert.equal(aside.length, 1, files.join(' '));
  const kept = await game.page.evaluate((f) => Module.FS.readFile('/pellowick/' + f, { encoding: 'utf8' }), aside[0]);
  assert.equal(kept, 'not a save file');
});

test('going out of view holds the sound, coming back plays it again', async () => {
  // Headless chromium never hides a page, so the page is told it is hidden the way a browser
  // tells it: document.hidden, then the visibilitychange event.
  const setHidden = (hidden) => game.page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const audio = (state) => game.page.waitForFunction(
    (s) => Object.values(AL.contexts).every((c) => c.audioCtx.state === s), state, { timeout: 5000 });
  await game.tap(...SKY);  // this page's first tap starts its sound
  await audio('running');
  const from = game.lines.length;
  await setHidden(true);
  await game.waitForLine('page hidden', { from });
  await audio('suspended');
  await setHidden(false);
  await game.waitForLine('page shown', { from });
  await audio('running');
});

test("the phone's back button on the start panel leaves the game for the page before it", async () => {
  const page = await context.newPage();
  const back = new GamePage(page, '');
  await page.goto('about:blank');
  await page.goto(`http://localhost:${port}/`);
  await back.waitForLine('start panel shown');
  await back.tap(...SKY);  // a first tap: the page now keeps a history entry for the back button
  await back.pause(300);
  await page.evaluate(() => history.back());
  await page.waitForURL('about:blank', { timeout: 10000 });
  await page.close();
});

test('other phone screens: the canvas fills the height at the pixel ratio, also after a rotation', async () => {
  const screens = [
    { width: 412, height: 915, ratio: 2 },
    { width: 360, height: 780, ratio: 3 },
  ];
  const aspect = 540 / 1170;  // the game's layout, kept in landscape too
  for (const { width, height, ratio } of screens) {
    const phone = await browser.newContext({
      viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: true, isMobile: true,
    });
    const page = new GamePage(await phone.newPage(), '');
    await page.page.goto(`http://localhost:${port}/`);
    await page.waitForLine('page: game shown');
    // The canvas as the page shows it: its backing size, its box, and the window's size.
    const fits = async (w, h) => {
      await page.page.waitForFunction(([w, h]) => canvas.getBoundingClientRect().height === h && innerWidth === w,
                                      [w, h], { timeout: 10000 });
      const got = await page.page.evaluate(() => {
        const r = canvas.getBoundingClientRect();
        return { width: canvas.width, height: canvas.height, left: r.left, right: r.right, top: r.top, boxWidth: r.width };
      });
      const name = `${w} x ${h} at ${ratio}`;
      const cssWidth = Math.min(w, h * aspect);
      assert.ok(Math.abs(got.boxWidth - cssWidth) < 1, `${name}: canvas ${got.boxWidth} CSS pixels wide`);
      assert.ok(got.left >= 0 && got.right <= w + 0.5 && got.top === 0, `${name}: canvas off the screen`);
      assert.ok(Math.abs(got.left - (w - got.right)) < 1, `${name}: canvas not centred`);
      assert.equal(got.height, Math.round(h * ratio), name);
      assert.equal(got.width, Math.round(cssWidth * ratio), name);
    };
    await fits(width, height);
    await page.page.setViewportSize({ width: height, height: width });  // turned to landscape
    await fits(height, width);
    await page.page.setViewportSize({ width, height });
    await fits(width, height);
    // Still drawing: the picture is not one colour. Taken on the start panel, as before it the
    // splash's fade and the cover may fill the screen with black on a busy machine.
    await page.waitForLine('start panel shown', { timeout: 60000 });
    const shot = decodePng(await page.page.screenshot({ scale: 'css' }));
    const colours = new Set();
    for (let y = 0; y < shot.height; y += 9) for (let x = 0; x < shot.width; x += 9) colours.add(shot.pixel(x, y).join());
    assert.ok(colours.size > 5, `${width} x ${height}: the picture has ${colours.size} colours`);
    assert.deepEqual(page.errors, []);
    await phone.close();
  }
});

test('a browser that lacks what the game needs is told so before anything large is downloaded', async () => {
  const cases = [
    { name: 'no WebAssembly', message: 'it needs WebAssembly', script: () => { delete window.WebAssembly; } },
    {
      name: 'no WebGL 2 context', message: 'it needs WebGL 2',
      script: () => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
        };
      },
    },
  ];
  for (const { name, message, script } of cases) {
    const old = await browser.newContext({ viewport: { width: 360, height: 780 } });
    await old.addInitScript(script);
    const page = await old.newPage();
    const asked = [];
    page.on('request', (r) => asked.push(path.basename(new URL(r.url()).pathname)));
    await page.goto(`http://localhost:${port}/`);
    await page.waitForFunction((m) => document.getElementById('status').textContent.includes(m), message,
                               { timeout: 10000 });
    assert.match(await page.textContent('#status'), /^This browser cannot run the game/);
    for (const big of ['pellowick.wasm', 'pellowick.data'])
      assert.ok(!asked.includes(big), `${name}, yet ${big} was fetched`);
    await old.close();
  }
  // The module itself needs no WebAssembly feature of the newer browsers (tail calls came with
  // Chrome 112): a WebAssembly engine with tail calls turned off takes it.
  const wasm = path.join(root, 'pellowick.wasm');
  const takes = execFileSync(process.execPath, ['--no-experimental-wasm-return-call', '-e',
    'process.stdout.write(String(WebAssembly.validate(require("fs").readFileSync(process.argv[1]))))', wasm]);
  assert.equal(takes.toString(), 'true', 'the module needs tail calls');
});

test('the page works offline once visited, and has a manifest with icons', async () => {
  const manifest = await game.page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert.equal(manifest.orientation, 'portrait');
  assert.ok(manifest.icons.some((i) => i.sizes === '512x512'));
  await game.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
  });
  server.closeAllConnections();
  await new Promise((r) => server.close(r));
  await game.reload();
  await game.waitForLine('page: game shown');
  await game.waitForLine('start panel shown');
});
