// Progress in the browser's storage that nothing rolls back: other tabs of the same
// site, a full quota, records of the wrong shape, a new build of the site.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import {
  Game, MENU, menuReady, phone, repo, serve, servedSite, site, storedBecomes, storedText,
  winPyramidLevelOne
} from './support.mjs';

const level = (n) => `{"drag_puzzle_level":${n}}`;

const web = servedSite();

// A page of the game opened at the menu; `before` runs in the page before its scripts.
async function openAtMenu(context, setup) {
  const page = await context.newPage();
  if (setup) await page.addInitScript(setup);
  const game = new Game(page);
  await page.goto(`${web.server.url}?trace=1&seed=5`);
  await game.started();
  await menuReady(game);
  return game;
}

test('other tabs never roll progress back nor delete a file they did not save', async () => {
  const context = await phone(web.browser);
  // Three tabs open before the first one wins: one hears of the save, one saves another
  // game's file, one hears nothing (its save crosses the other's).
  const hearing = await openAtMenu(context);
  const otherGame = await openAtMenu(context);
  const deaf = await openAtMenu(context, () => { delete window.BroadcastChannel; });
  const winner = await openAtMenu(context);
  await winPyramidLevelOne(winner);
  await storedBecomes(winner.page, 'drag_puzzle_data.json', level(2));

  let from = otherGame.lines.length;
  await otherGame.tapWorld(...MENU.picture);
  await otherGame.line({ event: 'save', file: 'image_puzzle_data.json', level: 1 }, from);
  await storedBecomes(otherGame.page, 'image_puzzle_data.json', '{"imgage_puzzle_level":1}');
  assert.equal(await storedText(otherGame.page, 'drag_puzzle_data.json'), level(2), 'the pyramid file is kept');

  from = hearing.lines.length;
  await hearing.tapWorld(...MENU.pyramid);
  await hearing.line({ event: 'load', file: 'drag_puzzle_data.json', level: 2 }, from);

  // The deaf tab still takes the pyramid file for missing and saves level 1: the
  // stored level 2 wins, in storage and on the tab's own copy.
  from = deaf.lines.length;
  await deaf.tapWorld(...MENU.pyramid);
  await deaf.line({ event: 'save', file: 'drag_puzzle_data.json', level: 1 }, from);
  await deaf.page.waitForTimeout(300);
  assert.equal(await storedText(deaf.page, 'drag_puzzle_data.json'), level(2));
  const later = await openAtMenu(context);
  await later.tapWorld(...MENU.pyramid);
  await later.line({ event: 'load', file: 'drag_puzzle_data.json', level: 2 });

  for (const game of [hearing, otherGame, deaf, winner, later]) assert.deepEqual(game.problems, []);
  await context.close();
});

test('a full quota costs one console line, never the win, and the save is stored at the next one', async () => {
  const context = await phone(web.browser);
  const page = await context.newPage();
  const origin = new URL(web.server.url).origin;
  const cdp = await context.newCDPSession(page);
  await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
  const game = new Game(page);
  await page.goto(`${web.server.url}?trace=1&seed=5`);
  await game.started();
  await menuReady(game);
  await winPyramidLevelOne(game);
  await game.line({ event: 'save', file: 'drag_puzzle_data.json', level: 2 });
  const notStored = () => game.messages.filter((m) => /not stored/.test(m.text));
  for (let tries = 0; notStored().length === 0; tries++) {
    assert.ok(tries < 100, 'a console line tells that saves are not stored');
    await page.waitForTimeout(20);
  }
  await page.waitForTimeout(300);
  // One line, however many saves fail after it, until a store succeeds again.
  assert.equal(notStored().length, 1, JSON.stringify(notStored()));
  assert.equal(notStored()[0].type, 'warning');
  assert.match(notStored()[0].text, /QuotaExceeded/);
  assert.equal(await storedText(page, 'drag_puzzle_data.json'), null);

  // The game goes on with the level won: once the ad has closed, next plays level 2.
  await game.line({ event: 'ad', what: 'interstitial-closed' }, 0, 10000);
  await game.frames(2);
  let from = game.lines.length;
  const { width, height } = page.viewportSize();
  await game.tapWorld(0.2 * ((10 * width) / height), -2);
  await game.line({ event: 'load', file: 'drag_puzzle_data.json', level: 2 }, from);

  // With room again, the next save (the picture puzzle's first file) stores both.
  await cdp.send('Storage.overrideQuotaForOrigin', { origin });
  from = game.lines.length;
  await page.keyboard.press('Escape');
  await game.line({ event: 'scene', name: 'SelectScene' }, from);
  await game.frames(2);
  await game.tapWorld(...MENU.picture);
  await game.line({ event: 'save', file: 'image_puzzle_data.json', level: 1 }, from);
  await storedBecomes(page, 'drag_puzzle_data.json', level(2));
  await storedBecomes(page, 'image_puzzle_data.json', '{"imgage_puzzle_level":1}');
  assert.deepEqual(game.problems, []);
  await context.close();
});

test('stored records of the wrong shape are skipped, one line each, and saving goes on', async () => {
  const context = await phone(web.browser);
  const first = await openAtMenu(context);
  await first.page.evaluate(() => new Promise((resolve, reject) => {
    const text = (t) => new TextEncoder().encode(t);
    const records = {
      'numim_puzzle_data.json': { timestamp: new Date(), mode: 0o100644, contents: [0xef, 0xbb, 0xbf, 0x7b, 0x7d] },
      'drag_puzzle_data.json': { timestamp: new Date(), mode: 0o040755 },
      'a.json': 42,
      'b.json': { timestamp: new Date(), mode: '33188', contents: text('{}') },
      'c.json': { timestamp: new Date(), mode: 0o100644, contents: 7 },
      // Only its timestamp is odd: a file all the same.
      'image_puzzle_data.json': { timestamp: 'yesterday', mode: 0o100644, contents: text('\ufeff{"imgage_puzzle_level":3}') },
    };
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const transaction = open.result.transaction('FILE_DATA', 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      for (const [name, record] of Object.entries(records)) store.put(record, `/data/Kelvoro/${name}`);
      transaction.oncomplete = () => {
        open.result.close();
        resolve();
      };
      transaction.onerror = () => reject(transaction.error);
    };
  }));
  await first.page.close();

  const game = await openAtMenu(context);
  const skipped = game.messages.filter((m) => /skipped a stored record/.test(m.text));
  assert.equal(skipped.length, 5, JSON.stringify(skipped));
  assert.ok(skipped.every((m) => m.type === 'warning'));
  assert.ok(game.lines.length > 0, 'trace lines still reach the console');

  // The picture file with its odd timestamp is read; the pyramid saves in place of the
  // folder record, and storage stays on.
  await winPyramidLevelOne(game);
  await storedBecomes(game.page, 'drag_puzzle_data.json', level(2));
  await game.page.reload();
  game.lines = [];
  await game.started();
  await menuReady(game);
  const from = game.lines.length;
  await game.tapWorld(...MENU.picture);
  await game.line({ event: 'load', file: 'image_puzzle_data.json', level: 3 }, from);
  assert.deepEqual(game.problems, []);
  await context.close();
});

// A copy of the site, served on its own, to deploy a new build over.
function siteCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvoro-site-'));
  fs.cpSync(site, dir, { recursive: true });
  return dir;
}

// A served copy of the site and a phone's browser context for one test, gone after it.
async function withSiteCopy(run) {
  const dir = siteCopy();
  const copy = await serve(dir);
  const context = await phone(web.browser);
  try {
    await run({ dir, copy, context });
  } finally {
    await context.close();
    await copy.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// A file of the site changed in place: its compressed copies, which the server would
// send instead, are gone.
function changeFile(dir, name, change) {
  const file = path.join(dir, name);
  fs.writeFileSync(file, change(fs.readFileSync(file, 'utf8')));
  for (const compressed of ['.br', '.gz']) fs.rmSync(file + compressed, { force: true });
}

// The service worker written again by the build's script, for the files there are now.
function writeServiceWorker(dir) {
  for (const compressed of ['.br', '.gz']) fs.rmSync(path.join(dir, 'sw.js' + compressed), { force: true });
  execFileSync('cmake', [`-DSITE=${dir}`, `-DTEMPLATE=${path.join(repo, 'platform/web/shell/sw.js.in')}`, '-P',
    path.join(repo, 'platform/web/write_service_worker.cmake')]);
}

// A new build: a changed page and its service worker. Half-way: the new worker is out,
// the page is still the old one.
function deployNewBuild(dir, mark, { halfWay = false } = {}) {
  const page = path.join(dir, 'index.html');
  const old = fs.readFileSync(page, 'utf8');
  changeFile(dir, 'index.html', () => old.replace('</body>', `<!-- ${mark} -->\n</body>`));
  writeServiceWorker(dir);
  if (halfWay) fs.writeFileSync(page, old);
  return () => fs.writeFileSync(page, old.replace('</body>', `<!-- ${mark} -->\n</body>`));
}

// A page of the copy, controlled by its service worker.
async function openControlled(context, url) {
  const page = await context.newPage();
  const game = new Game(page);
  await page.goto(url);
  await game.started();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  return game;
}

const runsBuild = (page, mark) => page.evaluate((m) => document.documentElement.innerHTML.includes(m), mark);

test('a new build runs from the first reload after it is deployed', () => withSiteCopy(async ({ dir, copy, context }) => {
  const { page, problems } = await openControlled(context, copy.url);
  deployNewBuild(dir, 'build 2');
  await page.reload();
  // The old build comes from the kept copy; the new one takes over and the page,
  // on the menu, reloads itself into it.
  await page.waitForFunction(() => document.documentElement.innerHTML.includes('build 2'), null, { timeout: 30000 });
  await page.waitForFunction(() => window.kelvoro && window.kelvoro.firstFrameAt, null, { timeout: 30000 });
  assert.deepEqual(problems, []);
}));

test('a deploy caught half-way is not kept: the old build serves on, whole', () => withSiteCopy(async ({ dir, copy, context }) => {
  const { page, problems } = await openControlled(context, copy.url);
  const finish = deployNewBuild(dir, 'build 2', { halfWay: true });
  await page.reload();
  await page.waitForFunction(() => window.kelvoro && window.kelvoro.firstFrameAt, null, { timeout: 30000 });
  await page.waitForTimeout(3000);  // time for the new worker to try
  assert.equal(await runsBuild(page, 'build 2'), false);
  assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);

  finish();
  await page.reload();
  await page.waitForFunction(() => document.documentElement.innerHTML.includes('build 2'), null, { timeout: 30000 });
  assert.deepEqual(problems, []);
}));

test('a new build that takes over during play waits for the board to be left', () => withSiteCopy(async ({ dir, copy, context }) => {
  const game = await openControlled(context, `${copy.url}?trace=1&seed=5`);
  const { page } = game;
  await menuReady(game);
  await game.tapWorld(...MENU.pyramid);
  await game.line({ event: 'scene', name: 'DragPuzzle' });

  deployNewBuild(dir, 'build 2');
  await page.evaluate(async () => {
    const changed = new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    await (await navigator.serviceWorker.getRegistration()).update();
    await Promise.race([changed, new Promise((resolve) => setTimeout(resolve, 20000))]);
  });
  await page.waitForTimeout(500);
  assert.equal(await runsBuild(page, 'build 2'), false, 'the board in play stays');
  assert.ok(await game.frame() > 0);

  const from = game.lines.length;
  await page.keyboard.press('Escape');  // back to the menu: no board in play
  await game.line({ event: 'scene', name: 'SelectScene' }, from);
  await page.waitForFunction(() => document.documentElement.innerHTML.includes('build 2'), null, { timeout: 30000 });
  assert.deepEqual(game.problems, []);
}));

test('a pack of a newer build is never kept nor run by the old page; a deploy of only that pack takes over', () => withSiteCopy(async ({ dir, copy, context }) => {
  const keptPack = (page) => page.evaluate(async () => {
    const kept = await caches.match('pack-dragpuzzle.js');
    return kept ? kept.text() : null;
  });
  const game = await openControlled(context, `${copy.url}?trace=1&seed=5`);
  const { page } = game;
  await menuReady(game);

  // Half-way through a deploy that changes only this pack: the pack is new, the worker
  // still the old build's.
  changeFile(dir, 'pack-dragpuzzle.js', (text) => `${text}\n// build 2\n`);
  await game.tapWorld(...MENU.pyramid);
  await page.waitForFunction(() => document.getElementById('loading').classList.contains('failed'), null,
    { timeout: 30000 });
  const kept = await keptPack(page);
  assert.ok(kept === null || !kept.includes('build 2'), 'the new pack is not kept for the old build');

  // The deploy done, the page unchanged: the new worker takes over and the page, on the
  // menu, reloads itself into it (a second load after the reload); its pack is kept.
  let loads = 0;
  page.on('load', () => loads++);
  writeServiceWorker(dir);
  await page.reload();
  for (let tries = 0; loads < 2; tries++) {
    assert.ok(tries < 300, 'the page reloads itself into the new build');
    await page.waitForTimeout(100);
  }
  await page.waitForFunction(() => window.kelvoro && window.kelvoro.firstFrameAt, null, { timeout: 30000 });
  await page.close();
  const fresh = await openControlled(context, `${copy.url}?trace=1&seed=5`);
  await menuReady(fresh);
  const from = fresh.lines.length;
  await fresh.tapWorld(...MENU.pyramid);
  await fresh.line({ event: 'scene', name: 'DragPuzzle' }, from);
  assert.ok((await keptPack(fresh.page)).includes('build 2'));
  assert.deepEqual(fresh.problems, []);
}));
