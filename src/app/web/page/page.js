// The page around the game's module (chute.js): its arguments from the address, the loading bar,
// the data folder in the browser's storage, sound on the first touch, the back gesture, and a
// plain message when the game cannot run here.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const message = document.getElementById('message');
  const output = document.getElementById('output');
  const query = new URLSearchParams(location.search);

  function fail(text) {
    loading.hidden = true;
    canvas.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    fail('Chute needs WebGL 2, which this browser does not offer. A recent Chrome, Firefox or Safari plays it.');
    return;
  }

  // Sharp on dense screens, but never more than two pixels per point: a phone at three would
  // draw over twice the pixels for little to see.
  const pixelRatioCap = 2;
  const pixelRatio = Math.min(window.devicePixelRatio || 1, pixelRatioCap);
  Object.defineProperty(window, 'devicePixelRatio', { get: () => pixelRatio });

  // The program's arguments: `autopilot&seed=S&frames=N` is a headless autopilot run that prints
  // its report, `replay=<file>` plays a recording back, `bench-render&size=WxH` prints the render
  // benchmark's figures; otherwise the game plays in the page.
  const args = [];
  const headless = query.has('frames') || query.has('replay') || query.has('bench-render');
  if (headless) {
    // A replay keeps a data folder of its own; an autopilot run gets a fresh one, so neither
    // touches the player's best.
    args.push('--headless');
    if (query.has('bench-render')) args.push('--bench-render', '--size', query.get('size') || '1280x720');
    else if (!query.has('replay')) args.push('--report', '--data-dir', '/tmp/chute-run');
  } else {
    args.push('--size', `${window.innerWidth}x${window.innerHeight}`);
  }
  if (query.has('autopilot')) args.push('--autopilot');
  if (query.has('seed')) args.push('--seed', query.get('seed'));
  if (query.has('frames')) args.push('--frames', query.get('frames'));
  if (query.has('replay')) args.push('--replay', '/tmp/replay.chr');

  const lines = [];
  let flushing = false;
  let flushAgain = false;

  const Module = {
    canvas,
    arguments: args,
    print(text) { lines.push(text); console.log(text); },
    printErr(text) { lines.push(text); console.warn(text); },
    setStatus(text) {
      // Emscripten reports the data download as "Downloading data... (done/total)".
      const parts = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text);
      if (parts) progress.style.width = `${(100 * Number(parts[1])) / Number(parts[3])}%`;
    },
    preRun: [function () {
      const FS = Module.FS;
      FS.mkdir('/data');
      FS.mount(FS.filesystems.IDBFS, {}, '/data');
      Module.addRunDependency('chute-storage');
      FS.syncfs(true, (error) => {
        if (error) console.warn('The saved game could not be read from the browser\'s storage:', error);
        Module.removeRunDependency('chute-storage');
      });
      if (query.has('replay')) {
        Module.addRunDependency('chute-replay');
        fetch(query.get('replay'))
          .then((response) => { if (!response.ok) throw new Error(response.statusText); return response.arrayBuffer(); })
          .then((bytes) => { FS.writeFile('/tmp/replay.chr', new Uint8Array(bytes)); })
          .catch((error) => { lines.push(`the replay could not be fetched: ${error}`); })
          .finally(() => Module.removeRunDependency('chute-replay'));
      }
    }],
    // The data folder goes back to the browser's storage; one copy at a time, the latest last.
    chuteFlushStorage() {
      if (flushing) { flushAgain = true; return; }
      flushing = true;
      Module.FS.syncfs(false, (error) => {
        flushing = false;
        if (error) console.warn('The game could not be saved to the browser\'s storage:', error);
        if (flushAgain) { flushAgain = false; Module.chuteFlushStorage(); }
      });
    },
    chuteFirstFrame() {
      loading.hidden = true;
      // From the start of the page's navigation.
      window.chute.firstFrameMilliseconds = performance.now();
    },
    chuteFinished(status) {
      loading.hidden = true;
      window.chute.finished = { status, output: lines.slice() };
      if (headless || status !== 0) {
        canvas.hidden = true;
        output.textContent = lines.join('\n');
        output.hidden = false;
      }
    },
    onAbort(what) { fail(`Chute stopped: ${what}. Reloading the page starts it again.`); },
  };
  window.Module = Module;

  // For the page's tests and anyone curious: the running game's state, as numbers.
  window.chute = {
    state: () => JSON.parse(Module.UTF8ToString(Module._chute_state())),
    // Whether every save has reached the browser's storage: the copy back is asynchronous and
    // takes a few milliseconds after the frame that saved (longer on a slow device).
    storageSettled: () => !flushing && !flushAgain,
    firstFrameMilliseconds: null,
    finished: null,
  };

  // Browsers start sound only from a touch, a click or a key.
  function startSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['pointerdown', 'touchstart', 'keydown']) {
    window.addEventListener(type, startSound, { capture: true, passive: true });
  }
  // No menu on a long press or a right click.
  window.addEventListener('contextmenu', (event) => event.preventDefault());

  // The back gesture (or button) is the game's back key: an entry of our own in the history
  // takes it, and is put back each time.
  if (!headless) {
    history.pushState({ chute: true }, '');
    window.addEventListener('popstate', () => {
      history.pushState({ chute: true }, '');
      if (Module._chute_back_key) Module._chute_back_key();
    });
  }

  window.addEventListener('error', (event) => {
    if (!window.chute.firstFrameMilliseconds && !window.chute.finished) fail(`Chute could not start: ${event.message}`);
  });

  if ('serviceWorker' in navigator && !headless) {
    navigator.serviceWorker.register('service-worker.js').catch((error) => console.warn('No offline copy:', error));
  }

  const script = document.createElement('script');
  script.src = 'chute.js';
  script.onerror = () => fail('Chute could not be downloaded. Check the connection and reload the page.');
  document.body.appendChild(script);
})();
