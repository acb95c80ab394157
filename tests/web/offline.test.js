// Installable from the browser, and playable without a network once loaded.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { firstFrame, launch, openPage, serve, state } = require('./browser.js');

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

test('Chromium finds the page installable and it starts again with the network gone', async () => {
  const page = await openPage(browser, server.url);
  await firstFrame(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.orientation, 'portrait');
  assert.equal(parsed.display, 'fullscreen');

  // Until the worker has kept every file, a load without the network would miss some.
  await page.waitForFunction(async () => {
    const cache = await caches.open('chute');
    return (await cache.keys()).length >= 10;
  });
  server.offline = true;
  await page.reload({ waitUntil: 'load' });
  await firstFrame(page);
  assert.equal((await state(page)).state, 'waiting');
  assert.deepEqual(page.errors, []);
  await page.close();
});
