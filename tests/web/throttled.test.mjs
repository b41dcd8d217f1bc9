// Figures with the page's CPU slowed fourfold (Chromium's CPU throttling), a stand-in
// for a cheap phone: the first drawn frame, bytes sent before it and in all, scene
// loads, long frames during a slide, a drag and a flight, and the first tap's delay.
// Printed only: timings are never asserted (the machine is shared).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Game, phone, servedSite } from './support.mjs';

const web = servedSite();

function figure(text) {
  console.log(`figure: ${text}`);
}

const bytesSent = () => [...web.server.sent.values()].reduce((a, b) => a + b, 0);

async function objectNamed(game, name) {
  const dump = await game.dumpWhen((d) => d.objects.some((o) => o.name === name && o.active), name, 30000);
  return dump.objects.find((o) => o.name === name && o.active);
}

async function tapNamed(game, name) {
  const o = await objectNamed(game, name);
  await game.tapWorld(o.pos[0], o.pos[1]);
}

// Touches the object named `name` a second after it shows, as a player who reads the
// screen first (the page readies a coming scene's pictures meanwhile), and waits for
// `scene`: ms from the touch to the end of the frame that starts the scene (`ms`), and to
// the end of the first frame that draws it (`drawn`: later while its pictures are still
// decoding, the old frame showing meanwhile).
async function sceneLoad(game, name, scene) {
  await objectNamed(game, name);
  await game.page.waitForTimeout(1000);
  const from = game.lines.length;
  await tapNamed(game, name);
  await game.line({ event: 'scene', name: scene }, from, 30000);
  await game.page.waitForFunction((s) => {
    const at = window.kelvoroTimes.filter(([, text]) => text.includes(`"name":"${s}"`)).at(-1)[0];
    return window.kelvoroSceneDrawn.some((t) => t >= at) && window.kelvoroDrawn.some((t) => t >= at);
  }, scene, { timeout: 30000 });
  return game.page.evaluate((s) => {
    const at = window.kelvoroTimes.filter(([, text]) => text.includes(`"name":"${s}"`)).at(-1)[0];
    const after = (times) => times.find((t) => t >= at) - window.kelvoroTouchedAt;
    return { ms: after(window.kelvoroSceneDrawn), drawn: after(window.kelvoroDrawn) };
  }, scene);
}

const loadFigure = (load) => (load ? `${Math.round(load.ms)} ms (drawn ${Math.round(load.drawn)} ms)` : '?');

// Long tasks that began in the `ms` after the last touch.
async function longFramesAfterTouch(game, ms) {
  await game.page.waitForTimeout(ms);
  return game.page.evaluate((span) => window.kelvoroLongTasks
    .filter(([start]) => start >= window.kelvoroTouchedAt && start < window.kelvoroTouchedAt + span)
    .map(([, duration]) => Math.round(duration)), ms);
}

// Marks the end of each frame that prints a scene line, and of each frame that draws
// (with WebGL, or on a 2D canvas).
function markSceneFrames(page) {
  return page.addInitScript(() => {
    window.kelvoroSceneDrawn = [];
    window.kelvoroDrawn = [];
    const log = console.log;
    console.log = (...args) => {
      if (String(args[0]).includes('"event":"scene"')) setTimeout(() => window.kelvoroSceneDrawn.push(performance.now()), 0);
      log.apply(console, args);
    };
    let marking = false;
    const markDrawing = (proto, name) => {
      const call = proto[name];
      proto[name] = function (...args) {
        if (!marking) {
          marking = true;
          setTimeout(() => { marking = false; window.kelvoroDrawn.push(performance.now()); }, 0);
        }
        return call.apply(this, args);
      };
    };
    for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype])
      for (const name of ['drawArrays', 'drawElements']) markDrawing(proto, name);
    markDrawing(CanvasRenderingContext2D.prototype, 'putImageData');
  });
}

// Times the making of each audio context (a browser's first waits for its audio service
// unless the page started that service earlier).
function timeAudioContexts(page) {
  return page.addInitScript(() => {
    window.kelvoroAudioContextMs = [];
    const Made = window.AudioContext;
    window.AudioContext = class extends Made {
      constructor(...args) {
        const start = performance.now();
        super(...args);
        window.kelvoroAudioContextMs.push(performance.now() - start);
      }
    };
  });
}

const cells = (dump) => dump.objects.filter((o) => 'num' in o.fields && 'column' in o.fields);
const items = (dump) => dump.objects.filter((o) => 'type_index' in o.fields && !o.fields.picked);

// Stores a pyramid level in the page's storage as the game keeps it, for the next load.
function storeLevel(page, level) {
  return page.evaluate((bytes) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const files = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      files.put({ timestamp: new Date(), mode: 0o40777 }, '/data/Kelvoro');
      const put = files.put({ timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(bytes) },
        '/data/Kelvoro/drag_puzzle_data.json');
      put.onsuccess = () => resolve();
      put.onerror = () => reject(put.error);
    };
  }), [0xef, 0xbb, 0xbf, ...Buffer.from(`{"drag_puzzle_level":${level}}`)]);
}

test('figures at a fourfold CPU slowdown', async () => {
  // Without the offline copy, whose download would count twice here.
  const context = await phone(web.browser, { serviceWorkers: 'block' });
  const sentBefore = bytesSent();
  let cdp;
  const game = await Game.open(context, `${web.server.url}?trace=1&seed=5${process.env.KELVORO_RENDERER ? `&renderer=${process.env.KELVORO_RENDERER}` : ''}`, {
    beforeStart: async (page) => {
      cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await markSceneFrames(page);
      await timeAudioContexts(page);
    },
  });
  const firstFrame = await game.started();
  const startMemory = await game.page.evaluate(() => window.Module.HEAPU8.length);
  figure(`4× slower: first drawn menu frame ${Math.round(firstFrame)} ms after navigation, ` +
    `${bytesSent() - sentBefore} bytes sent before it`);
  await game.line({ event: 'ad', what: 'banner', shown: true }, 0, 30000);
  await game.page.waitForTimeout(500);
  const audioContextMs = await game.page.evaluate(() => window.kelvoroAudioContextMs.map(Math.round).join(', '));
  figure(`4× slower: the audio device's context made in ${audioContextMs || '(none made)'} ms, in the frame after the first drawn one`);

  // The sliding puzzle: the 6×6 board, then a tile slides.
  const menuToSelect = await sceneLoad(game, 'btnPuzzle15', 'Puzzle15SelectScene').catch(() => null);
  const board = await sceneLoad(game, 'btnSize6', 'Puzzle15Scene');
  const tiles = cells(await game.dumpWhen((d) => cells(d).length === 36, 'a 6×6 board'));
  const empty = tiles.find((t) => t.fields.num === 0);
  const next = tiles.find((t) => Math.abs(t.fields.column - empty.fields.column) + Math.abs(t.fields.row - empty.fields.row) === 1);
  const from = game.lines.length;
  await game.tapWorld(next.pos[0], next.pos[1]);
  const slide = await game.line({ event: 'sound', name: 'slide' }, from);
  const slideFrames = await longFramesAfterTouch(game, 1000);
  const slideAt = await game.page.evaluate((frame) => window.kelvoroTimes.find(([, t]) => t.includes(`"frame":${frame},`) && t.includes('"sound"'))[0] - window.kelvoroTouchedAt, slide.frame);
  figure(`4× slower: scene loads: menu → sliding select ${loadFigure(menuToSelect)}, select → 6×6 board ${loadFigure(board)}`);
  figure(`4× slower: the first tile slide starts ${Math.round(slideAt)} ms after its touch; frames over 50 ms during it: ${slideFrames.length} (${slideFrames.join(', ') || 'none'} ms)`);
  await game.page.keyboard.press('Escape');
  await game.line({ event: 'scene', name: 'Puzzle15SelectScene' }, from, 30000);
  await game.page.keyboard.press('Escape');
  await game.line({ event: 'scene', name: 'SelectScene' }, from, 30000);

  // The picture puzzle: 7×7, then a tile dragged.
  await sceneLoad(game, 'btnPuzzleImage', 'ImagePuzzleSelect').catch(() => null);
  await tapNamed(game, 'btnGrid7');
  const picture = await sceneLoad(game, 'city0', 'ImagePuzzleIdle');
  await tapNamed(game, 'btnPlay');
  await game.page.waitForTimeout(1500);
  const { width, height } = game.page.viewportSize();
  const at = (x, y) => ({ x: width / 2 + (x * height) / 10, y: height / 2 - (y * height) / 10 });
  const p0 = at(0.7, 0.7);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [p0] });
  for (let i = 1; i <= 12; i++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at(0.7 - i * 0.08, 0.7 - i * 0.05)] });
    await game.page.waitForTimeout(30);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const dragFrames = await longFramesAfterTouch(game, 1200);
  figure(`4× slower: scene load, picture → 7×7 grid ${loadFigure(picture)}; frames over 50 ms during a drag: ${dragFrames.length} (${dragFrames.join(', ') || 'none'} ms)`);
  for (let i = 0; i < 3; i++) await game.page.keyboard.press('Escape'), await game.page.waitForTimeout(400);
  await game.line({ event: 'scene', name: 'SelectScene' }, from, 30000);

  // The pyramid: level 1, then an item's flight.
  const pyramid = await sceneLoad(game, 'btnDragPuzzle', 'DragPuzzle').catch(() => null);
  const first = items(await game.dumpWhen((d) => items(d).length === 12, 'twelve items'))[0];
  await game.tapWorld(first.pos[0], first.pos[1]);
  const flightFrames = await longFramesAfterTouch(game, 1200);
  figure(`4× slower: scene load, menu → pyramid level 1 ${loadFigure(pyramid)}; ` +
    `frames over 50 ms during a flight: ${flightFrames.length} (${flightFrames.join(', ') || 'none'} ms)`);
  figure(`bytes sent for the whole session: ${bytesSent() - sentBefore}`);

  // wasm memory never shrinks: its size now is the session's high-water mark.
  const sessionMemory = await game.page.evaluate(() => window.Module.HEAPU8.length);

  // The pyramid at level 35, the largest scene, after a reload with that level stored.
  await storeLevel(game.page, 35);
  await game.page.reload();
  game.lines = [];
  await game.started();
  await game.line({ event: 'ad', what: 'banner', shown: true }, 0, 30000);
  const level35 = await sceneLoad(game, 'btnDragPuzzle', 'DragPuzzle');
  figure(`4× slower: scene load, menu → pyramid level 35 ${loadFigure(level35)}`);
  const memory = await game.page.evaluate(() => window.Module.HEAPU8.length);
  const mib = (bytes) => (bytes / 2 ** 20).toFixed(1);
  figure(`wasm memory: ${mib(startMemory)} MiB at the first frame, ${mib(sessionMemory)} MiB after the session, ` +
    `${mib(memory)} MiB after a reload and pyramid level 35`);
  assert.deepEqual(game.problems, []);
  await context.close();
});
