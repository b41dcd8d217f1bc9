// The floor of a scene load at a fourfold CPU slowdown (tools/web_scene_floor.html): ms
// from a touch to the end of the frame that draws one new full-screen picture, the
// pyramid's background, as the game's page would (its bytes in memory, decoded by the
// browser, put in a texture and drawn). Run after a native build, with the web tests'
// packages installed (tests/web/run.sh):
//   node tools/web_scene_floor.mjs [PAGES]     (three touches on each page; default 6)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launch, phone, repo, serve } from '../tests/web/support.mjs';

const root = fs.mkdtempSync(path.join(os.tmpdir(), 'scene-floor-'));
fs.copyFileSync(path.join(repo, 'tools/web_scene_floor.html'), path.join(root, 'index.html'));
fs.copyFileSync(path.join(repo, 'build/assets/dragpuzzle/background.webp'), path.join(root, 'background.webp'));
const server = await serve(root);
const browser = await launch();
const loads = [];
for (let i = 0; i < Number(process.argv[2] || 6); i++) {
  const context = await phone(browser, { serviceWorkers: 'block' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(server.url);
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
console.log(`scene-load floor at 4×: median ${sorted[Math.floor(sorted.length / 2)]} ms (${sorted[0]}–${sorted.at(-1)}), ` +
  `${loads.length} touches: ${loads.join(' ')}`);
