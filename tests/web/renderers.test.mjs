// The page drawn in software (?renderer=software: the frame drawn on the CPU, only the
// rectangles that changed put on a 2D canvas) shows the screens WebGL shows: the menu, a
// 4×4 board, and the board after several slides, where a rectangle left out of the
// redraw would show a tile that is no longer there.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { Game, openFourByFour, outputDir, phone, servedSite, slidingCells } from './support.mjs';

const web = servedSite();

async function screens(renderer) {
  const context = await phone(web.browser, { serviceWorkers: 'block' });
  const game = await Game.open(context, `${web.server.url}?trace=1&seed=5&renderer=${renderer}`);
  await game.line({ event: 'ad', what: 'banner', shown: true }, 0, 30000);
  const shots = { menu: await game.page.screenshot() };
  await openFourByFour(game);
  const settled = async () => {
    await game.page.waitForTimeout(600);
    return slidingCells(await game.dumpWhen((d) => slidingCells(d).length === 16, 'a 4×4 board'));
  };
  let board = await settled();
  shots.board = await game.page.screenshot();
  // Six slides, each of the tile after the last one moved (by number) beside the gap.
  for (let i = 0; i < 6; i++) {
    const empty = board.find((t) => t.fields.num === 0);
    const next = board.filter((t) => Math.abs(t.fields.column - empty.fields.column) + Math.abs(t.fields.row - empty.fields.row) === 1)
      .sort((a, b) => a.fields.num - b.fields.num)[i % 2];
    const from = game.lines.length;
    await game.tapWorld(next.pos[0], next.pos[1]);
    await game.line({ event: 'sound', name: 'slide' }, from, 5000);
    board = await settled();
  }
  shots.slid = await game.page.screenshot();
  const partsRead = await game.page.evaluate(() => Boolean(window.Module.overCanvas));
  // A canvas resized, and back, is drawn whole.
  const size = game.page.viewportSize();
  await game.page.setViewportSize({ width: size.width + 60, height: size.height });
  await game.page.waitForTimeout(400);
  await game.page.setViewportSize(size);
  await game.page.waitForTimeout(600);
  const redrawn = await game.page.screenshot();
  // One more slide, and the board left for the select scene: a new scene drawn whole
  // over a frame shown in parts.
  const empty = board.find((t) => t.fields.num === 0);
  const next = board.find((t) => Math.abs(t.fields.column - empty.fields.column) + Math.abs(t.fields.row - empty.fields.row) === 1);
  let from = game.lines.length;
  await game.tapWorld(next.pos[0], next.pos[1]);
  await game.line({ event: 'sound', name: 'slide' }, from, 5000);
  await settled();
  from = game.lines.length;
  await game.page.keyboard.press('Escape');
  await game.line({ event: 'scene', name: 'Puzzle15SelectScene' }, from, 10000);
  await game.page.waitForTimeout(600);
  shots.left = await game.page.screenshot();
  // A new board, and a slide on it: parts shown again over a canvas drawn whole since.
  const size4 = (await game.dumpWhen((d) => d.objects.some((o) => o.name === 'btnSize4' && o.active), 'btnSize4'))
    .objects.find((o) => o.name === 'btnSize4' && o.active);
  from = game.lines.length;
  await game.tapWorld(size4.pos[0], size4.pos[1]);
  await game.line({ event: 'scene', name: 'Puzzle15Scene' }, from, 10000);
  board = await settled();
  const gap = board.find((t) => t.fields.num === 0);
  const beside = board.find((t) => Math.abs(t.fields.column - gap.fields.column) + Math.abs(t.fields.row - gap.fields.row) === 1);
  from = game.lines.length;
  await game.tapWorld(beside.pos[0], beside.pos[1]);
  await game.line({ event: 'sound', name: 'slide' }, from, 5000);
  await settled();
  shots.again = await game.page.screenshot();
  assert.deepEqual(game.problems, []);
  await context.close();
  return { shots, redrawn, partsRead };
}

// Screenshot rows above this show the running clock, which ticks between two shots.
const clockRows = 160;

// Two PNG screenshots of one size, compared below the clock in blocks of 16×16 pixels:
// the largest difference of a block's mean in any channel, the number of pixels that
// differ, and the largest difference of a channel of any pixel.
async function difference(a, b) {
  const page = await web.browser.newPage();
  try {
    return await page.evaluate(async ([a, b, clockRows]) => {
      const pixels = async (base64) => {
        const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        return { width: bitmap.width, height: bitmap.height, data: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
      };
      const [p, q] = [await pixels(a), await pixels(b)];
      if (p.width !== q.width || p.height !== q.height) return { sizes: [p.width, p.height, q.width, q.height] };
      let differing = 0, block = 0, largest = 0;
      for (let i = clockRows * p.width * 4; i < p.data.length; i += 4) {
        const most = Math.max(Math.abs(p.data[i] - q.data[i]), Math.abs(p.data[i + 1] - q.data[i + 1]), Math.abs(p.data[i + 2] - q.data[i + 2]));
        differing += most > 0;
        largest = Math.max(largest, most);
      }
      for (let by = clockRows; by + 16 <= p.height; by += 16)
        for (let bx = 0; bx + 16 <= p.width; bx += 16)
          for (let c = 0; c < 3; c++) {
            let sum = 0;
            for (let y = by; y < by + 16; y++)
              for (let x = bx; x < bx + 16; x++) sum += p.data[(y * p.width + x) * 4 + c] - q.data[(y * p.width + x) * 4 + c];
            block = Math.max(block, Math.abs(sum) / 256);
          }
      return { differing, block: Math.round(block * 10) / 10, largest };
    }, [a.toString('base64'), b.toString('base64'), clockRows]);
  } finally {
    await page.close();
  }
}

// The software page draws as the native window and the screenshots do, with each
// sprite's rectangle rounded to whole pixels; WebGL places it at fractions of a pixel.
// So an edge may stand a pixel or two apart: at most 2 × 255 / 16 ≈ 32 levels in the
// mean of a block across it. A stale tile (beige where the board is dark) is far more.
test('the page drawn in software shows what WebGL shows', async () => {
  const { shots: software, redrawn } = await screens('software');
  const { shots: webgl } = await screens('webgl');
  const again = await difference(software.slid, redrawn);
  assert.equal(again.differing, 0, `drawn in parts and drawn whole, after the slides: ${JSON.stringify(again)}`);
  for (const state of Object.keys(webgl)) {
    const d = await difference(software[state], webgl[state]);
    console.log(`software against WebGL, ${state}: ${JSON.stringify(d)}`);
    if (!(d.block <= 32)) {
      fs.mkdirSync(outputDir, { recursive: true });
      for (const [name, shot] of [['software', software[state]], ['webgl', webgl[state]]])
        fs.writeFileSync(path.join(outputDir, `renderers-${state}-${name}.png`), shot);
    }
    assert.ok(d.block <= 32, `${state}: ${JSON.stringify(d)}`);
  }
});

// WebGL's frames that change only parts, drawn on the CPU and shown through a 2D canvas
// over the page's: the pixels WebGL shows on the page's canvas alone, but for rounding
// (measured: at most 2 levels in a channel, a block's mean 0.4). An edge a pixel apart,
// or an edge row on the wrong side of a tie, is 15 levels and more.
const roundingLevels = 3;
test('WebGL parts drawn on the CPU show what WebGL shows on the page', async () => {
  const { shots: off, redrawn, partsRead } = await screens('webgl-parts');
  const { shots: on, partsRead: onPage } = await screens('webgl');
  assert.ok(partsRead && !onPage, '?renderer=webgl-parts draws parts over the page, ?renderer=webgl draws all on the page');
  const again = await difference(off.slid, redrawn);
  assert.ok(again.largest <= roundingLevels && again.block <= 1, `drawn in parts and drawn whole, after the slides: ${JSON.stringify(again)}`);
  for (const state of Object.keys(on)) {
    const d = await difference(off[state], on[state]);
    console.log(`parts on the CPU against WebGL, ${state}: ${JSON.stringify(d)}`);
    if (!(d.largest <= roundingLevels && d.block <= 1)) {
      fs.mkdirSync(outputDir, { recursive: true });
      for (const [name, shot] of [['parts', off[state]], ['on-page', on[state]]])
        fs.writeFileSync(path.join(outputDir, `renderers-${state}-${name}.png`), shot);
    }
    assert.ok(d.largest <= roundingLevels && d.block <= 1, `${state}: ${JSON.stringify(d)}`);
  }
});

// This browser emulates WebGL on the CPU: by default the page draws parts on the CPU, and
// keeps its WebGL canvas, with touches reaching the game through the canvas over it.
test('where WebGL is emulated the page draws parts on the CPU by default', async () => {
  const context = await phone(web.browser, { serviceWorkers: 'block' });
  const game = await Game.open(context, `${web.server.url}?trace=1&seed=5`);
  await openFourByFour(game);
  await game.page.waitForTimeout(600);
  const shown = await game.page.evaluate(() => ({
    over: Boolean(window.Module.overCanvas),
    webgl: Boolean(window.Module.canvas.getContext('webgl') || window.Module.canvas.getContext('webgl2')),
  }));
  assert.deepEqual(shown, { over: true, webgl: true });
  assert.deepEqual(game.problems, []);
  await context.close();
});
