// Scene loads at a fourfold slowdown, builds alternated: runs the throttled web test
// (tests/web/throttled.test.mjs) ROUNDS times for each SITE in turn, the order turning
// every round, and prints each run's loads (ms from the touch to the first frame that
// draws the scene, and to the frame that starts it), then medians and ranges. A site is
// a folder as bash tools/web.sh build makes build-web/site/.
//   node tools/web_scene_figures.mjs [ROUNDS] [SITE...]   (defaults 3, build-web/site)
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const rounds = Number(process.argv[2] || 3);
const sites = (process.argv.length > 3 ? process.argv.slice(3) : [path.join(repo, 'build-web/site')]).map((s) => path.resolve(s));
const loads = ['sliding select', '6×6 board', '7×7 grid', 'pyramid level 1', 'pyramid level 35'];
const patterns = [/sliding select (\d+) ms \(drawn (\d+) ms\)/, /6×6 board (\d+) ms \(drawn (\d+) ms\)/,
  /7×7 grid (\d+) ms \(drawn (\d+) ms\)/, /pyramid level 1 (\d+) ms \(drawn (\d+) ms\)/, /pyramid level 35 (\d+) ms \(drawn (\d+) ms\)/];

const runs = new Map(sites.map((s) => [s, []]));
for (let round = 0; round < rounds; round++) {
  for (let i = 0; i < sites.length; i++) {
    const site = sites[(i + round) % sites.length];
    let out = '';
    try {
      out = execFileSync('node', ['--test', 'throttled.test.mjs'], { cwd: path.join(repo, 'tests/web'), encoding: 'utf8',
        env: { ...process.env, KELVORO_WEB_SITE: site }, stdio: ['ignore', 'pipe', 'ignore'] });
    } catch (error) {
      out = error.stdout || '';
    }
    const run = patterns.map((p) => { const m = p.exec(out); return m ? { start: Number(m[1]), drawn: Number(m[2]) } : null; });
    runs.get(site).push(run);
    console.log(`${path.relative(process.cwd(), site) || '.'}: drawn ${run.map((l) => (l ? l.drawn : '?')).join(' / ')}, ` +
      `start ${run.map((l) => (l ? l.start : '?')).join(' / ')} ms`);
  }
}
const median = (v) => { const s = [...v].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
for (const [site, all] of runs) {
  console.log(`${path.relative(process.cwd(), site) || '.'} (${all.length} runs):`);
  loads.forEach((name, k) => {
    const got = all.map((r) => r[k]).filter(Boolean);
    if (!got.length) return;
    const drawn = got.map((l) => l.drawn), start = got.map((l) => l.start);
    console.log(`  ${name}: drawn median ${Math.round(median(drawn))} ms (${Math.min(...drawn)}–${Math.max(...drawn)}), ` +
      `start ${Math.round(median(start))} ms (${Math.min(...start)}–${Math.max(...start)})`);
  });
}
