// The page's first drawn menu frame (ms after navigation), at full speed and at a
// fourfold CPU slowdown, for builds of the page side by side: each page in a newly
// started browser with nothing cached, rounds alternating between the sites, medians and
// ranges. A site is a folder as bash tools/web.sh build makes build-web/site/; the floor
// page of tools/web_figures.sh (build-web/floor-site/) is measured the same way.
//   node tools/web_start_figures.mjs [ROUNDS] [SITE...]   (defaults 8, build-web/site)
// Run by the web tests' Node.js and playwright-core.
import path from 'node:path';

import { Game, launch, phone, repo, serve } from '../tests/web/support.mjs';

const rounds = Number(process.argv[2] || 8);
const sites = (process.argv.length > 3 ? process.argv.slice(3) : [path.join(repo, 'build-web/site')]).map((s) => path.resolve(s));

async function firstFrame(url, rate) {
  const browser = await launch();
  try {
    const context = await phone(browser, { serviceWorkers: 'block' });
    const game = await Game.open(context, url, {
      beforeStart: async (page) => {
        if (rate > 1) await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate });
      },
    });
    return await game.started();
  } finally {
    await browser.close();
  }
}

const median = (xs) => {
  const s = xs.slice().sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const runs = [];
for (const site of sites) runs.push({ site, server: await serve(site), times: { 1: [], 4: [] } });
for (let round = 0; round < rounds; round++) {
  // The order turns every round, so that no site always comes first.
  for (const run of round % 2 ? runs.slice().reverse() : runs) {
    for (const rate of [1, 4]) run.times[rate].push(await firstFrame(`${run.server.url}?seed=5`, rate));
  }
}
for (const run of runs) {
  for (const rate of [1, 4]) {
    const t = run.times[rate];
    console.log(`${path.relative(process.cwd(), run.site) || '.'} at ${rate}×: first drawn frame median ${Math.round(median(t))} ms, ` +
      `${Math.round(Math.min(...t))}–${Math.round(Math.max(...t))} ms (${t.map(Math.round).join(' ')})`);
  }
  await run.server.close();
}
