// Pictures decoded by the browser (the page's default) and by the game's own decoder
// (?decode=game) give the same screen, pixel for pixel: colours, alpha and edges alike,
// with either renderer (WebGL takes the browser's into its textures, the software page
// keeps them in the page and draws blocks of them).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Game, phone, servedSite } from './support.mjs';

const web = servedSite();

// Screenshots of the menu, of pyramid level 1 (pictures with and without alpha) and of
// a picture cut into a 7×7 grid.
async function screens(renderer, decode) {
  const context = await phone(web.browser, { serviceWorkers: 'block' });
  const game = await Game.open(context, `${web.server.url}?trace=1&seed=5&renderer=${renderer}${decode ? `&decode=${decode}` : ''}`);
  await game.line({ event: 'ad', what: 'banner', shown: true }, 0, 30000);
  const shots = [await game.page.screenshot()];
  const menu = await game.dumpWhen((d) => d.objects.some((o) => o.name === 'btnDragPuzzle' && o.active), 'the menu');
  const button = menu.objects.find((o) => o.name === 'btnDragPuzzle');
  const from = game.lines.length;
  await game.tapWorld(button.pos[0], button.pos[1]);
  await game.line({ event: 'scene', name: 'DragPuzzle' }, from, 30000);
  await game.dumpWhen((d) => d.objects.filter((o) => 'type_index' in o.fields).length === 12, 'twelve items', 30000);
  await game.page.waitForTimeout(1000);
  shots.push(await game.page.screenshot());
  // The browser's pictures by file, while decoding or decoded and not yet in a texture.
  const pending = await game.page.evaluate(() => (window.Module.kelvoroPictures ? window.Module.kelvoroPictures.size : null));
  // A picture cut into a 7×7 grid, its band painted (pixels the game reads itself).
  const tap = async (name) => {
    const dump = await game.dumpWhen((d) => d.objects.some((o) => o.name === name && o.active), name, 30000);
    const o = dump.objects.find((x) => x.name === name && x.active);
    await game.tapWorld(o.pos[0], o.pos[1]);
  };
  let at = game.lines.length;
  await game.page.keyboard.press('Escape');
  await game.line({ event: 'scene', name: 'SelectScene' }, at, 30000);
  await game.page.waitForTimeout(500);
  await tap('btnPuzzleImage');
  await game.line({ event: 'scene', name: 'ImagePuzzleSelect' }, at, 30000);
  await tap('btnGrid7');
  await game.page.waitForTimeout(500);
  at = game.lines.length;
  await tap('city0');
  await game.line({ event: 'scene', name: 'ImagePuzzleIdle' }, at, 30000);
  await game.page.waitForTimeout(1000);
  shots.push(await game.page.screenshot());
  assert.deepEqual(game.problems, []);
  await context.close();
  return { shots, pending };
}

for (const renderer of ['webgl', 'software']) {
  test(`pictures decoded by the browser draw as those the game decodes (${renderer})`, async () => {
    const browserDecoded = await screens(renderer);
    const gameDecoded = await screens(renderer, 'game');
    if (renderer === 'webgl') {
      assert.equal(browserDecoded.pending, 0, 'every picture the browser decoded went to its texture');
      assert.equal(gameDecoded.pending, null, 'the game decoded every picture itself');
    }
    assert.ok(browserDecoded.shots.length === 3 && gameDecoded.shots.length === 3);
    browserDecoded.shots.forEach((shot, i) => assert.ok(shot.equals(gameDecoded.shots[i]), `screen ${i + 1} differs`));
  });
}

// Counts, once counting is set, the pictures the browser decoded that go into textures
// (pixels held by the page, not bytes in the game's memory) and the textures deleted.
function countTextureWork(page) {
  return page.addInitScript(() => {
    window.kelvoroTextureWork = { counting: false, pictureUploads: 0, deleted: 0 };
    const work = window.kelvoroTextureWork;
    const inGame = (pixels) => ArrayBuffer.isView(pixels) && pixels.buffer === window.Module.HEAPU8.buffer;
    for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
      const upload = proto.texSubImage2D;
      proto.texSubImage2D = function (...args) {
        if (work.counting && args.at(-1) && !inGame(args.at(-1))) work.pictureUploads++;
        return upload.apply(this, args);
      };
      const remove = proto.deleteTexture;
      proto.deleteTexture = function (...args) {
        if (work.counting) work.deleted++;
        return remove.apply(this, args);
      };
    }
  });
}

// The sliding select readies the pictures of a board while it shows: a 3×3 board chosen
// a while later draws at once from them (no picture uploaded after the touch), lets go
// of the 27 plates only larger boards draw, and looks as one whose pictures the game
// decodes itself after the touch.
async function boardAfterSelect(decode) {
  const context = await phone(web.browser, { serviceWorkers: 'block' });
  const url = `${web.server.url}?trace=1&seed=5&renderer=webgl${decode ? `&decode=${decode}` : ''}`;
  const game = await Game.open(context, url, { beforeStart: countTextureWork });
  await game.line({ event: 'ad', what: 'banner', shown: true }, 0, 30000);
  const tap = async (name) => {
    const dump = await game.dumpWhen((d) => d.objects.some((o) => o.name === name && o.active), name, 30000);
    const o = dump.objects.find((x) => x.name === name && x.active);
    await game.tapWorld(o.pos[0], o.pos[1]);
  };
  let from = game.lines.length;
  await tap('btnPuzzle15');
  await game.line({ event: 'scene', name: 'Puzzle15SelectScene' }, from, 30000);
  await game.page.waitForTimeout(1500);
  await game.page.waitForFunction(() => !window.Module.kelvoroWarmDue && (!window.Module.kelvoroPictures ||
    [...window.Module.kelvoroPictures.values()].every((picture) => picture.readAhead)), null, { timeout: 30000 });
  await game.page.evaluate(() => { window.kelvoroTextureWork.counting = true; });
  from = game.lines.length;
  await tap('btnSize3');
  await game.line({ event: 'scene', name: 'Puzzle15Scene' }, from, 30000);
  await game.dumpWhen((d) => d.objects.filter((o) => 'num' in o.fields && 'column' in o.fields).length === 9, 'a 3×3 board');
  await game.page.waitForTimeout(1000);
  const shot = await game.page.screenshot();
  const work = await game.page.evaluate(() => window.kelvoroTextureWork);
  assert.deepEqual(game.problems, []);
  await context.close();
  return { shot, work };
}

test('a board readied while its select shows draws from what was readied and lets go of the rest', async () => {
  const readied = await boardAfterSelect();
  const gameDecoded = await boardAfterSelect('game');
  assert.equal(readied.work.pictureUploads, 0, 'no picture uploaded after the touch');
  assert.ok(readied.work.deleted >= 27, `the plates of larger boards let go (${readied.work.deleted} textures deleted)`);
  assert.ok(gameDecoded.work.pictureUploads === 0 && gameDecoded.work.deleted < 27, 'the game decodes without readying');
  assert.ok(readied.shot.equals(gameDecoded.shot), 'the board looks the same');
});
