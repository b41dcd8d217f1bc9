// What the web tests share: a server for build-web/site/, headless Chromium with a
// phone's touch screen, and a page of the game whose console is read as the trace.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The site the tests play: build-web/site/, or the folder KELVORO_WEB_SITE names (for
// measuring another build with the same tests).
export const site = process.env.KELVORO_WEB_SITE ? path.resolve(process.env.KELVORO_WEB_SITE) : path.join(repo, 'build-web/site');
export const outputDir = path.join(repo, 'build-web/test-output');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves `root` on 127.0.0.1 at a free port, as tools/web_serve.py does: a file's
// brotli copy (NAME.br) to a browser that accepts it. `sent` counts the bytes of the
// bodies sent, by path.
export async function serve(root = site) {
  const sent = new Map();
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const brotli = /\bbr\b/.test(request.headers['accept-encoding'] || '') && fs.existsSync(`${file}.br`);
    const bytes = fs.readFileSync(brotli ? `${file}.br` : file);
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': bytes.length, 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding',
      ...(brotli ? { 'Content-Encoding': 'br' } : {}) });
    response.end(bytes);
    sent.set(name, (sent.get(name) || 0) + bytes.length);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, sent, close: () => new Promise((r) => server.close(r)) };
}

// Chromium from KELVORO_CHROMIUM or the PATH.
export function chromiumPath() {
  if (process.env.KELVORO_CHROMIUM) return process.env.KELVORO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on the PATH (set KELVORO_CHROMIUM)');
}

export function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// For a test file: the site served and a browser started before its tests, both closed
// after them. The tests reach them as `web.server` and `web.browser`.
export function servedSite() {
  const web = {};
  before(async () => {
    web.server = await serve();
    web.browser = await launch();
  });
  after(async () => {
    await web.browser?.close();
    await web.server?.close();
  });
  return web;
}

// A phone: a 540×960 touch screen at device scale 2.
export function phone(browser, options = {}) {
  return browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
    ...options });
}

// The game on a page, touched only through page.touchscreen. `lines` collects the
// trace (console lines that are JSON objects); `problems` every console error and
// uncaught exception; `messages` every console line.
export class Game {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.problems = [];
    this.messages = [];
    page.on('console', (message) => {
      const text = message.text();
      this.messages.push({ type: message.type(), text });
      if (message.type() === 'error') this.problems.push(text);
      if (message.type() === 'log' && text.startsWith('{')) {
        try {
          this.lines.push(JSON.parse(text));
        } catch {
          // not a trace line
        }
      }
    });
    page.on('pageerror', (error) => this.problems.push(`uncaught: ${error.message}`));
  }

  static async open(context, url, { beforeStart } = {}) {
    const page = await context.newPage();
    await page.addInitScript(recordTimes);
    if (beforeStart) await beforeStart(page);
    const game = new Game(page);
    await game.page.goto(url);
    await game.started();
    return game;
  }

  // Trace lines with the page's time (ms after navigation) at which each was printed.
  timedLines() {
    return this.page.evaluate(() => window.kelvoroTimes.map(([at, text]) => ({ at, ...JSON.parse(text) })));
  }

  // Long tasks (over 50 ms) the page ran: [start, duration] in ms after navigation.
  longTasks() { return this.page.evaluate(() => window.kelvoroLongTasks.slice()); }

  // Waits for the first drawn frame; returns its time after navigation in ms.
  async started() {
    await this.page.waitForFunction(() => window.kelvoro && window.kelvoro.firstFrameAt, null, { timeout: 30000 });
    return this.page.evaluate(() => window.kelvoro.firstFrameAt);
  }

  // The first trace line from `from` on that has every member of `like`.
  async line(like, from = 0, timeout = 15000) {
    const matches = (l) => Object.entries(like).every(([k, v]) => l[k] === v);
    const end = Date.now() + timeout;
    for (;;) {
      const found = this.lines.slice(from).find(matches);
      if (found) return found;
      if (Date.now() > end) throw new Error(`no trace line like ${JSON.stringify(like)}`);
      await this.page.waitForTimeout(20);
    }
  }

  dump() { return this.page.evaluate(() => window.kelvoro.dump()); }

  // The first dump for which `ready(dump)` holds, within `timeout` ms.
  async dumpWhen(ready, what, timeout = 15000) {
    const end = Date.now() + timeout;
    for (;;) {
      const dump = await this.dump();
      if (ready(dump)) return dump;
      if (Date.now() > end) throw new Error(`no dump with ${what}`);
      await this.page.waitForTimeout(30);
    }
  }
  frame() { return this.page.evaluate(() => window.kelvoro.frame()); }

  // Lets n frames' time (at 60 a second) pass: a resting page runs no frames meanwhile.
  async frames(n) {
    await this.page.waitForTimeout(Math.ceil((n * 1000) / 60));
  }

  // Touches a pyramid item (by `tap`, a plain world tap unless given) and waits until it
  // has landed or cleared and nothing flies: a touch during a flight would be dropped,
  // and a busy page may take longer than any fixed wait.
  async pick(item, tap = () => this.tapWorld(item.pos[0], item.pos[1])) {
    await tap();
    await this.dumpWhen((d) => {
      const now = d.objects.find((o) => o.id === item.id);
      return (!now || now.fields.picked) && !d.objects.some((o) => o.fields && o.fields.pull__moved);
    }, `item ${item.id} on the line`);
  }

  // Touches world point (x, y): the screen is 10 world units high, centred on the origin.
  async tapWorld(x, y) {
    const { width, height } = this.page.viewportSize();
    const perUnit = height / 10;
    await this.page.touchscreen.tap(width / 2 + x * perUnit, height / 2 - y * perUnit);
  }

  // One finger down at world point `from`, moved to `to` in a few steps, and lifted:
  // real touch events, sent through the browser's input pipeline.
  async dragWorld(from, to, steps = 6) {
    const { width, height } = this.page.viewportSize();
    const perUnit = height / 10;
    const point = ([x, y]) => ({ x: width / 2 + x * perUnit, y: height / 2 - y * perUnit });
    const cdp = await this.page.context().newCDPSession(this.page);
    const touch = (type, at) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: at ? [point(at)] : [] });
    await touch('touchStart', from);
    await this.frames(2);
    for (let i = 1; i <= steps; i++) {
      await touch('touchMove', [from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps]);
      await this.frames(1);
    }
    await touch('touchEnd');
    await this.frames(2);
    await cdp.detach();
  }
}

// Put in every page before its own scripts: the time of each trace line, of each long
// task, and of the last touch to begin (window.kelvoroTouchedAt).
function recordTimes() {
  window.kelvoroTimes = [];
  window.kelvoroLongTasks = [];
  const log = console.log;
  console.log = (...args) => {
    const text = String(args[0]);
    if (text.startsWith('{"')) window.kelvoroTimes.push([performance.now(), text]);
    log.apply(console, args);
  };
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.kelvoroLongTasks.push([e.startTime, e.duration]);
  }).observe({ type: 'longtask', buffered: true });
  window.addEventListener('touchstart', () => { window.kelvoroTouchedAt = performance.now(); }, { capture: true, passive: true });
}

// CPU time (seconds) of the browser's processes: those started by this process and theirs.
export function browserCpuSeconds() {
  const ticks = 100;  // clock ticks a second (USER_HZ)
  const all = [];
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      all.push({ pid: Number(pid), parent: Number(f[1]), cpu: Number(f[11]) + Number(f[12]) });
    } catch {
      // gone meanwhile
    }
  }
  const ours = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of all) {
      if (!ours.has(p.pid) && ours.has(p.parent)) {
        ours.add(p.pid);
        grew = true;
      }
    }
  }
  ours.delete(process.pid);
  return all.filter((p) => ours.has(p.pid)).reduce((sum, p) => sum + p.cpu, 0) / ticks;
}

// Menu buttons in world units.
export const MENU = { puzzle15: [0.843, 0.843], numim: [-0.843, 0.843], picture: [-0.843, -0.843], pyramid: [0.843, -0.843] };

// The ads are ready (the banner shows) a second after start; buttons answer then.
export async function menuReady(game) {
  await game.line({ event: 'ad', what: 'banner', shown: true });
  await game.frames(2);
}

// The cells of a sliding board shown in a dump (the gap's number is 0).
export function slidingCells(dump) {
  return dump.objects.filter((o) => 'num' in o.fields && 'column' in o.fields);
}

// From the menu, once its banner shows, through the select scene into a 4×4 board: the
// board's sixteen cells once they are in place.
export async function openFourByFour(game) {
  await game.line({ event: 'ad', what: 'banner', shown: true }, 0, 30000);
  for (const [button, scene] of [['btnPuzzle15', 'Puzzle15SelectScene'], ['btnSize4', 'Puzzle15Scene']]) {
    const dump = await game.dumpWhen((d) => d.objects.some((o) => o.name === button && o.active), button, 30000);
    const o = dump.objects.find((x) => x.name === button && x.active);
    const from = game.lines.length;
    await game.tapWorld(o.pos[0], o.pos[1]);
    await game.line({ event: 'scene', name: scene }, from, 30000);
  }
  return slidingCells(await game.dumpWhen((d) => slidingCells(d).length === 16, 'a 4×4 board'));
}

// The items of a pyramid board that are still to be picked.
export function pyramidItems(dump) {
  return dump.objects.filter((o) => 'type_index' in o.fields && !o.fields.picked);
}

// From the menu into the pyramid, and level 1 won by touching its twelve items.
export async function winPyramidLevelOne(game) {
  const from = game.lines.length;
  await game.tapWorld(...MENU.pyramid);
  await game.line({ event: 'load', file: 'drag_puzzle_data.json', level: 1 }, from);
  const board = pyramidItems(await game.dumpWhen((d) => pyramidItems(d).length === 12, 'twelve items'));
  for (const item of board) await game.pick(item);
  await game.line({ event: 'win' }, from);
}

// The text of a record of the browser's storage (the byte-order mark left out); null
// when there is none.
export function storedText(page, name) {
  return page.evaluate((file) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(`/data/Kelvoro/${file}`);
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        open.result.close();
        const bytes = get.result && get.result.contents;
        resolve(bytes ? new TextDecoder().decode(bytes) : null);
      };
    };
  }), name);
}

// Waits until the browser's storage holds `text` for the file.
export async function storedBecomes(page, name, text, timeout = 5000) {
  const end = Date.now() + timeout;
  for (;;) {
    const now = await storedText(page, name);
    if (now === text) return;
    if (Date.now() > end) throw new Error(`${name} holds ${JSON.stringify(now)}, not ${JSON.stringify(text)}`);
    await page.waitForTimeout(20);
  }
}
