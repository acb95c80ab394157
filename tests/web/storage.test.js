// The data folder in the browser's storage: a finished run's best survives a reload straight
// after it, and closing the page in the middle of a run loses no earlier best.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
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

// A small page draws fast in software; the game's clock is real time either way.
const small = { width: 240, height: 480, scale: 1 };

async function tap(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 120, y: 240 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

test('a best survives a reload right after the run and the page closing during the next', async () => {
  let page = await openPage(browser, server.url, small);
  await firstFrame(page);
  assert.equal((await state(page)).best, 0, 'a new profile has no best');
  await tap(page);
  // Nobody steers: the tube runs out of air in about twenty seconds.
  const over = await until(page, (now) => now.state === 'dead', 'the run to end', 60000);
  const best = await until(page, (now) => now.best > 0, 'the best to be kept').then((now) => now.best);
  assert.equal(best, Math.round(over.distance));

  // As soon as the save has reached the browser's storage (its copy back is asynchronous), before
  // anything else can happen on the page.
  await page.waitForFunction(() => window.chute.storageSettled(), { timeout: 10000 });
  await page.reload({ waitUntil: 'load' });
  await firstFrame(page);
  assert.equal((await state(page)).best, best, 'the best after a reload');

  await tap(page);
  await until(page, (now) => now.state === 'riding', 'the next run');
  await page.close();
  page = await openPage(browser, server.url, small);
  await firstFrame(page);
  assert.equal((await state(page)).best, best, 'the best after closing the page in the middle of a run');
  assert.deepEqual(page.errors, []);
  await page.close();
});
