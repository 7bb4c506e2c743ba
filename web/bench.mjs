// The web build's figures: the page's download size (gzip, as a server would send it), the time
// from opening the page to the start panel (no cache, no service worker), and the frame times of
// the second level of the campaign in headless chromium with software WebGL.
// Needs build/web (make web). Run: node web/bench.mjs
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { serve } from './serve.mjs';
import { GamePage, launchBrowser, newPhone } from './test/game-page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../build/web');
const mb = (bytes) => (bytes / 1048576).toFixed(2) + ' MB';

let raw = 0, packed = 0;
for (const name of readdirSync(root).sort()) {
  const bytes = readFileSync(path.join(root, name));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`${name.padEnd(22)} ${mb(bytes.length).padStart(9)}  gzip ${mb(gz).padStart(9)}`);
}
console.log(`${'download'.padEnd(22)} ${mb(raw).padStart(9)}  gzip ${mb(packed).padStart(9)}`);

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
    ['start panel animation', 'start panel shown'],
  ];
  const runs = [];
  for (let i = 0; i < 3; ++i) {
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
  runs.sort((a, b) => a.ends[a.ends.length - 1] - b.ends[b.ends.length - 1]);
  const { ends, compiled } = runs[1];
  console.log('to the start panel (median of 3 by total):');
  phases.forEach(([name], i) => {
    const took = ends[i] - (i ? ends[i - 1] : 0);
    console.log(`  ${name.padEnd(46)} ${(took / 1000).toFixed(2)} s, done at ${(ends[i] / 1000).toFixed(2)} s`);
  });
  console.log(`  (module compiled at ${(compiled / 1000).toFixed(2)} s)`);
  console.log(`load to first picture ${(ends[3] / 1000).toFixed(2)} s, to the start panel ${(ends[6] / 1000).toFixed(2)} s`);

  // The autoplay player wins the first level; frame times are taken on the next, 300 frames a line.
  const context = await newPhone(browser);
  const game = await GamePage.open(context, url + '?autoplay&stats=300');
  const first = await game.waitForLine(/scene level_\w+ loaded/, { timeout: 120000 });
  const from = await game.waitForLine(/scene \S+ loaded/, { from: first + 1, timeout: 300000 });
  const level = /scene (\S+) loaded/.exec(game.lines[from].text)[1];
  let at = from;
  for (let n = 0; n < 3; ++n) {
    at = await game.waitForLine(/^\[info\] frame \d+: /, { from: at + 1, timeout: 180000 });
    console.log(level + ' ' + game.lines[at].text.replace('[info] ', ''));
  }
  await context.close();
} finally {
  await browser.close();
  server.closeAllConnections();
  server.close();
}
