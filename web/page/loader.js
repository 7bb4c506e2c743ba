// Loads the game: downloads the module and the packed content with one progress bar, hands them
// to emscripten, and takes the loading screen away once the game's first picture is up. Also
// registers the service worker that keeps the page working offline.
'use strict';
(function () {
  const loading = document.getElementById('loading');
  const bar = document.getElementById('bar');
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  // The two large downloads; the bar follows their bytes.
  const files = ['pellowick.wasm', 'pellowick.data'];

  function show(fraction, text) {
    const percent = Math.round(Math.min(Math.max(fraction, 0), 1) * 100);
    bar.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    if (text !== undefined) status.textContent = text;
  }

  function fail(text) {
    status.textContent = text;
    bar.style.background = '#f06a6a';
  }

  // A whole file as an ArrayBuffer, reporting bytes as they arrive.
  async function download(url, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    const length = Number(response.headers.get('Content-Length')) || 0;
    onBytes(0, length);
    if (!response.body) {
      const whole = await response.arrayBuffer();
      onBytes(whole.byteLength, length);
      return whole;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      onBytes(received, length);
    }
    const whole = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) { whole.set(chunk, at); at += chunk.length; }
    return whole.buffer;
  }

  // Log lines go to the console by their level, where the browser test reads them.
  function print(text) {
    if (text.startsWith('[error]')) console.error(text);
    else if (text.startsWith('[warning]')) console.warn(text);
    else console.log(text);
  }

  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  async function start() {
    const received = files.map(() => 0), totals = files.map(() => 0);
    const update = () => {
      const total = totals.reduce((a, b) => a + b, 0);
      const got = received.reduce((a, b) => a + b, 0);
      show(total > 0 ? 0.9 * got / total : 0,
           'Loading… ' + (got / 1048576).toFixed(1) + (total ? ' / ' + (total / 1048576).toFixed(1) : '') + ' MB');
    };
    const [wasm, data] = await Promise.all(files.map((name, i) => download(name, (got, total) => {
      received[i] = got;
      totals[i] = Math.max(total, got);
      update();
    })));
    show(0.95, 'Starting…');

    window.Module = {
      canvas: canvas,
      print: print,
      printErr: print,
      wasmBinary: wasm,
      getPreloadedPackage: (name) => (name.endsWith('pellowick.data') ? data : null),
      pellowickShowGame: () => {
        show(1);
        loading.classList.add('done');
        console.log('page: game shown');
      },
      pellowickShowFailure: (text) => fail(text),
      onAbort: (what) => fail('The game stopped: ' + what),
    };
    const script = document.createElement('script');
    script.src = 'pellowick.js';
    script.onerror = () => fail('Could not load the game.');
    document.body.appendChild(script);
  }

  start().catch((e) => fail('Could not load the game: ' + e.message));

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('page: no offline copy: ' + e.message));
  }
})();
