// The game's page in Debian's chromium, headless, as a phone: a 360 x 780 portrait viewport at
// a pixel ratio of 1.5 (so the canvas is the game's own 540 x 1170), with touch. The page's log
// is collected line by line; taps are given in the game's screen pixels (bottom left origin).
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.PELLOWICK_CHROMIUM || '/usr/bin/chromium';

export async function launchBrowser() {
  return chromium.launch({
    executablePath: CHROMIUM,
    // WebGL 2 in software: no GPU here, and none in CI.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
}

export async function newPhone(browser) {
  return browser.newContext({
    viewport: { width: 360, height: 780 },
    deviceScaleFactor: 1.5,
    hasTouch: true,
    isMobile: true,
  });
}

export class GamePage {
  constructor(page, url) {
    this.page = page;
    this.url = url;
    this.lines = [];
    this.errors = [];
    this.started = Date.now();
    page.on('console', (m) => this.lines.push({ at: Date.now() - this.started, text: m.text() }));
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  static async open(context, url) {
    const game = new GamePage(await context.newPage(), url);
    await game.page.goto(url);
    return game;
  }

  async reload() {
    this.lines = [];
    this.started = Date.now();
    await this.page.reload();
  }

  // The first line from `from` on that matches; its index. Fails after `timeout` ms with the log.
  async waitForLine(pattern, { from = 0, timeout = 30000 } = {}) {
    const match = (l) => (typeof pattern === 'string' ? l.text.includes(pattern) : pattern.test(l.text));
    const end = Date.now() + timeout;
    for (;;) {
      const i = this.lines.findIndex((l, k) => k >= from && match(l));
      if (i >= 0) return i;
      if (this.errors.length) throw new Error('page error: ' + this.errors.join('; '));
      if (Date.now() > end)
        throw new Error(`no log line ${pattern} within ${timeout} ms; the log:\n` + this.log(from));
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  log(from = 0) {
    return this.lines.slice(from).map((l) => `${(l.at / 1000).toFixed(2)} ${l.text}`).join('\n');
  }

  // Game screen pixels (bottom left origin) to the page's CSS pixels.
  async toPage(x, y) {
    return this.page.evaluate(([gx, gy]) => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { x: r.left + (gx * r.width) / c.width, y: r.top + ((c.height - gy) * r.height) / c.height };
    }, [x, y]);
  }

  async tap(x, y) {
    const p = await this.toPage(x, y);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  async pause(ms) {
    await new Promise((r) => setTimeout(r, ms));
  }

  // Waits until everything the game wrote is in IndexedDB.
  async dataStored() {
    await this.page.evaluate(() => window.Module.pellowickDataStored());
  }
}
