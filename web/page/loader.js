// Loads the game: checks that the browser can run it, downloads the module and the packed content
// with one progress bar (the module compiles while it downloads), hands them to emscripten, and
// takes the loading screen away once the game's first picture is up. Also registers the service
// worker that keeps the page working offline. Each step leaves a performance mark ("pellowick:…").
'use strict';
(function () {
  const loading = document.getElementById('loading');
  const bar = document.getElementById('bar');
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const splash = document.getElementById('splash');
  // The two large downloads; the bar follows their bytes.
  const files = ['pellowick.wasm', 'pellowick.data'];
  const mark = (name) => performance.mark('pellowick:' + name);

  function show(fraction, text) {
    const percent = Math.round(Math.min(Math.max(fraction, 0), 1) * 100);
    bar.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    if (text !== undefined) status.textContent = text;
  }

  function fail(text) {
    status.textContent = text;
    bar.style.background = '#f06a6a';
    console.error('page: ' + text);
  }

  // What the game needs of the browser, asked before anything large is downloaded. The drawing
  // context is made here, so the browser sets it up while the files download: the game takes
  // this same one (a canvas has one context), hence the game's own attributes (WebCanvas.cpp).
  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') return 'WebAssembly';
    const attributes = { alpha: false, depth: true, stencil: true, antialias: false, premultipliedAlpha: false };
    if (typeof WebGL2RenderingContext !== 'function' || !canvas.getContext('webgl2', attributes)) return 'WebGL 2';
    return null;
  }

  // The loading screen is the splash picture; the game counts the time it has been up.
  function splashShown() {
    window.Module = window.Module || {};
    if (window.Module.pellowickSplashShownAt === undefined) {
      window.Module.pellowickSplashShownAt = performance.now();
      mark('splash picture');
    }
  }
  if (splash.complete && splash.naturalWidth > 0) splashShown();
  else splash.addEventListener('load', splashShown, { once: true });

  // A response whose body reports bytes as they pass, for a consumer that reads it as a stream.
  function counted(response, onBytes) {
    const length = Number(response.headers.get('Content-Length')) || 0;
    onBytes(0, length);
    if (!response.body) return response;
    let received = 0;
    const reader = response.body.getReader();
    const body = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        received += value.length;
        onBytes(received, length);
        controller.enqueue(value);
      },
      cancel: (why) => reader.cancel(why),
    });
    return new Response(body, { headers: response.headers });
  }

  async function fetchOk(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    return response;
  }

  // The module, compiled as its bytes arrive where the browser can (and from the whole file where not).
  async function compileModule(onBytes) {
    if (typeof WebAssembly.compileStreaming === 'function') {
      try {
        return await WebAssembly.compileStreaming(counted(await fetchOk(files[0]), onBytes));
      } catch (e) {
        console.warn('page: no streaming compile (' + e.message + '), compiling the whole file');
      }
    }
    return WebAssembly.compile(await counted(await fetchOk(files[0]), onBytes).arrayBuffer());
  }

  async function downloadData(onBytes) {
    return counted(await fetchOk(files[1]), onBytes).arrayBuffer();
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
    const progress = (i) => (got, total) => {
      received[i] = got;
      totals[i] = Math.max(total, got);
      const all = totals.reduce((a, b) => a + b, 0);
      const sum = received.reduce((a, b) => a + b, 0);
      show(all > 0 ? 0.9 * sum / all : 0,
           'Loading… ' + (sum / 1048576).toFixed(1) + (all ? ' / ' + (all / 1048576).toFixed(1) : '') + ' MB');
    };
    const compiled = compileModule(progress(0)).then((module) => {
      mark('module compiled');
      return module;
    });
    const data = await downloadData(progress(1));
    mark('content downloaded');
    // The script was preloaded beside the downloads; it runs once the content is here, as the
    // content pack is taken from getPreloadedPackage the moment the script starts.
    show(0.95, 'Starting…');

    window.Module = Object.assign(window.Module || {}, {
      canvas: canvas,
      print: print,
      printErr: print,
      instantiateWasm: (imports, done) => {
        compiled
          .then((module) => WebAssembly.instantiate(module, imports).then((instance) => done(instance, module)))
          .catch((e) => fail('Could not start the game: ' + e.message));
        return {};
      },
      getPreloadedPackage: (name) => (name.endsWith('pellowick.data') ? data : null),
      onRuntimeInitialized: () => mark('content unpacked'),
      pellowickShowGame: () => {
        mark('first frame');
        show(1);
        loading.classList.add('done');
        console.log('page: game shown');
      },
      pellowickShowFailure: (text) => fail(text),
      onAbort: (what) => fail('The game stopped: ' + what),
    });
    const script = document.createElement('script');
    script.src = 'pellowick.js';
    script.onerror = () => fail('Could not load the game.');
    document.body.appendChild(script);
  }

  mark('loader');
  const missing = missingFeature();
  if (missing) fail('This browser cannot run the game: it needs ' + missing + '. Please open it in a newer browser.');
  else start().catch((e) => fail('Could not load the game: ' + e.message));

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('page: no offline copy: ' + e.message));
  }
})();
