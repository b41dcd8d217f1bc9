// What drawing costs in the page, beside the peer "fifteen" page and beside the least a
// page can do to show frames on a canvas of the game's size, in one run:
// - the CPU of all the browser's processes for one 4×4 tile slide, at full speed;
// - the frames over 50 ms (long tasks) during a slide at a fourfold CPU slowdown.
// Our page is measured by default and with each renderer
// (?renderer=webgl|webgl-parts|software). The floor pages (tools/web_draw_floor.html) run
// as many frames for a touch as our slide draws. Each page runs in a browser of its own,
// rounds alternate between the pages, and the figures are medians.
//   node tools/web_draw_figures.mjs [ROUNDS] [SLIDES] [PAGE...]   (defaults 3, 6, all pages)
// PAGE keeps the pages whose names hold it. KELVORO_DRAW_BEFORE=DIR adds the site in DIR
// (another build of the page) as "before", to compare two builds in one run.
// Needs build-web/site/ (bash tools/web.sh build) and build-web/peer-site/
// (bash tools/web_figures.sh builds it); run by the web tests' Node.js and playwright-core.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { Game, launch, openFourByFour, repo, serve } from '../tests/web/support.mjs';

const [rounds = 3, slides = 6] = process.argv.slice(2, 4).map(Number);
const only = process.argv.slice(4);
// The phone of the measurements: 412×915 CSS px at device scale 2.625.
const screen = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
// The time given to one slide and the rest after it (ours lasts 0.2 s, the peer's 0.1 s).
const span = 1200;
// Frames our page draws for one slide.
const slideFrames = 13;

const ticksPerSecond = 100;  // USER_HZ
function processes() {
  const all = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      all.set(Number(pid), { parent: Number(f[1]), ticks: Number(f[11]) + Number(f[12]) });
    } catch {
      // gone meanwhile
    }
  }
  return all;
}

// The processes under this one (the one browser open).
function descendants(all) {
  const tree = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, p] of all) {
      if (!tree.has(pid) && tree.has(p.parent)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  tree.delete(process.pid);
  return tree;
}

// CPU milliseconds used so far by the processes under this one.
function cpuMs() {
  const all = processes();
  let ticks = 0;
  for (const pid of descendants(all)) ticks += all.get(pid)?.ticks || 0;
  return (ticks * 1000) / ticksPerSecond;
}

// Proportional set size (MiB) of the processes under this one: the one browser open.
function browserPssMiB() {
  let kib = 0;
  for (const pid of descendants(processes())) {
    try {
      kib += Number(/^Pss:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))[1]);
    } catch {
      // gone meanwhile
    }
  }
  return kib / 1024;
}

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// A page's long tasks, recorded from its start.
function recordLongTasks() {
  window.drawFigures = { long: [] };
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.drawFigures.long.push([e.startTime, e.duration]);
  }).observe({ type: 'longtask', buffered: true });
}

// Our page on the 4×4 board: one tile beside the empty cell, touched again and again
// (it slides there and back).
const ours = (renderer, site = 'site', who = 'ours') => ({
  name: `${who}, ${renderer}`,
  site,
  async open(context, url) {
    const game = await Game.open(context, `${url}?trace=1&seed=5${renderer === 'default' ? '' : `&renderer=${renderer}`}`);
    const tiles = await openFourByFour(game);
    const empty = tiles.find((t) => t.fields.num === 0);
    const next = tiles.find((t) => Math.abs(t.fields.column - empty.fields.column) + Math.abs(t.fields.row - empty.fields.row) === 1);
    let taps = 0;
    return {
      page: game.page,
      async tap() {
        const at = taps++ % 2 ? empty.pos : next.pos;
        const from = game.lines.length;
        await game.tapWorld(at[0], at[1]);
        return () => game.line({ event: 'sound', name: 'slide' }, from, 5000);
      },
      problems: () => game.problems,
    };
  },
});

// The peer page with a 4×4 game given by its address (the gap second in the last row):
// the tile left of the gap, then the same tile back.
const peer = {
  name: 'peer, fifteen',
  site: 'peer-site',
  async open(context, url) {
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    // Its mouse handler calls setCapture, which Chromium does not have.
    await page.addInitScript(() => { HTMLCanvasElement.prototype.setCapture ||= () => {}; });
    await page.goto(`${url}fifteen.html#4x4:1,2,3,4,5,6,7,8,9,10,11,12,13,0,14,15`);
    await page.waitForFunction(() => document.getElementById('puzzlecanvas').width > 0);
    // The board has a border of half a tile: tile c of 4 is centred at (c + 1) / 5.
    const r = await page.evaluate(() => {
      const b = document.getElementById('puzzlecanvas').getBoundingClientRect();
      return { x: b.x, y: b.y, w: b.width, h: b.height };
    });
    let taps = 0;
    return {
      page,
      async tap() {
        await page.touchscreen.tap(r.x + ((1 + (taps++ % 2)) * r.w) / 5, r.y + (4 * r.h) / 5);
        return async () => {};
      },
      problems: () => problems,
    };
  },
};

const floor = (mode) => ({
  name: `floor, ${mode}`,
  site: 'floor',
  async open(context, url) {
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    await page.goto(`${url}web_draw_floor.html?mode=${mode}&frames=${slideFrames}`);
    await page.waitForFunction(() => window.floor && window.floor.ready);
    return {
      page,
      async tap() {
        const before = await page.evaluate(() => window.floor.drawn);
        await page.touchscreen.tap(100, 100);
        return () => page.waitForFunction((n) => window.floor.drawn >= n, before + slideFrames);
      },
      problems: () => problems,
    };
  },
});

const before = process.env.KELVORO_DRAW_BEFORE;
const pages = [...(before ? ['default', 'webgl', 'webgl-parts', 'software'].map((r) => ours(r, 'before', 'before')) : []),
  ours('default'), ours('webgl'), ours('webgl-parts'), ours('software'), peer, floor('webgl'), floor('webgl-part'), floor('webgl-read'), floor('webgl-fbo'), floor('webgl-offscreen'), floor('webgl-over'), floor('2d'), floor('2d-part')]
  .filter((p) => only.length === 0 || only.some((o) => p.name.includes(o)));

async function measure(who, url, throttle) {
  const browser = await launch();
  try {
    const context = await browser.newContext(screen);
    await context.addInitScript(recordLongTasks);
    const opened = await who.open(context, url);
    const cdp = await context.newCDPSession(opened.page);
    if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    await opened.page.waitForTimeout(1500);
    const cpu = [];
    const idle = [];
    const longTasks = [];
    for (let i = 0; i < slides; i++) {
      // A span without a touch, then one with a slide.
      let at = cpuMs();
      await opened.page.waitForTimeout(span);
      idle.push(cpuMs() - at);
      const since = await opened.page.evaluate(() => performance.now());
      at = cpuMs();
      const slid = await opened.tap();
      await opened.page.waitForTimeout(span);
      cpu.push(cpuMs() - at);
      await slid();
      longTasks.push(await opened.page.evaluate((t) => window.drawFigures.long.filter(([s]) => s >= t)
        .map(([, d]) => Math.round(d)), since));
    }
    const work = await opened.page.evaluate(() => window.floor && window.floor.work);
    const wasm = await opened.page.evaluate(() => (window.Module && window.Module.HEAPU8 ? window.Module.HEAPU8.length : 0));
    const pss = browserPssMiB();
    if (opened.problems().length) throw new Error(`${who.name}: ${opened.problems().join('; ')}`);
    return { cpu, idle, longTasks, work, wasm, pss };
  } finally {
    await browser.close();
  }
}

const floorDir = fs.mkdtempSync(path.join(os.tmpdir(), 'draw-floor-'));
fs.copyFileSync(path.join(repo, 'tools/web_draw_floor.html'), path.join(floorDir, 'web_draw_floor.html'));
const servers = {
  site: await serve(path.join(repo, 'build-web/site')),
  'peer-site': await serve(path.join(repo, 'build-web/peer-site')),
  floor: await serve(floorDir),
  ...(before ? { before: await serve(path.resolve(before)) } : {}),
};
const results = new Map(pages.map((p) => [p.name, { full: [], slow: [] }]));
try {
  for (let r = 0; r < rounds; r++) {
    for (const who of pages) {
      results.get(who.name).full.push(await measure(who, servers[who.site].url, 1));
      results.get(who.name).slow.push(await measure(who, servers[who.site].url, 4));
    }
  }
} finally {
  for (const s of Object.values(servers)) await s.close();
  fs.rmSync(floorDir, { recursive: true });
}

console.log(`${screen.viewport.width}×${screen.viewport.height} CSS px at device scale ${screen.deviceScaleFactor}; ` +
  `${rounds} rounds of ${slides} slides (touches) on each page, pages alternated; the floor pages draw ${slideFrames} frames a touch`);
console.log('| page | CPU of one slide, all browser processes, above rest (median; round medians) | ratio to the peer | ' +
  'frames over 50 ms at 4× a slide (median; most) | their lengths at 4×, ms (median; longest) | a floor frame\'s own script time at 1× / 4×, ms | ' +
  'memory of all browser processes (PSS) / wasm memory, MiB |');
console.log('|---|---|---|---|---|---|---|');
const cost = (m) => m.cpu.map((c, i) => c - m.idle[i]);
const peerCost = results.has(peer.name) ? median(results.get(peer.name).full.flatMap(cost)) : NaN;
for (const [name, { full, slow }] of results) {
  const all = full.flatMap(cost);
  const counts = slow.flatMap((m) => m.longTasks.map((l) => l.length));
  const lengths = slow.flatMap((m) => m.longTasks.flat());
  const work = (ms) => (ms.flatMap((m) => m.work || []).length ? median(ms.flatMap((m) => m.work)).toFixed(1) : '–');
  console.log(`| ${name} | ${median(all)} ms (${full.map((m) => median(cost(m))).join(', ')}) | ` +
    `${Number.isNaN(peerCost) ? '–' : (median(all) / peerCost).toFixed(1)} | ${median(counts)}; ${Math.max(...counts)} | ` +
    `${lengths.length ? `${median(lengths)}; ${Math.max(...lengths)}` : 'none'} | ${work(full)} / ${work(slow)} | ` +
    `${median(full.map((m) => m.pss)).toFixed(0)} / ${full[0].wasm ? (median(full.map((m) => m.wasm)) / 2 ** 20).toFixed(1) : '–'} |`);
}
