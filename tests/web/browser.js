// What the browser tests share: the built page served from a local port, and headless Chromium
// driven over its DevTools protocol.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');

const site = process.env.CHUTE_WEB_SITE || path.resolve(__dirname, '../../build-web/site');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.data': 'application/octet-stream',
  '.chr': 'application/octet-stream',
};

// Serves the site folder (and any extra files the test names) on 127.0.0.1, on a free port.
// `offline` set, it answers nothing, as a network that is gone.
async function serve(extra = {}) {
  const server = http.createServer((request, response) => {
    if (server.offline) {
      request.socket.destroy();
      return;
    }
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).replace(/^\/+/, '') || 'index.html';
    const file = extra[name] || path.join(site, path.normalize(name));
    if (!file.startsWith(site) && !extra[name]) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(bytes);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.url = `http://127.0.0.1:${server.address().port}/`;
  return server;
}

// The Chromium on the PATH, or the one CHUTE_CHROMIUM names.
function chromiumPath() {
  if (process.env.CHUTE_CHROMIUM) return process.env.CHUTE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // Not this one.
    }
  }
  throw new Error('no Chromium on the PATH (install Debian\'s chromium, or name one in CHUTE_CHROMIUM)');
}

// Headless Chromium with WebGL 2 in software, no network of its own, a fresh profile.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'chute-chromium-'));
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    '--disable-default-apps', '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`,
  ];
  // Chromium will not start as root with its sandbox; ordinary users keep it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, ignoreDefaultArgs: ['--headless'] });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page of the browser at a phone's size, with its console errors collected.
async function openPage(browser, url, { width = 360, height = 740, scale = 2, mobile = true } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: mobile, hasTouch: mobile });
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

// Waits for the game's first frame; the milliseconds from the page's start to it.
async function firstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => window.chute && (window.chute.firstFrameMilliseconds !== null || window.chute.finished), { timeout });
  const finished = await page.evaluate(() => window.chute.finished);
  if (finished) throw new Error(`the game stopped before its first frame: ${finished.output.join('\n')}`);
  return page.evaluate(() => window.chute.firstFrameMilliseconds);
}

const state = (page) => page.evaluate(() => window.chute.state());

// Waits until the game's state passes `test`; the state then.
async function until(page, test, what, timeout = 20000) {
  const start = Date.now();
  for (;;) {
    const now = await state(page);
    if (test(now)) return now;
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}; the state is ${JSON.stringify(now)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

module.exports = { serve, launch, openPage, firstFrame, state, until, site };
