// Bests in the browser: a 3×3 sliding board won by touch writes stats.json, which
// reaches IndexedDB with the desktop's bytes and shows on the size button after a
// reload; the won board's session is gone from IndexedDB, so the reload opens the menu.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Game, phone, servedSite } from './support.mjs';

const PUZZLE15 = [0.843, 0.843];  // menu button, world units
const SIZE_3 = [0, 1.9];          // the 3×3 button of the sliding puzzle's selection

const web = servedSite();

function cells(dump) {
  return dump.objects.filter((o) => 'num' in o.fields && 'column' in o.fields);
}

// The cells (column, row) to touch, in order, from `start` (nums in reading order, 0
// empty) to 1 … 8 with the empty cell last: a breadth-first search.
function solve(start) {
  const goal = '1,2,3,4,5,6,7,8,0';
  const from = new Map([[start.join(), null]]);
  const queue = [start];
  while (queue.length && !from.has(goal)) {
    const state = queue.shift();
    const e = state.indexOf(0);
    for (const [dc, dr] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
      const c = (e % 3) + dc, r = Math.floor(e / 3) + dr;
      if (c < 0 || c > 2 || r < 0 || r > 2) continue;
      const next = state.slice();
      [next[e], next[r * 3 + c]] = [next[r * 3 + c], next[e]];
      if (!from.has(next.join())) {
        from.set(next.join(), [state, [c, r]]);
        queue.push(next);
      }
    }
  }
  const moves = [];
  for (let s = goal; from.get(s); s = from.get(s)[0].join()) moves.unshift(from.get(s)[1]);
  return moves;
}

// The stored file's bytes, as IndexedDB holds them (null when it holds none).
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
  }), name).then((bytes) => (bytes === null ? null : Buffer.from(bytes)));
}

async function openSliding(game) {
  await game.line({ event: 'ad', what: 'banner', shown: true });
  await game.frames(2);
  const from = game.lines.length;
  await game.tapWorld(...PUZZLE15);
  await game.line({ event: 'scene', name: 'Puzzle15SelectScene' }, from);
}

test('a sliding win by touch: the best reaches IndexedDB and shows after a reload', async () => {
  const context = await phone(web.browser);
  const game = await Game.open(context, `${web.server.url}?trace=1&seed=11`);
  await openSliding(game);
  let from = game.lines.length;
  await game.tapWorld(...SIZE_3);
  await game.line({ event: 'scene', name: 'Puzzle15Scene' }, from);
  const tiles = cells(await game.dumpWhen((d) => cells(d).length === 9, 'a 3×3 board'));
  const at = new Map(tiles.map((t) => [`${t.fields.column},${t.fields.row}`, t]));
  const start = [];
  for (let r = 0; r < 3; r++) for (let c = 0; c < 3; c++) start.push(at.get(`${c},${r}`).fields.num);
  const moves = solve(start);
  for (const [c, r] of moves) {
    const cell = at.get(`${c},${r}`);
    await game.tapWorld(cell.pos[0], cell.pos[1]);
    await game.frames(14);
  }
  const best = await game.line({ event: 'best' }, from);
  assert.equal(best.game, 'puzzle15');
  assert.equal(best.size, 3);
  assert.equal(best.moves, moves.length);

  const expected = Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]),
    Buffer.from(`{"bests":{"puzzle15/3":{"moves":${best.moves},"seconds":${best.seconds}}}}`)]);
  for (let tries = 0; !(await storedFile(game.page, 'stats.json'))?.equals(expected); tries++) {
    assert.ok(tries < 100, 'stats.json reached the browser storage');
    await game.page.waitForTimeout(20);
  }

  await game.page.reload();
  game.lines = [];
  await game.started();
  // The won board's session is gone: the page opens the menu.
  assert.equal((await game.line({ event: 'scene' })).name, 'SelectScene');
  assert.equal(await storedFile(game.page, 'session.json'), null);
  await openSliding(game);
  const button = (d) => d.objects.find((o) => o.name === 'btnSize3');
  const select = await game.dumpWhen((d) => button(d) && 'best_moves' in button(d).fields, 'the size buttons');
  assert.deepEqual([button(select).fields.best_moves, button(select).fields.best_seconds], [best.moves, best.seconds]);
  assert.deepEqual(game.problems, []);
  await context.close();
});
