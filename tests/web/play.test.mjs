// The browser build played in headless Chromium on a 540×960 touch screen at device
// scale 2, touched only through page.touchscreen. Prints the figures the README
// quotes: the first drawn frame, frames from a touch to the game, idle cost, size.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { before, test } from 'node:test';

import { browserCpuSeconds, Game, outputDir, phone, repo, serve, servedSite, site } from './support.mjs';

const PUZZLE15 = [0.843, 0.843];   // menu buttons, world units
const PYRAMID = [0.843, -0.843];
const SIZE_3 = [0, 1.9];           // the 3×3 button of the sliding puzzle's selection

const web = servedSite();
before(() => {
  fs.mkdirSync(outputDir, { recursive: true });
});

function figure(text) {
  console.log(`figure: ${text}`);
}

// The ads are ready (the banner shows) a second after start; buttons answer then.
async function menuReady(game) {
  await game.line({ event: 'ad', what: 'banner', shown: true });
  await game.frames(2);
}

function cells(dump) {
  return dump.objects.filter((o) => 'num' in o.fields && 'column' in o.fields);
}

// The sliding board of seed 11, 3×3, as a headless run of the desktop build shows it.
function headlessBoard(seed) {
  const binary = path.join(repo, 'build/kelvoro');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvoro-web-'));
  try {
    const script = path.join(dir, 'open.txt');
    fs.writeFileSync(script, `seconds 1.5\nwtap ${PUZZLE15.join(' ')}\nframes 2\nwtap ${SIZE_3.join(' ')}\nframes 30\ndump\n`);
    const out = execFileSync(binary, ['--headless', '--script', script, '--screen', '540x960', '--seed', String(seed),
      '--data-dir', dir], { encoding: 'utf8' });
    const dumps = out.trim().split('\n').map((l) => JSON.parse(l)).filter((l) => l.event === 'dump');
    return cells(dumps.at(-1));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const boardKey = (tiles) => tiles.map((t) => [t.fields.num, t.fields.column, t.fields.row, ...t.pos]).sort((a, b) => a[0] - b[0]);

test('the sliding puzzle by touch: menu, size, a tile slides with its sound', async () => {
  const context = await phone(web.browser);
  const seed = 11;
  const game = await Game.open(context, `${web.server.url}?trace=1&seed=${seed}`);
  figure(`first drawn menu frame ${Math.round(await game.started())} ms after navigation (first page of a new browser)`);
  await game.line({ event: 'scene', name: 'SelectScene' });
  await menuReady(game);

  // The frame in which the game sees a touch, against the frame before the touch.
  await game.page.evaluate(() => window.addEventListener('touchstart', () => {
    window.touchedAtFrame = window.kelvoro.frame();
  }, { capture: true, once: true }));
  let from = game.lines.length;
  await game.tapWorld(...PUZZLE15);
  const click = await game.line({ event: 'click' }, from);
  const touchedAt = await game.page.evaluate(() => window.touchedAtFrame);
  // The first frame the page runs after the touch sees it. A resting page first steps
  // the time of its rest, so that frame may count as two.
  figure(`a touch reaches the game in the next frame the page runs (frame number +${click.frame - touchedAt})`);
  assert.ok(click.frame - touchedAt >= 1 && click.frame - touchedAt <= 2, `touch at ${touchedAt}, click at ${click.frame}`);
  await game.line({ event: 'scene', name: 'Puzzle15SelectScene' }, from);

  from = game.lines.length;
  await game.tapWorld(...SIZE_3);
  await game.line({ event: 'scene', name: 'Puzzle15Scene' }, from);
  const tiles = cells(await game.dumpWhen((d) => cells(d).length === 9, 'a 3×3 board'));
  // ?seed=N deals the same board as --seed N.
  assert.deepEqual(boardKey(tiles), boardKey(headlessBoard(seed)));

  const empty = tiles.find((t) => t.fields.num === 0);
  const next = tiles.find((t) => Math.abs(t.fields.column - empty.fields.column) + Math.abs(t.fields.row - empty.fields.row) === 1);
  from = game.lines.length;
  await game.tapWorld(next.pos[0], next.pos[1]);
  await game.line({ event: 'sound', name: 'slide' }, from);
  const tileOf = (d) => cells(d).find((t) => t.fields.num === next.fields.num);
  const moved = tileOf(await game.dumpWhen((d) => tileOf(d).pos.join() === empty.pos.join(), 'the tile in the empty cell'));
  assert.deepEqual([moved.fields.column, moved.fields.row], [empty.fields.column, empty.fields.row]);
  assert.deepEqual(game.problems, []);
  await context.close();
});

// The stored file's bytes, as IndexedDB holds them.
function storedFile(page, name) {
  return page.evaluate((file) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(`/data/Kelvoro/${file}`);
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        const bytes = get.result && get.result.contents;
        resolve(bytes ? Array.from(new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.length)) : null);
      };
    };
  }), name);
}

function items(dump) {
  return dump.objects.filter((o) => 'type_index' in o.fields && !o.fields.picked);
}

const SAVED_LEVEL_2 = [0xef, 0xbb, 0xbf, ...Buffer.from('{"drag_puzzle_level":2}')];

test('the pyramid by touch: level 1 won, and after a reload level 2', async () => {
  const context = await phone(web.browser);
  const game = await Game.open(context, `${web.server.url}?trace=1&seed=5`);
  await menuReady(game);
  let from = game.lines.length;
  await game.tapWorld(...PYRAMID);
  await game.line({ event: 'load', file: 'drag_puzzle_data.json', level: 1 }, from);
  const board = items(await game.dumpWhen((d) => items(d).length === 12, 'twelve items'));
  for (const item of board) await game.pick(item);
  await game.line({ event: 'win' }, from);
  await game.line({ event: 'save', file: 'drag_puzzle_data.json', level: 2 }, from);
  // The save reaches the browser's storage by itself, with the desktop's bytes and name.
  for (let tries = 0; JSON.stringify(await storedFile(game.page, 'drag_puzzle_data.json')) !== JSON.stringify(SAVED_LEVEL_2); tries++) {
    assert.ok(tries < 100, 'the save reached the browser storage');
    await game.page.waitForTimeout(20);
  }
  assert.equal(await storedFile(game.page, 'drag_puzzle_data.json.new'), null);

  await game.page.reload();
  game.lines = [];
  await game.started();
  await menuReady(game);
  await game.tapWorld(...PYRAMID);
  await game.line({ event: 'load', file: 'drag_puzzle_data.json', level: 2 });
  const level2 = await game.dumpWhen((d) => items(d).length === 36, 'the 36 items of level 2');
  assert.equal(level2.objects.find((o) => o.name === 'DragPuzzleController').fields.level, 2);
  await game.frames(30);  // the items have settled
  await game.page.screenshot({ path: path.join(outputDir, 'browser.png'), scale: 'css' });
  assert.deepEqual(game.problems, []);
  await context.close();
});

// The dump's objects with ids (and parents) as places in the list, and without the
// clock of a board in play, which runs on while the page loads again.
function withoutClock(dump) {
  const place = new Map(dump.objects.map((o, i) => [o.id, i]));
  return dump.objects.map((o) => {
    const { elapsed_seconds: _, ...fields } = o.fields;
    return { ...o, id: place.get(o.id), parent: o.parent === null ? null : place.get(o.parent), fields };
  });
}

const W = 5.62;  // the scene's width in world units on a 540×960 screen
const tilesOf = (d) => cells(d).filter((t) => t.fields.num !== 0);
const pictureTiles = (d) => d.objects.filter((o) => 'img_unit_w' in o.fields);

// Plays one move of each board by touch, as a player would.
const BOARDS = {
  async sliding(game) {
    await game.tapWorld(...PUZZLE15);
    await game.line({ event: 'scene', name: 'Puzzle15SelectScene' });
    await game.tapWorld(...SIZE_3);
    await game.line({ event: 'scene', name: 'Puzzle15Scene' });
    return cells(await game.dumpWhen((d) => cells(d).length === 9, 'a 3×3 board'));
  },
  async numberPicture(game) {
    await game.tapWorld(-0.843, 0.843);
    await game.line({ event: 'scene', name: 'NumImSelectScene' });
    await game.tapWorld(-W / 10, W / 10);  // 3×3
    await game.frames(2);
    await game.tapWorld(-0.31 * W, 0.31 * W);  // the first animal
    await game.line({ event: 'scene', name: 'NumImIDLE' });
    await game.dumpWhen((d) => cells(d).length === 9, 'a 3×3 board');
    await game.tapWorld(0, -3);  // play
    const started = (d) => d.objects.find((o) => o.name === 'NumImController')?.fields.game_is_started;
    return cells(await game.dumpWhen(started, 'a board in play'));
  },
  async picture(game) {
    await game.tapWorld(-0.843, -0.843);
    await game.line({ event: 'scene', name: 'ImagePuzzleSelect' });
    await game.tapWorld(-1, 1);  // 4×4
    await game.frames(2);
    await game.tapWorld(-1.69, 2.535);  // the first picture
    await game.line({ event: 'scene', name: 'ImagePuzzleIdle' });
    await game.dumpWhen((d) => pictureTiles(d).length === 16, 'sixteen tiles');
    await game.tapWorld(0, -3);  // play
    const tiles = pictureTiles(await game.dumpWhen((d) => pictureTiles(d).every((t) => t.fields.allow_to_move), 'play'));
    const centre = (t) => [t.fields.x_pos + t.fields.img_unit_w / 2, t.fields.y_pos + t.fields.img_unit_h / 2];
    const from = game.lines.length;
    await game.dragWorld(centre(tiles[0]), centre(tiles[1]));
    await game.line({ event: 'sound', name: 'swap' }, from);
    return null;
  },
  async pyramid(game) {
    await game.tapWorld(...PYRAMID);
    await game.line({ event: 'scene', name: 'DragPuzzle' });
    const board = items(await game.dumpWhen((d) => items(d).length === 12, 'twelve items'));
    // Four of level 1's twelve equal items: three clear, one stays on the line.
    for (const item of board.slice(0, 4)) {
      await game.tapWorld(item.pos[0], item.pos[1]);
      await game.frames(20);
    }
    await game.dumpWhen((d) => items(d).length === 8, 'eight items left');
    return null;
  },
};

test('a reload in the middle of a board brings back the same board', async () => {
  for (const [name, open] of Object.entries(BOARDS)) {
    const context = await phone(web.browser);
    const game = await Game.open(context, `${web.server.url}?trace=1&seed=11`);
    await menuReady(game);
    const board = await open(game);
    if (board) {
      // A tile next to the empty cell slides into it.
      const empty = board.find((t) => t.fields.num === 0);
      const next = board.find((t) => Math.abs(t.fields.column - empty.fields.column) + Math.abs(t.fields.row - empty.fields.row) === 1);
      await game.tapWorld(next.pos[0], next.pos[1]);
      const tileOf = (d) => tilesOf(d).find((t) => t.fields.num === next.fields.num);
      await game.dumpWhen((d) => tileOf(d).pos.join() === empty.pos.join(), `${name}: the tile in the empty cell`);
    }
    // The session reaches the browser's storage by itself.
    let stored = null;
    for (let tries = 0; ; tries++) {
      assert.ok(tries < 100, `${name}: the session reached the browser storage`);
      const now = await storedFile(game.page, 'session.json');
      if (now && JSON.stringify(now) === JSON.stringify(stored)) break;
      stored = now;
      await game.page.waitForTimeout(50);
    }
    const before = await game.dump();

    await game.page.reload();
    game.lines = [];
    await game.started();
    await menuReady(game);
    const after = await game.dump();
    assert.equal(after.scene, before.scene, name);
    assert.deepEqual(withoutClock(after), withoutClock(before), name);
    assert.deepEqual(game.problems, []);
    await context.close();
  }
});

test('a mouse acts as one finger', async () => {
  const context = await web.browser.newContext({ viewport: { width: 540, height: 960 } });
  const game = await Game.open(context, `${web.server.url}?trace=1`);
  await menuReady(game);
  const from = game.lines.length;
  await game.page.mouse.click(270 + PUZZLE15[0] * 96, 480 - PUZZLE15[1] * 96);
  await game.line({ event: 'scene', name: 'Puzzle15SelectScene' }, from);
  assert.equal(game.lines.filter((l) => l.event === 'click').length, 1);
  assert.deepEqual(game.problems, []);
  await context.close();
});

test('without browser storage the game plays and says so in one console line', async () => {
  const context = await phone(web.browser);
  await context.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  const game = await Game.open(context, `${web.server.url}?trace=1`);
  await menuReady(game);
  const from = game.lines.length;
  await game.tapWorld(...PYRAMID);
  await game.line({ event: 'load', file: 'drag_puzzle_data.json', level: 1 }, from);
  await game.line({ event: 'save', file: 'drag_puzzle_data.json', level: 1 }, from);
  const storage = game.messages.filter((m) => /storage/i.test(m.text));
  assert.equal(storage.length, 1, JSON.stringify(storage));
  assert.equal(storage[0].type, 'warning');
  assert.deepEqual(game.problems, []);
  await context.close();
});

test('once loaded, the game starts again offline', async () => {
  const context = await phone(web.browser);
  const game = await Game.open(context, web.server.url);
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await context.setOffline(true);
  await game.page.reload();
  await game.started();
  assert.deepEqual(game.problems, []);
  await context.close();
});

test("a game's pictures come on its first entry and are then kept offline", async () => {
  const own = await serve();  // its own count of what was sent
  const context = await phone(web.browser);
  const game = await Game.open(context, `${own.url}?trace=1`);
  await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await menuReady(game);
  const packs = () => [...own.sent.keys()].filter((name) => name.startsWith('/pack-')).sort();
  assert.deepEqual(packs(), [], 'no pack before its game is entered');
  let from = game.lines.length;
  await game.tapWorld(...PUZZLE15);
  await game.line({ event: 'scene', name: 'Puzzle15SelectScene' }, from);
  assert.deepEqual(packs(), ['/pack-puzzle15.data', '/pack-puzzle15.js', '/pack-shared.data', '/pack-shared.js']);

  await context.setOffline(true);
  await game.page.reload();
  game.lines = [];
  await game.started();
  await menuReady(game);
  from = game.lines.length;
  await game.tapWorld(...PUZZLE15);
  await game.line({ event: 'scene', name: 'Puzzle15SelectScene' }, from);
  assert.deepEqual(game.problems, []);
  await context.close();
  await own.close();
});

// The code and the menu's files are fetched by the page's worker first, and by the page
// itself when that fails.
for (const file of ['kelvoro.wasm', 'kelvoro.data']) {
  test(`a failed download is told on the page: ${file}`, async () => {
    const context = await phone(web.browser);
    await context.route(`**/${file}`, (route) => route.fulfill({ status: 404, body: '' }));
    const page = await context.newPage();
    await page.goto(web.server.url);
    await page.waitForFunction(() => document.getElementById('loading').classList.contains('failed'));
    assert.match(await page.textContent('#message'), /could not start.*404/);
    await context.close();
  });

  test(`the game starts when only the first download of ${file} fails`, async () => {
    const context = await phone(web.browser, { serviceWorkers: 'block' });  // its own downloads not counted
    let asked = 0;
    await context.route(`**/${file}`, (route) => (asked++ === 0 ? route.fulfill({ status: 404, body: '' }) : route.continue()));
    const game = await Game.open(context, `${web.server.url}?trace=1`);
    await game.started();
    await menuReady(game);
    assert.equal(asked, 2);
    assert.deepEqual(game.problems, []);
    await context.close();
  });
}

test('figures: start-up, idle cost on the menu, size of the site', async () => {
  const context = await phone(web.browser);
  const game = await Game.open(context, `${web.server.url}?trace=1`);
  figure(`first drawn menu frame ${Math.round(await game.started())} ms after navigation (a new page, nothing cached)`);
  await menuReady(game);
  await game.page.waitForTimeout(1000);  // half a second of the same picture, then the page rests
  // Three windows: the browser's own periodic work lands in one now and then.
  const windows = [];
  for (let i = 0; i < 3; i++) {
    const [cpu0, frame0, t0] = [browserCpuSeconds(), await game.frame(), Date.now()];
    await game.page.waitForTimeout(4000);
    const [cpu1, frame1, t1] = [browserCpuSeconds(), await game.frame(), Date.now()];
    const wall = (t1 - t0) / 1000;
    windows.push({ frames: (frame1 - frame0) / wall, cpu: (100 * (cpu1 - cpu0)) / wall });
  }
  const cpus = windows.map((w) => w.cpu).sort((a, b) => a - b);
  figure(`idle menu: ${windows.map((w) => w.frames.toFixed(1)).join(' / ')} frames a second, ` +
    `${windows.map((w) => w.cpu.toFixed(2)).join(' / ')} % of a core (all browser processes; median ${cpus[1].toFixed(2)} %)`);
  // The site's files, and what a browser that takes brotli downloads of them.
  const files = fs.readdirSync(site).filter((f) => !/\.(br|gz)$/.test(f));
  const size = (f) => fs.statSync(path.join(site, f)).size;
  const bytes = files.reduce((sum, f) => sum + size(f), 0);
  const sent = files.reduce((sum, f) => sum + (fs.existsSync(path.join(site, `${f}.br`)) ? size(`${f}.br`) : size(f)), 0);
  figure(`build-web/site/: ${bytes} bytes (${(bytes / 2 ** 20).toFixed(2)} MiB), ${sent} bytes with brotli`);
  assert.ok(bytes <= 8 * 2 ** 20, 'the site fits in 8 MiB');
  assert.deepEqual(game.problems, []);
  await context.close();
});
