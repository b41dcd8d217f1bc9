// The page's first drawn menu frame (ms after navigation), at full speed and at a
// fourfold CPU slowdown, for builds of the page side by side: each page in a newly
// started browser with nothing cached, rounds alternating between the sites, medians and
// ranges. A site is a folder as bash tools/web.sh build makes build-web/site/; the floor
// page of tools/web_figures.sh (build-web/floor-site/) is measured the same way.
//   node tools/web_start_figures.mjs [ROUNDS] [SITE...]   (defaults 8, build-web/site)
// KELVORO_RENDERER=NAME opens every page with ?renderer=NAME; SITE#NAME opens that site's
// pages so (one build's renderers side by side).
// Beside it, when that frame's WebGL work is done (the browser's GPU process draws after the
// page's thread has handed it the frame, unslowed by the page's slowdown): a one-pixel
// read of the page's WebGL context made as the frame is marked, which waits for it.
// Run by the web tests' Node.js and playwright-core.
import path from 'node:path';

import { launch, phone, repo, serve } from '../tests/web/support.mjs';

const rounds = Number(process.argv[2] || 8);
const sites = process.argv.length > 3 ? process.argv.slice(3) : [path.join(repo, 'build-web/site')];

// In the page before its scripts: the WebGL context it makes, and a read of one pixel of
// it at the moment the first frame is marked.
function timeGpuDone() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  let gl = null;
  HTMLCanvasElement.prototype.getContext = function (type, attributes) {
    const context = getContext.call(this, type, attributes);
    if (type === 'webgl' && context) gl = context;
    return context;
  };
  let at;
  window.kelvoro = Object.defineProperty({}, 'firstFrameAt', {
    enumerable: true,
    get: () => at,
    set: (t) => {
      at = t;
      if (gl && !gl.isContextLost()) gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
      window.kelvoroGpuDone = performance.now();
    },
  });
}

// The page is watched over its DevTools session, not with Playwright's own waiting, which
// first puts a script of its own on the page: at 4× that ran 40–60 ms on the page's thread
// in the middle of its start-up.
async function firstFrame(url, rate) {
  const browser = await launch();
  try {
    const context = await phone(browser, { serviceWorkers: 'block' });
    const page = await context.newPage();
    await page.addInitScript(timeGpuDone);
    const cdp = await context.newCDPSession(page);
    if (rate > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.goto(url);
    const end = Date.now() + 30000;
    for (;;) {
      const { result } = await cdp.send('Runtime.evaluate', {
        expression: '[window.kelvoro && window.kelvoro.firstFrameAt, window.kelvoroGpuDone]', returnByValue: true });
      const [at, gpu] = result.value;
      if (at) return { at, gpu };
      if (Date.now() > end) throw new Error(`${url}: no first frame in 30 s`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  } finally {
    await browser.close();
  }
}

const median = (xs) => {
  const s = xs.slice().sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const runs = [];
for (const named of sites) {
  const [folder, renderer = process.env.KELVORO_RENDERER] = named.split('#');
  const site = path.resolve(folder);
  runs.push({ site: renderer ? `${site}#${renderer}` : site, query: renderer ? `&renderer=${renderer}` : '',
    server: await serve(site), times: { 1: [], 4: [] } });
}
for (let round = 0; round < rounds; round++) {
  // The order turns every round, so that no site always comes first.
  for (const run of round % 2 ? runs.slice().reverse() : runs) {
    for (const rate of [1, 4]) run.times[rate].push(await firstFrame(`${run.server.url}?seed=5${run.query}`, rate));
  }
}
for (const run of runs) {
  for (const rate of [1, 4]) {
    for (const [what, of] of [['first drawn frame', (f) => f.at], ['its WebGL work done', (f) => f.gpu]]) {
      const t = run.times[rate].map(of);
      console.log(`${path.relative(process.cwd(), run.site) || '.'} at ${rate}×: ${what} median ${Math.round(median(t))} ms, ` +
        `${Math.round(Math.min(...t))}–${Math.round(Math.max(...t))} ms (${t.map(Math.round).join(' ')})`);
    }
  }
  await run.server.close();
}
