// The web build's simulation against the desktop's: the same seed's autopilot run, and a replay
// recorded on the desktop, end on the same numbers to the last bit.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { after, before, test } = require('node:test');
const { launch, openPage, serve } = require('./browser.js');

// The desktop program, which scripts/test builds before it runs these tests.
const chute = process.env.CHUTE_NATIVE || path.resolve(__dirname, '../../build/src/app/chute/chute');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'chute-web-determinism-'));
let server;
let browser;

before(async () => {
  server = await serve({ 'run.chr': path.join(work, 'run.chr') });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// The desktop program's output, with a data folder of its own (a replay makes its own).
function desktop(...args) {
  const data = args.includes('--replay') ? [] : ['--data-dir', fs.mkdtempSync(path.join(work, 'data-'))];
  return execFileSync(chute, ['--headless', ...data, ...args], { encoding: 'utf8' }).trimEnd().split('\n');
}

// The page's output for the query, once the program has finished.
async function inPage(query) {
  const page = await openPage(browser, `${server.url}?${query}`);
  await page.waitForFunction(() => window.chute && window.chute.finished, { timeout: 120000 });
  const finished = await page.evaluate(() => window.chute.finished);
  assert.deepEqual(page.errors, []);
  await page.close();
  assert.equal(finished.status, 0, finished.output.join('\n'));
  return finished.output;
}

// Ten-minute autopilot runs, each to its end, with every simulated second's report line compared,
// not only the result: seeds 2 and 3 parted within minutes while the page took its sines from its
// own C library.
test('autopilot runs to their ends print the same report in the page as on the desktop', async () => {
  const frames = '36000';
  for (const seed of ['1', '2', '3']) {
    const expected = desktop('--autopilot', '--report', '--seed', seed, '--frames', frames);
    assert.ok(expected.some((line) => /^Run over/.test(line)), `seed ${seed}'s run does not end:\n${expected.join('\n')}`);
    const actual = await inPage(`autopilot&seed=${seed}&frames=${frames}`);
    assert.deepEqual(actual, expected, `seed ${seed}`);
  }
});

test('a replay recorded on the desktop plays in the page to the same distance', async () => {
  const recording = path.join(work, 'run.chr');
  desktop('--autopilot', '--seed', '5', '--frames', '2400', '--record', recording);
  const expected = desktop('--replay', recording);
  const actual = await inPage('replay=run.chr');
  const result = (lines) => lines.find((line) => /game distance/.test(line));
  assert.ok(result(expected), expected.join('\n'));
  assert.equal(result(actual), result(expected));
});
