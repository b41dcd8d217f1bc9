// Pictures decoded by the browser (the page's default) and by the game's own decoder
// (?decode=game) give the same screen, pixel for pixel: colours, alpha and edges alike,
// with either renderer (WebGL takes the browser's into its textures, the software page
// keeps them in the page and draws blocks of them).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Game, phone, servedSite } from './support.mjs';

const web = servedSite();

// Screenshots of the menu and of pyramid level 1 (pictures with and without alpha).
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
    assert.ok(browserDecoded.shots.length === 2 && gameDecoded.shots.length === 2);
    browserDecoded.shots.forEach((shot, i) => assert.ok(shot.equals(gameDecoded.shots[i]), `screen ${i + 1} differs`));
  });
}
