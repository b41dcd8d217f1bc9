// Phone and tablet shapes in headless Chromium, touched only through page.touchscreen,
// with a safe area faked through a CSS override of the page's probe: on every shape
// every touch target's hit area is at least 48 CSS pixels each way, no two overlap,
// and neither they nor the banner reach into the insets. And a hidden page (another
// tab brought to the front through the browser's own protocol) holds the interstitial's
// five seconds exactly.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { Game, launch, serve } from './support.mjs';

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

const DEVICES = [
  { name: 'phone 412×915', width: 412, height: 915, scale: 2.625, insets: { top: 24, right: 0, bottom: 20, left: 0 } },
  { name: 'phone 360×640', width: 360, height: 640, scale: 3, insets: { top: 24, right: 0, bottom: 0, left: 0 } },
  { name: 'tablet 768×1024', width: 768, height: 1024, scale: 2, insets: { top: 20, right: 0, bottom: 20, left: 0 } },
  { name: 'landscape 915×412', width: 915, height: 412, scale: 2.625, insets: { top: 0, right: 30, bottom: 16, left: 30 } },
];

// The page's safe area, as a phone with a notch and a gesture bar reports it.
function fakeInsets(insets) {
  return `#safe-area { padding: ${insets.top}px ${insets.right}px ${insets.bottom}px ${insets.left}px !important; }`;
}

async function open(device) {
  const context = await browser.newContext({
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
  const game = await Game.open(context, `${server.url}?trace=1&seed=5`);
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
function problems(dump, view) {
  const out = [];
  const EPS = 0.05;
  const areas = dump.objects.filter((o) => o.hit).map((o) => ({ name: `${o.name}#${o.id}`, box: view.box(o.hit) }));
  for (const part of dump.overlays) {
    if (part.hit) areas.push({ name: part.name, box: view.box(part.hit) });
  }
  const inside = (b) => b.left >= view.safe.left - EPS && b.top >= view.safe.top - EPS &&
    b.right <= view.safe.right + EPS && b.bottom <= view.safe.bottom + EPS;
  areas.forEach((a, i) => {
    const w = a.box.right - a.box.left, h = a.box.bottom - a.box.top;
    if (w < 48 - EPS || h < 48 - EPS) out.push(`${a.name}: ${w.toFixed(1)} × ${h.toFixed(1)} CSS px`);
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
function smallest(dump, view) {
  let least = Infinity;
  for (const o of [...dump.objects, ...dump.overlays]) {
    if (!o.hit) continue;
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
    const check = async (state, scene) => {
      const dump = await game.dumpWhen((d) => d.scene === scene, scene);
      await game.frames(3);
      const settled = await game.dump();
      assert.deepEqual(problems(settled, view), [], `${device.name}, ${state}`);
      seen[state] = smallest(settled, view);
      return dump;
    };
    let dump = await check('menu', 'SelectScene');
    await tap(game, view, ...named(dump, 'btnPuzzle15').pos);
    dump = await check('sizes', 'Puzzle15SelectScene');
    await tap(game, view, ...named(dump, 'btnSize6').pos);
    await check('6×6 board', 'Puzzle15Scene');
    await game.page.keyboard.press('Escape');
    await game.dumpWhen((d) => d.scene === 'Puzzle15SelectScene', 'the sizes again');
    await game.page.keyboard.press('Escape');
    dump = await game.dumpWhen((d) => d.scene === 'SelectScene', 'the menu again');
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
    await game.dumpWhen((d) => d.scene === 'ImagePuzzleSelect', 'the pictures again');
    await game.page.keyboard.press('Escape');
    dump = await game.dumpWhen((d) => d.scene === 'SelectScene', 'the menu again');
    await tap(game, view, ...named(dump, 'btnDragPuzzle').pos);
    dump = await check('pyramids', 'DragPuzzle');
    for (const item of dump.objects.filter((o) => 'type_index' in o.fields)) {
      await tap(game, view, ...item.pos);
      await game.frames(14);
    }
    await game.line({ event: 'ad', what: 'interstitial', shown: true });
    await check('the interstitial at the win', 'DragPuzzle');
    console.log(`figure: ${device.name}: smallest hit area per state, CSS px: ${JSON.stringify(
      Object.fromEntries(Object.entries(seen).map(([k, v]) => [k, Number(v.toFixed(1))])))}`);
    assert.deepEqual(game.problems, []);
    await context.close();
  });
}

// The page hidden for three seconds while an interstitial shows: it stays its five
// seconds of visible time, neither fewer nor more.
test('a hidden page holds the interstitial countdown exactly', async () => {
  const device = DEVICES[0];
  const { context, game } = await open(device);
  const view = viewOf(device);
  const menu = await game.dump();
  await tap(game, view, ...named(menu, 'btnDragPuzzle').pos);
  const board = await game.dumpWhen((d) => d.objects.filter((o) => 'type_index' in o.fields).length === 12, 'items');
  for (const item of board.objects.filter((o) => 'type_index' in o.fields)) {
    await tap(game, view, ...item.pos);
    await game.frames(14);
  }
  const from = game.lines.length;
  await game.line({ event: 'ad', what: 'interstitial', shown: true }, from - 40 > 0 ? from - 40 : 0);
  const shownAt = Date.now();

  // Another tab comes to the front: the game's page is hidden for real.
  const other = await context.newPage();
  await other.goto('about:blank');
  const cdp = await browser.newBrowserCDPSession();
  const { targetInfos } = await cdp.send('Target.getTargets');
  const blank = targetInfos.find((t) => t.type === 'page' && t.url === 'about:blank');
  const gameTarget = targetInfos.find((t) => t.type === 'page' && t.url.startsWith(server.url));
  await game.page.waitForTimeout(2000 - (Date.now() - shownAt));
  await cdp.send('Target.activateTarget', { targetId: blank.targetId });
  const hiddenAt = Date.now();
  await game.page.waitForFunction(() => document.visibilityState === 'hidden', null, { timeout: 5000 });
  await game.page.waitForTimeout(3000);
  assert.ok(!game.lines.slice(from).some((l) => l.what === 'interstitial-closed'), 'not closed while hidden');
  await cdp.send('Target.activateTarget', { targetId: gameTarget.targetId });
  const backAt = Date.now();
  await game.page.waitForFunction(() => document.visibilityState === 'visible', null, { timeout: 5000 });

  await game.line({ event: 'ad', what: 'interstitial-closed' }, from, 10000);
  const closedAt = Date.now();
  const visible = (hiddenAt - shownAt) + (closedAt - backAt);
  console.log(`figure: interstitial on a page hidden ${((backAt - hiddenAt) / 1000).toFixed(2)} s: ` +
    `shown ${(visible / 1000).toFixed(2)} s of visible time`);
  assert.ok(Math.abs(visible - 5000) < 300, `visible for ${visible} ms, not 5000`);
  await context.close();
});
