#!/usr/bin/env bash
# Figures of the page beside a peer puzzle page and the floor of the page's start-up
# (below), measured in one run: Lighthouse's mobile preset (simulated slow phone and
# network) on each, through the same local server that sends compressed copies. The peer
# is the "fifteen" page of Debian's sgt-puzzles source package, built once with Debian's
# Emscripten into build-web/peer-site/.
#   bash tools/web_figures.sh [RUNS]      (default 3 runs of each page, alternated)
# Needs the built site (bash tools/web.sh build); installs Chromium, Node.js, brotli and
# the pinned Lighthouse (an optional package of tests/web/package-lock.json) when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
[ -f build-web/site/index.html ] || { echo "web_figures: build first: bash tools/web.sh build" >&2; exit 1; }
export NODE_PATH=/usr/share/nodejs

# The peer page, built once.
peer=build-web/peer-site
if [ ! -f "$peer/fifteen.wasm" ]; then
  src="$(bash tools/web_sources.sh build-web/peer-src sgt-puzzles | awk '{print $3}')"
  # Its Ninja build stops on a duplicate rule: Unix Makefiles.
  emcmake cmake -G "Unix Makefiles" -S "$src" -B build-web/peer -DCMAKE_BUILD_TYPE=Release >/dev/null
  make -C build-web/peer -j"$(nproc)" fifteen >/dev/null
  mkdir -p "$peer"
  (cd "$peer" && perl "$src/html/jspage.pl" /dev/null "$src/html/fifteen.html")
  cp build-web/peer/fifteen.js build-web/peer/fifteen.wasm "$peer/"
  for f in "$peer"/fifteen.{html,js,wasm}; do brotli --best --force --keep "$f"; gzip -9 --no-name --force --keep "$f"; done
fi

# The floor of the page's start-up (tools/web_floor.html): the game's code compiled and
# instantiated, a WebGL context of the page's size and one frame of the menu's background.
floor=build-web/floor-site
rm -rf "$floor" && mkdir -p "$floor"
cp tools/web_floor.html "$floor/index.html"
cp build-web/site/kelvoro.wasm build-web/site/kelvoro.wasm.br "$floor/"
cp build-web/game/assets/menu_background.webp "$floor/"

missing=()
command -v chromium >/dev/null || command -v chromium-browser >/dev/null || [ -n "${KELVORO_CHROMIUM:-}" ] || missing+=(chromium)
command -v npm >/dev/null || missing+=(nodejs npm)
command -v brotli >/dev/null || missing+=(brotli)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
fi
[ -x tests/web/node_modules/.bin/lighthouse ] || (cd tests/web && npm ci --no-audit --no-fund >/dev/null)
chrome="${KELVORO_CHROMIUM:-$(command -v chromium || command -v chromium-browser)}"

ours_port=$((20000 + RANDOM % 5000)) peer_port=$((25000 + RANDOM % 5000))
python3 tools/web_serve.py "$ours_port" build-web/site 2>/dev/null &
ours_pid=$!
python3 tools/web_serve.py "$peer_port" "$peer" 2>/dev/null &
peer_pid=$!
floor_port=$((30000 + RANDOM % 5000))
python3 tools/web_serve.py "$floor_port" "$floor" 2>/dev/null &
floor_pid=$!
out="$(mktemp -d)"
trap 'kill "$ours_pid" "$peer_pid" "$floor_pid" 2>/dev/null; rm -rf "$out"' EXIT
sleep 1

lighthouse() {  # URL OUT.json
  CHROME_PATH="$chrome" tests/web/node_modules/.bin/lighthouse "$1" --quiet --only-categories=performance \
    --output=json --output-path="$2" --chrome-flags="--headless=new --no-sandbox --disable-gpu" >/dev/null 2>&1
}
for i in $(seq 1 "$runs"); do
  lighthouse "http://127.0.0.1:$ours_port/" "$out/ours-$i.json"
  lighthouse "http://127.0.0.1:$peer_port/fifteen.html" "$out/peer-$i.json"
  lighthouse "http://127.0.0.1:$floor_port/" "$out/floor-$i.json"
done

node - "$out" "$runs" <<'JS'
const fs = require('fs');
const [dir, runs] = [process.argv[2], Number(process.argv[3])];
const read = (who) => Array.from({ length: runs }, (_, i) => JSON.parse(fs.readFileSync(`${dir}/${who}-${i + 1}.json`)));
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const figures = {
  'performance score': (r) => Math.round(r.categories.performance.score * 100),
  'total blocking time, ms': (r) => Math.round(r.audits['total-blocking-time'].numericValue),
  'first contentful paint, ms': (r) => Math.round(r.audits['first-contentful-paint'].numericValue),
  'time to interactive, ms': (r) => Math.round(r.audits.interactive.numericValue),
  'max potential first input delay, ms': (r) => Math.round(r.audits['max-potential-fid'].numericValue),
  'script execution, ms': (r) => Math.round(r.audits['bootup-time'].numericValue),
  'bytes transferred': (r) => Math.round(r.audits['total-byte-weight'].numericValue),
};
const ours = read('ours');
const peer = read('peer');
const floor = read('floor');
console.log(`Lighthouse ${ours[0].lighthouseVersion}, mobile preset, median of ${runs} runs each`);
console.log('| figure | ours | peer (fifteen) | ratio | floor (code, WebGL, one frame) |');
console.log('|---|---|---|---|---|');
for (const [name, f] of Object.entries(figures)) {
  const [a, b, c] = [median(ours.map(f)), median(peer.map(f)), median(floor.map(f))];
  console.log(`| ${name} | ${a} | ${b} | ${b ? (a / b).toFixed(2) : '–'} | ${c} |`);
}
JS
