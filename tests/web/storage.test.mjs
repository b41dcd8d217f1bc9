// Progress in the browser's storage that nothing rolls back: other tabs of the same
// site, a full quota, records of the wrong shape, a new build of the site.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { Game, MENU, launch, menuReady, phone, repo, serve, site, storedBecomes, storedText,
  winPyramidLevelOne } from './support.mjs';

const level = (n) => `{"drag_puzzle_level":${n}}`;

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A page of the game opened at the menu; `before` runs in the page before its scripts.
async function openAtMenu(context, setup) {
  const page = await context.newPage();
  if (setup) await page.addInitScript(setup);
  const game = new Game(page);
  await page.goto(`${server.url}?trace=1&seed=5`);
  await game.started();
  await menuReady(game);
  return game;
}

test('other tabs never roll progress back nor delete a file they did not save', async () => {
  const context = await phone(browser);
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
  await deaf.page.reload();
  deaf.lines = [];
  await deaf.started();
  await menuReady(deaf);
  await deaf.tapWorld(...MENU.pyramid);
  await deaf.line({ event: 'load', file: 'drag_puzzle_data.json', level: 2 });

  for (const game of [hearing, otherGame, deaf, winner]) assert.deepEqual(game.problems, []);
  await context.close();
});

test('a full quota costs one console line, never the win, and the save is stored at the next one', async () => {
  const context = await phone(browser);
  const game = await openAtMenu(context);
  const origin = new URL(server.url).origin;
  const cdp = await context.newCDPSession(game.page);
  await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 0 });
  await winPyramidLevelOne(game);
  await game.line({ event: 'save', file: 'drag_puzzle_data.json', level: 2 });
  const notStored = () => game.messages.filter((m) => /not stored/.test(m.text));
  for (let tries = 0; notStored().length === 0; tries++) {
    assert.ok(tries < 100, 'a console line tells that the save was not stored');
    await game.page.waitForTimeout(20);
  }
  await game.page.waitForTimeout(300);
  assert.equal(notStored().length, 1, JSON.stringify(notStored()));
  assert.match(notStored()[0].text, /Quota/);
  assert.notEqual(await storedText(game.page, 'drag_puzzle_data.json'), level(2));

  // The game goes on with the level won: next plays level 2.
  let from = game.lines.length;
  const { width, height } = game.page.viewportSize();
  await game.tapWorld(0.2 * (10 * width / height), -2);
  await game.line({ event: 'load', file: 'drag_puzzle_data.json', level: 2 }, from);

  // With room again, the next save (the picture puzzle's first file) stores both.
  await cdp.send('Storage.overrideQuotaForOrigin', { origin });
  from = game.lines.length;
  await game.page.keyboard.press('Escape');
  await game.line({ event: 'scene', name: 'SelectScene' }, from);
  await game.frames(2);
  await game.tapWorld(...MENU.picture);
  await game.line({ event: 'save', file: 'image_puzzle_data.json', level: 1 }, from);
  await storedBecomes(game.page, 'drag_puzzle_data.json', level(2));
  await storedBecomes(game.page, 'image_puzzle_data.json', '{"imgage_puzzle_level":1}');
  assert.deepEqual(game.problems, []);
  await context.close();
});

test('stored records of the wrong shape are skipped, one line each, and saving goes on', async () => {
  const context = await phone(browser);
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

// A new build: a changed page and its service worker written again by the build's script.
function deployNewBuild(dir, mark) {
  const page = path.join(dir, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('</body>', `<!-- ${mark} -->\n</body>`));
  for (const compressed of ['index.html.br', 'index.html.gz']) fs.rmSync(path.join(dir, compressed), { force: true });
  execFileSync('cmake', [`-DSITE=${dir}`, `-DTEMPLATE=${path.join(repo, 'platform/web/shell/sw.js.in')}`, '-P',
    path.join(repo, 'platform/web/write_service_worker.cmake')]);
}

test('a new build runs from the first reload after it is deployed', async () => {
  const dir = siteCopy();
  const copy = await serve(dir);
  const context = await phone(browser);
  try {
    const page = await context.newPage();
    const game = new Game(page);
    await page.goto(copy.url);
    await game.started();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);

    deployNewBuild(dir, 'build 2');
    await page.reload();
    // The old build comes from the kept copy; the new one takes over and the page,
    // on the menu, reloads itself into it.
    await page.waitForFunction(() => document.documentElement.innerHTML.includes('build 2'), null, { timeout: 30000 });
    await game.started();
    assert.deepEqual(game.problems, []);
  } finally {
    await context.close();
    await copy.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
