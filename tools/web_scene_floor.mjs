// The floor of a scene load at a fourfold CPU slowdown (tools/web_scene_floor.html): ms
// from a touch to the end of the frame that draws one new full-screen picture, the
// pyramid's background, as the game's page would (its bytes in memory, decoded by the
// browser, put in a texture and drawn). Run after a native build, with the web tests'
// packages installed (tests/web/run.sh):
// With --packs, each touch first fetches the pyramid's and the shared pack's data (with
// their brotli copies, from a web build's build-web/site/), as a game's first entry does.
// With --worker, the picture is decoded in a worker and uploaded from the pixels it hands
// over, as the game's page brings its pictures. With --sprites N, N sprites are drawn over
// the picture in the same frame (7,560: the pyramid at level 35). With --uploaded, the
// picture is uploaded when the page starts and each touch's next frame draws it again
// whole (with the sprites): a load whose pictures are all uploaded ahead.
//   node tools/web_scene_floor.mjs [PAGES] [--packs] [--worker] [--uploaded] [--sprites N]   (three touches a page; default 6)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launch, phone, repo, serve } from '../tests/web/support.mjs';

const root = fs.mkdtempSync(path.join(os.tmpdir(), 'scene-floor-'));
fs.copyFileSync(path.join(repo, 'tools/web_scene_floor.html'), path.join(root, 'index.html'));
fs.copyFileSync(path.join(repo, 'build/assets/dragpuzzle/background.webp'), path.join(root, 'background.webp'));
const packs = process.argv.includes('--packs');
const inWorker = process.argv.includes('--worker');
const uploaded = process.argv.includes('--uploaded');
const spritesAt = process.argv.indexOf('--sprites');
const sprites = spritesAt > 0 ? Number(process.argv[spritesAt + 1]) : 0;
const query = [packs && 'packs', inWorker && 'worker', uploaded && 'uploaded', sprites && `sprites=${sprites}`].filter(Boolean).join('&');
if (packs)
  for (const file of ['pack-shared.data', 'pack-dragpuzzle.data', 'pack-shared.data.br', 'pack-dragpuzzle.data.br'])
    fs.copyFileSync(path.join(repo, 'build-web/site', file), path.join(root, file));
const server = await serve(root);
const browser = await launch();
const loads = [];
const pages = Number(process.argv[2] && /^\d+$/.test(process.argv[2]) ? process.argv[2] : 6);
for (let i = 0; i < pages; i++) {
  const context = await phone(browser, { serviceWorkers: 'block' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(`${server.url}${query ? `?${query}` : ''}`);
  await page.waitForFunction(() => window.floorReady);
  await page.waitForTimeout(500);
  for (let k = 0; k < 3; k++) {
    await page.touchscreen.tap(270, 480);
    await page.waitForFunction((n) => window.floorDrawn.length > n, k);
    await page.waitForTimeout(300);
  }
  loads.push(...(await page.evaluate(() => window.floorDrawn.map(Math.round))));
  await context.close();
}
await browser.close();
await server.close();
fs.rmSync(root, { recursive: true });
const sorted = [...loads].sort((a, b) => a - b);
console.log(`scene-load floor at 4×${packs ? ', packs fetched first' : ''}${inWorker ? ', decoded in a worker' : ''}${uploaded ? ', uploaded before the touch' : ''}${sprites ? `, ${sprites} sprites drawn` : ''}: median ${sorted[Math.floor(sorted.length / 2)]} ms (${sorted[0]}–${sorted.at(-1)}), ` +
  `${loads.length} touches: ${loads.join(' ')}`);
