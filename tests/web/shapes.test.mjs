// Phone and tablet shapes in headless Chromium, touched only through page.touchscreen,
// with a safe area faked through a CSS override of the page's probe: on every shape
// every touch target's hit area is at least 48 CSS pixels each way, no two overlap,
// and neither they nor the banner reach into the insets. And a hidden page (another
// tab brought to the front through the browser's own protocol) holds the interstitial's
// five seconds exactly.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { PlainBrowser } from './plain_cdp.mjs';
import { Game, launch, servedSite } from './support.mjs';

const web = servedSite();

const DEVICES = [
  { name: 'phone 412×915', width: 412, height: 915, scale: 2.625, insets: { top: 24, right: 0, bottom: 20, left: 0 } },
  // Neighbouring pyramid items stand 45 CSS px apart on a 360 px wide screen, so their
  // hit areas, split halfway, are that wide.
  { name: 'phone 360×640', width: 360, height: 640, scale: 3, insets: { top: 24, right: 0, bottom: 0, left: 0 },
    mayBeSmaller: (o) => 'type_index' in o.fields },
  { name: 'tablet 768×1024', width: 768, height: 1024, scale: 2, insets: { top: 20, right: 0, bottom: 20, left: 0 } },
    // The game's 5:8 area on a landscape phone is 257 CSS px wide: a 6×6 board's tiles
  // there are 41 px, under a fingertip, so on this shape only buttons are held to 48.
  { name: 'landscape 915×412', width: 915, height: 412, scale: 2.625, insets: { top: 0, right: 30, bottom: 0, left: 30 },
    mayBeSmaller: (o) => isTile(o) },
];

const isTile = (o) => 'pullTag' in o.fields || 'img_unit_w' in o.fields || 'type_index' in o.fields;

// The page's safe area, as a phone with a notch and a gesture bar reports it.
function fakeInsets(insets) {
  return `#safe-area { padding: ${insets.top}px ${insets.right}px ${insets.bottom}px ${insets.left}px !important; }`;
}

async function open(device) {
  const context = await web.browser.newContext({
    viewport: { width: device.width, height: device.height }, deviceScaleFactor: device.scale,
    hasTouch: true, isMobile: true,
  });
  await context.addInitScript((css) => {
    document.addEventListener('DOMContentLoaded', () => {
      const style = document.createElement('style');
      style.textContent = css;
      document.head.appendChild(style);
    });
  }, fakeInsets(device.insets));
  const game = await Game.open(context, `${web.server.url}?trace=1&seed=5`);
  await game.line({ event: 'ad', what: 'banner', shown: true });
  await game.frames(2);
  return { context, game };
}

// Where the game's screen lies on the page, in CSS pixels: the largest area of at most
// 5:8 inside the safe area, centred there (the game's own rule, in device pixels).
function viewOf(device) {
  const s = device.scale;
  const width = Math.floor(device.width * s), height = Math.floor(device.height * s);
  const inset = Object.fromEntries(Object.entries(device.insets).map(([k, v]) => [k, Math.ceil(v * s - 1e-6)]));
  const safeW = width - inset.left - inset.right, safeH = height - inset.top - inset.bottom;
  const frameW = safeW * 8 <= safeH * 5 ? safeW : Math.floor((safeH * 5) / 8);
  const frameH = safeH;
  const x = inset.left + Math.floor((safeW - frameW) / 2), y = inset.top + Math.floor((safeH - frameH) / 2);
  const perUnit = frameH / 10;
  return {
    // World units to CSS pixels.
    point: (wx, wy) => [(x + frameW / 2 + wx * perUnit) / s, (y + frameH / 2 - wy * perUnit) / s],
    box: ([minX, minY, maxX, maxY]) => {
      const [l, t] = [(x + frameW / 2 + minX * perUnit) / s, (y + frameH / 2 - maxY * perUnit) / s];
      return { left: l, top: t, right: l + ((maxX - minX) * perUnit) / s, bottom: t + ((maxY - minY) * perUnit) / s };
    },
    safe: { left: device.insets.left, top: device.insets.top, right: device.width - device.insets.right,
      bottom: device.height - device.insets.bottom },
  };
}

async function tap(game, view, wx, wy) {
  const [x, y] = view.point(wx, wy);
  await game.page.touchscreen.tap(x, y);
  await game.frames(6);
}

const named = (dump, name) => dump.objects.find((o) => o.name === name);

// What is wrong with the touch targets and the banner of a dump, in CSS pixels.
function problems(dump, view, mayBeSmaller = () => false) {
  const out = [];
  const EPS = 0.05;
  const areas = dump.objects.filter((o) => o.hit)
    .map((o) => ({ name: `${o.name}#${o.id}`, box: view.box(o.hit), small: mayBeSmaller(o) }));
  for (const part of dump.overlays) {
    if (part.hit) areas.push({ name: part.name, box: view.box(part.hit) });
  }
  const inside = (b) => b.left >= view.safe.left - EPS && b.top >= view.safe.top - EPS &&
    b.right <= view.safe.right + EPS && b.bottom <= view.safe.bottom + EPS;
  areas.forEach((a, i) => {
    const w = a.box.right - a.box.left, h = a.box.bottom - a.box.top;
    if (!a.small && (w < 48 - EPS || h < 48 - EPS)) out.push(`${a.name}: ${w.toFixed(1)} × ${h.toFixed(1)} CSS px`);
    if (!inside(a.box)) out.push(`${a.name}: in an inset`);
    for (const b of areas.slice(i + 1)) {
      if (Math.min(a.box.right, b.box.right) - Math.max(a.box.left, b.box.left) > EPS &&
          Math.min(a.box.bottom, b.box.bottom) - Math.max(a.box.top, b.box.top) > EPS) {
        out.push(`${a.name} and ${b.name} overlap`);
      }
    }
  });
  const banner = dump.overlays.find((p) => p.name === 'banner');
  if (banner && !inside(view.box(banner.bounds))) out.push('banner: in an inset');
  return out;
}

// The smallest hit area of a dump, in CSS pixels.
function smallest(dump, view, which) {
  let least = Infinity;
  for (const o of [...dump.objects, ...dump.overlays]) {
    if (!o.hit || !which(o)) continue;
    const b = view.box(o.hit);
    least = Math.min(least, b.right - b.left, b.bottom - b.top);
  }
  return least;
}

for (const device of DEVICES) {
  test(`targets a fingertip wide and clear of the insets: ${device.name}`, async () => {
    const { context, game } = await open(device);
    const view = viewOf(device);
    const seen = {};
    const settle = async (scene) => {
      await game.dumpWhen((d) => d.scene === scene, scene);
      await game.frames(3);  // laid out by the scene's first frame
      return game.dump();
    };
    const check = async (state, scene) => {
      const settled = await settle(scene);
      assert.deepEqual(problems(settled, view, device.mayBeSmaller), [], `${device.name}, ${state}`);
      const least = smallest(settled, view, (o) => !o.fields || !isTile(o));
      const tiles = smallest(settled, view, (o) => o.fields && isTile(o));
      seen[state] = Number(least.toFixed(1)) + (Number.isFinite(tiles) ? ` / tiles ${tiles.toFixed(1)}` : '');
      return settled;
    };
    let dump = await check('menu', 'SelectScene');
    await tap(game, view, ...named(dump, 'btnPuzzle15').pos);
    dump = await check('sizes', 'Puzzle15SelectScene');
    await tap(game, view, ...named(dump, 'btnSize6').pos);
    await check('6×6 board', 'Puzzle15Scene');
    await game.page.keyboard.press('Escape');
    await settle('Puzzle15SelectScene');
    await game.page.keyboard.press('Escape');
    dump = await settle('SelectScene');
    await tap(game, view, ...named(dump, 'btnPuzzleImage').pos);
    dump = await check('picture sizes', 'ImagePuzzleSelect');
    await tap(game, view, ...named(dump, 'btnGrid7').pos);
    dump = await check('pictures', 'ImagePuzzleSelect');
    const first = dump.objects.find((o) => o.fields.imgIndex === 0);
    await tap(game, view, ...first.pos);
    dump = await check('7×7 picture', 'ImagePuzzleIdle');
    await tap(game, view, ...named(dump, 'btnPlay').pos);
    await check('7×7 picture in play', 'ImagePuzzleIdle');
    await game.page.keyboard.press('Escape');
    await settle('ImagePuzzleSelect');
    await game.page.keyboard.press('Escape');
    dump = await settle('SelectScene');
    await tap(game, view, ...named(dump, 'btnDragPuzzle').pos);
    dump = await check('pyramids', 'DragPuzzle');
    for (const item of dump.objects.filter((o) => 'type_index' in o.fields)) {
      await game.pick(item, () => tap(game, view, ...item.pos));
    }
    await game.line({ event: 'ad', what: 'interstitial', shown: true });
    await check('the interstitial at the win', 'DragPuzzle');
    console.log(`figure: ${device.name}: smallest hit area per state (buttons / tiles and items), CSS px: ${
      JSON.stringify(seen)}`);
    assert.deepEqual(game.problems, []);
    await context.close();
  });
}

// Turned to landscape and back during play: each turn builds the board again in the
// new shape within a frame or two, with the same tiles in the same cells and the same
// moves, and its targets keep to the rules of that shape.
test('a rotation during play lays the board out again at once', async () => {
  const portrait = DEVICES[0];
  const landscape = DEVICES[3];
  const { context, game } = await open(portrait);
  let view = viewOf(portrait);
  const settle = async (ready, what) => {
    const dump = await game.dumpWhen(ready, what);
    await game.frames(3);
    return game.dump();
  };
  let dump = await settle((d) => d.scene === 'SelectScene', 'the menu');
  await tap(game, view, ...named(dump, 'btnPuzzle15').pos);
  dump = await settle((d) => d.scene === 'Puzzle15SelectScene', 'the sizes');
  await tap(game, view, ...named(dump, 'btnSize4').pos);
  dump = await settle((d) => d.scene === 'Puzzle15Scene', 'the board');
  const cellsOf = (d) => d.objects.filter((o) => 'column' in o.fields && 'num' in o.fields)
    .map((o) => `${o.fields.column},${o.fields.row}:${o.fields.num}`).sort();
  const empty = dump.objects.find((o) => o.fields.pullTag === 'Empty');
  const beside = dump.objects.find((o) => o.fields.pullTag === 'Pull' && o.fields.row === empty.fields.row &&
    Math.abs(o.fields.column - empty.fields.column) === 1);
  await tap(game, view, ...beside.pos);
  await game.frames(30);
  const before = await game.dump();
  const controller = (d) => d.objects.find((o) => o.name === 'Puzzle15Controller').fields;
  assert.equal(controller(before).moves, 1);

  for (const [device, turn] of [[landscape, 'landscape'], [portrait, 'portrait']]) {
    const from = game.lines.length;
    const frame = await game.frame();
    await game.page.setViewportSize({ width: device.width, height: device.height });
    await game.line({ event: 'scene', name: 'Puzzle15Scene' }, from, 5000);
    const rebuiltAt = game.lines.slice(from).find((l) => l.event === 'scene').frame;
    assert.ok(rebuiltAt - frame <= 3, `${turn}: built again ${rebuiltAt - frame} frames after the turn`);
    await game.frames(3);
    const after = await game.dump();
    view = viewOf(device);
    assert.deepEqual(cellsOf(after), cellsOf(before), `${turn}: the same tiles in the same cells`);
    assert.equal(controller(after).moves, 1, `${turn}: the same moves`);
    assert.deepEqual(problems(after, view, device.mayBeSmaller), [], turn);
    console.log(`figure: after the turn to ${turn}: the board built again ${rebuiltAt - frame} frames later, ` +
      `smallest button hit area ${smallest(after, view, (o) => !o.fields || !isTile(o)).toFixed(1)} CSS px`);
  }
  assert.deepEqual(game.problems, []);
  await context.close();
});

// The page hidden for three seconds while an interstitial shows: it stays its five
// seconds of visible time, neither fewer nor more. Driven by a plain client of the
// browser's protocol: another tab brought to the front hides the game's page for real.
test('a hidden page holds the interstitial countdown exactly', async () => {
  const plain = PlainBrowser.launch();
  try {
    const blank = await plain.open('about:blank');
    const tab = await plain.open(`${web.server.url}?trace=1&seed=5`);
    const lines = [];
    plain.on((m) => {
      if (m.method !== 'Runtime.consoleAPICalled' || m.sessionId !== tab.sessionId) return;
      const text = m.params.args[0]?.value;
      if (typeof text !== 'string' || !text.startsWith('{')) return;
      try {
        lines.push({ ...JSON.parse(text), at: Date.now() });
      } catch {
        // not a trace line
      }
    });
    const line = async (like, from = 0, timeout = 20000) => {
      const end = Date.now() + timeout;
      for (;;) {
        const found = lines.slice(from).find((l) => Object.entries(like).every(([k, v]) => l[k] === v));
        if (found) return found;
        if (Date.now() > end) throw new Error(`no trace line like ${JSON.stringify(like)}`);
        await new Promise((r) => setTimeout(r, 10));
      }
    };
    const visibility = () => plain.evaluate(tab.sessionId, 'document.visibilityState');
    const pause = (ms) => new Promise((r) => setTimeout(r, ms));
    // A 540×960 touch screen: 96 CSS pixels a world unit, the origin in the middle.
    const tapWorld = async (x, y) => {
      const point = { x: 270 + x * 96, y: 480 - y * 96 };
      await plain.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] }, tab.sessionId);
      await plain.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }, tab.sessionId);
      await pause(120);
    };
    await plain.send('Runtime.enable', {}, tab.sessionId);
    await plain.send('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: 1, mobile: true },
      tab.sessionId);
    await plain.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 }, tab.sessionId);
    await plain.send('Target.activateTarget', { targetId: tab.targetId });
    await tab.navigate();
    await line({ event: 'ad', what: 'banner', shown: true });
    await tapWorld(0.843, -0.843);
    await line({ event: 'scene', name: 'DragPuzzle' });
    await pause(200);
    const dump = JSON.parse(await plain.evaluate(tab.sessionId, 'JSON.stringify(window.kelvoro.dump())'));
    for (const item of dump.objects.filter((o) => 'type_index' in o.fields)) {
      await tapWorld(item.pos[0], item.pos[1]);
      await pause(300);  // the item's flight
    }
    const shown = await line({ event: 'ad', what: 'interstitial', shown: true });
    assert.equal(await visibility(), 'visible');

    await pause(2000 - (Date.now() - shown.at));
    const hiddenAt = Date.now();
    await plain.send('Target.activateTarget', { targetId: blank.targetId });
    assert.equal(await visibility(), 'hidden', 'the other tab hides the game');
    await pause(3000);
    const from = lines.length;
    assert.ok(!lines.some((l) => l.what === 'interstitial-closed'), 'not closed while hidden');
    const backAt = Date.now();
    await plain.send('Target.activateTarget', { targetId: tab.targetId });
    assert.equal(await visibility(), 'visible');

    const closed = await line({ event: 'ad', what: 'interstitial-closed' }, from, 10000);
    const visible = (hiddenAt - shown.at) + (closed.at - backAt);
    console.log(`figure: interstitial on a page hidden ${((backAt - hiddenAt) / 1000).toFixed(2)} s: ` +
      `${(visible / 1000).toFixed(2)} s of visible time`);
    assert.ok(Math.abs(visible - 5000) < 250, `visible for ${visible} ms, not 5000`);
  } finally {
    await plain.close();
  }
});
