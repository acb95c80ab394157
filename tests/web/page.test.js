// The page in headless Chromium at a phone's size: its first frame, real touches, hiding.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { decode } = require('./png.js');
const { firstFrame, launch, openPage, serve, state, until } = require('./browser.js');

let server;
let browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// Colours as the offscreen render tests read them.
const isWater = ([r, , b]) => b > r + 40;
const isPaint = (p) => Math.min(...p) > 100 && Math.max(...p) - Math.min(...p) < 40;
const isWhite = (p) => Math.min(...p) > 225;
const isSky = ([r, g, b]) => r > 120 && b < r + 40 && !isWhite([r, g, b]);

test('the page draws the idle screen at a phone\'s size with no console error', async () => {
  const page = await openPage(browser, server.url);
  await firstFrame(page);
  await until(page, (now) => now.frames > 30, 'thirty frames');
  const shot = decode(Buffer.from(await page.screenshot()));
  assert.equal(shot.width, 720, 'drawn at the device pixel ratio of 2');
  assert.equal(shot.height, 1480);
  const { width: w, height: h } = shot;
  // Sky at the top, between the buttons, and down the left side above the chute.
  for (const [x, y] of [[0.5, 0.02], [0.05, 0.2], [0.95, 0.3]]) {
    assert.ok(isSky(shot.at(x * w, y * h)), `sky at (${x}, ${y}): ${shot.at(x * w, y * h)}`);
  }
  // Water in front of the tube and beside it.
  for (const [x, y] of [[0.5, 0.7], [0.2, 0.65], [0.8, 0.65]]) {
    assert.ok(isWater(shot.at(x * w, y * h)), `water at (${x}, ${y}): ${shot.at(x * w, y * h)}`);
  }
  // A wall's paint somewhere along the chute's sides.
  let paint = 0;
  for (let y = Math.round(0.35 * h); y < 0.55 * h; y += 4) {
    for (let x = 0; x < w; x += 4) paint += isPaint(shot.at(x, y)) ? 1 : 0;
  }
  assert.ok(paint > 200, `wall paint in ${paint} samples`);
  // The start text: white letters in the band under the title and the high score.
  let letters = 0;
  for (let x = 0; x < w; ++x) {
    for (let y = Math.round(0.27 * h); y < 0.30 * h; ++y) letters += isWhite(shot.at(x, y)) ? 1 : 0;
  }
  assert.ok(letters > 500, `${letters} white pixels of the start text`);
  assert.deepEqual(page.errors, []);
  const now = await state(page);
  assert.equal(now.state, 'waiting');
  assert.equal(now.paused, false);
  // A phone's main pointer is a finger: the game knows it has no keyboard, so it says "tap".
  assert.equal(now.keyboard, false);
  await page.close();
});

test('a page whose main pointer is a mouse has a keyboard to play with', async () => {
  const page = await openPage(browser, server.url, { width: 1280, height: 720, scale: 1, mobile: false });
  await firstFrame(page);
  assert.equal((await state(page)).keyboard, true);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Real touch events, as a phone's browser makes them.
async function touches(page) {
  const cdp = await page.createCDPSession();
  return async (type, points) => {
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  };
}

// One finger (and, with `second`, another at the same time) dragging across the screen in steps.
async function drag(touch, from, to, second = null) {
  const steps = 8;
  const at = (a, b, t) => [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t];
  const points = (t) => (second ? [at(from, to, t), at(second.from, second.to, t)] : [at(from, to, t)]);
  await touch('touchStart', points(0));
  for (let step = 1; step <= steps; ++step) {
    await sleep(20);
    await touch('touchMove', points(step / steps));
  }
  await sleep(20);
  await touch('touchEnd', []);
}

// How far the tube goes sideways over a drag, once it has come to rest.
async function sideways(page, run) {
  const before = (await state(page)).lateral;
  await run();
  await sleep(800);
  return (await state(page)).lateral - before;
}

test('a tap starts the run, a drag steers, and a second finger does not add its drag', async () => {
  const page = await openPage(browser, server.url);
  await firstFrame(page);
  const touch = await touches(page);
  const sound = () => page.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext.state);
  await touch('touchStart', [[180, 500]]);
  await sleep(30);
  await touch('touchEnd', []);
  await until(page, (now) => now.state === 'riding', 'the run to start');
  assert.equal(await sound(), 'running', 'sound starts with the first touch');
  await sleep(500);

  const right = await sideways(page, () => drag(touch, [150, 600], [210, 600]));
  assert.ok(right > 0.1, `a drag to the right moves the tube right (${right} m)`);
  const left = await sideways(page, () => drag(touch, [210, 600], [150, 600]));
  assert.ok(left < -0.1, `and one to the left moves it back (${left} m)`);
  // The first finger drags right as before while a second drags twice as far left.
  const both = await sideways(page, () => drag(touch, [150, 600], [210, 600], { from: [250, 650], to: [130, 650] }));
  assert.ok(Math.abs(both - right) < 0.25 * right, `the first finger steers alone: ${both} m against ${right} m`);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('hiding the page pauses the game and showing it again resumes it', async () => {
  const page = await openPage(browser, server.url);
  await firstFrame(page);
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'hidden');
  assert.equal((await state(page)).paused, true);
  await page.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'visible');
  const frames = (await state(page)).frames;
  const resumed = await until(page, (now) => now.frames > frames + 10, 'frames after showing the page again');
  assert.equal(resumed.paused, false);
  assert.deepEqual(page.errors, []);
  await other.close();
  await page.close();
});

test('the back gesture pauses and resumes the game, and turning the phone re-lays the screen', async () => {
  const page = await openPage(browser, server.url);
  await firstFrame(page);
  assert.deepEqual(await state(page).then(({ width, height }) => [width, height]), [720, 1480]);
  await page.evaluate(() => history.back());
  await until(page, (now) => now.paused, 'the back gesture to pause');
  await page.evaluate(() => history.back());
  await until(page, (now) => !now.paused, 'the back gesture again to resume');
  assert.equal(await page.evaluate(() => location.href), server.url, 'the page stays');

  await page.setViewport({ width: 740, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await until(page, (now) => now.width === 1480 && now.height === 720, 'the screen to follow the turn');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a browser without WebGL 2, or a module that fails, gets a plain message instead of a blank page', async () => {
  const noWebGl = await browser.newPage();
  await noWebGl.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
    };
  });
  await noWebGl.goto(server.url);
  const shown = (page) => page.evaluate(() => {
    const message = document.getElementById('message');
    return message.hidden ? null : message.textContent;
  });
  assert.match(await shown(noWebGl), /WebGL 2/);
  await noWebGl.close();

  // A damaged download of the module.
  const broken = await serve({ 'chute.wasm': __filename });
  const page = await browser.newPage();
  await page.goto(broken.url);
  await page.waitForFunction(() => !document.getElementById('message').hidden);
  assert.match(await shown(page), /Chute stopped/);
  await page.close();
  broken.close();
});
