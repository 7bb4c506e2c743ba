// The web build's figures: the page's download size (gzip, as a server would send it), the time
// from opening the page to the fully shown start panel (no cache, no service worker; the median of
// several loads), and the frame times of the busiest level (campaign level 28) in headless
// chromium with software WebGL, beside the desktop's figure for the same level under software GL.
// Needs build/web (make web) and, for the level and the desktop figure, build/release's pellowick
// and render_bench (make bench-web builds all three). Run: node web/bench.mjs [loads]
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { serve } from './serve.mjs';
import { GamePage, launchBrowser, newPhone } from './test/game-page.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const root = path.join(repo, 'build/web');
const release = path.join(repo, 'build/release');
const mb = (bytes) => (bytes / 1048576).toFixed(2) + ' MB';
const loads = Math.max(1, Math.min(15, Number(process.argv[2]) || 5));

// The busiest level and how the desktop benchmark plays it: from a save at that level, 2 s after
// it loads, 20 s of the autoplay player's play.
const BUSIEST = 28;
const DESKTOP = `BM_RenderLevel/${BUSIEST}/2/7`;

let raw = 0, packed = 0;
for (const name of readdirSync(root).sort()) {
  const bytes = readFileSync(path.join(root, name));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`${name.padEnd(22)} ${mb(bytes.length).padStart(9)}  gzip ${mb(gz).padStart(9)}`);
}
console.log(`${'download'.padEnd(22)} ${mb(raw).padStart(9)}  gzip ${mb(packed).padStart(9)}`);

// A save at the busiest level, written by the game's own encoder.
function busiestSave() {
  const program = path.join(release, 'pellowick');
  if (!existsSync(program)) return null;
  const dir = mkdtempSync(path.join(tmpdir(), 'pellowick-bench-'));
  try {
    const record = {
      versionOnSave: '0.1.0', lastFunnelNo: 0, highestLevel: BUSIEST, totalLevelsCompleted: BUSIEST,
      levelSectionsCompleted: 0, alienSkinsUnlocked: [], alienSkinsClaimed: [], gunSkinsUnlocked: [],
      gunSkinsClaimed: [], scannerSkinsUnlocked: [], scannerSkinsClaimed: [], nextReward: [0],
      progressToNextReward: [0], chosenSkins: [0, 0, 0], collectedCrystals: [], alreadyRated: true,
    };
    writeFileSync(path.join(dir, 'save.json'), JSON.stringify(record));
    execFileSync(program, ['save', 'encode', path.join(dir, 'save.json'), path.join(dir, 'save.sav')]);
    return readFileSync(path.join(dir, 'save.sav'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The desktop figure: the benchmark's mean frame and its 99th percentile, under software GL.
function desktopFigure() {
  const bench = path.join(release, 'bench/render_bench');
  if (!existsSync(bench)) return 'no build/release/bench/render_bench (make build-release)';
  const out = execFileSync('xvfb-run', ['-a', bench, `--benchmark_filter=${DESKTOP}/`, '--benchmark_format=json'], {
    env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1' },
    encoding: 'utf8',
    stdio: ['ignore', 'pipe', 'ignore'],
    maxBuffer: 16 << 20,
  });
  const run = JSON.parse(out).benchmarks?.find((b) => b.name.startsWith(DESKTOP));
  if (!run) return 'the desktop benchmark gave no figure';
  if (run.error_occurred) return 'the desktop benchmark failed: ' + run.error_message;
  const p99 = run.p99_ms !== undefined ? `, p99 ${Number(run.p99_ms).toFixed(2)} ms` : '';
  return `mean ${Number(run.real_time).toFixed(2)} ms${p99} (llvmpipe, xvfb, ${DESKTOP})`;
}

const server = await serve(root, 0);
const url = `http://localhost:${server.address().port}/`;
const browser = await launchBrowser();
try {
  // Where the time to the start panel goes, in the page's own clock: the loader's marks, then the
  // game's log lines. Each phase ends where the next begins.
  const phases = [
    ['page and loader', 'mark loader'],
    ['content download (module compiles beside it)', 'mark content downloaded'],
    ['script, instantiate, content unpack', 'mark content unpacked'],
    ['main to the first picture', 'mark first frame'],
    ['splash', 'scene splash left'],
    ['first level scene load', /scene level_\w+ loaded/],
    ['cover fade, start panel grows in', 'start panel shown'],
  ];
  const runs = [];
  for (let i = 0; i < loads; ++i) {
    const context = await newPhone(browser);
    const game = await GamePage.open(context, url);
    await game.waitForLine('start panel shown');
    const origin = await game.page.evaluate(() => performance.timeOrigin);
    const marks = Object.fromEntries(await game.page.evaluate(() =>
      performance.getEntriesByType('mark').map((m) => [m.name.replace('pellowick:', ''), m.startTime])));
    const at = (end) => {
      if (typeof end === 'string' && end.startsWith('mark ')) return marks[end.slice(5)];
      const line = game.lines[game.lines.findIndex((l) => (typeof end === 'string' ? l.text.includes(end) : end.test(l.text)))];
      return line.at + game.started - origin;
    };
    runs.push({ ends: phases.map(([, end]) => at(end)), compiled: marks['module compiled'] });
    await context.close();
  }
  // Each phase's own median, and the median load by its total.
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const took = (run, i) => run.ends[i] - (i ? run.ends[i - 1] : 0);
  const totals = runs.map((r) => r.ends[r.ends.length - 1]);
  console.log(`to the fully shown start panel (${loads} loads; each phase's median):`);
  phases.forEach(([name], i) => {
    console.log(`  ${name.padEnd(46)} ${(median(runs.map((r) => took(r, i))) / 1000).toFixed(2)} s`);
  });
  console.log(`  (module compiled at ${(median(runs.map((r) => r.compiled)) / 1000).toFixed(2)} s)`);
  console.log(`load to first picture ${(median(runs.map((r) => r.ends[3])) / 1000).toFixed(2)} s, ` +
              `to the start panel ${(median(totals) / 1000).toFixed(2)} s ` +
              `(each load: ${totals.map((t) => (t / 1000).toFixed(2)).join(' ')})`);

  // The busiest level from a save, played by the autoplay player; frame times in windows of 100
  // frames, the first (load and start panel) left out.
  const save = busiestSave();
  if (!save) {
    console.log(`level ${BUSIEST}: no build/release/pellowick to write its save (make build-release)`);
  } else {
    const context = await newPhone(browser);
    const game = await GamePage.open(context, url);
    await game.waitForLine('start panel shown');
    await game.page.evaluate((bytes) => Module.FS.writeFile('/pellowick/Pellowick.sav', new Uint8Array(bytes)), [...save]);
    await game.dataStored();
    game.lines = [];
    game.started = Date.now();
    await game.page.goto(url + '?autoplay&stats=100');
    const from = await game.waitForLine(/scene \d+-\S+ loaded/, { timeout: 120000 });
    const level = /scene (\S+) loaded/.exec(game.lines[from].text)[1];
    let at = await game.waitForLine(/^\[info\] frame \d+: /, { from, timeout: 180000 });
    for (let n = 0; n < 3; ++n) {
      at = await game.waitForLine(/^\[info\] frame \d+: /, { from: at + 1, timeout: 180000 });
      console.log(`level ${BUSIEST} (${level}), web ` + game.lines[at].text.replace('[info] ', ''));
    }
    await context.close();
  }
  console.log(`level ${BUSIEST}, desktop ${desktopFigure()}`);
} finally {
  await browser.close();
  server.closeAllConnections();
  server.close();
}
