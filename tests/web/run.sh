#!/usr/bin/env bash
# The web tests: plays build-web/site/ (bash tools/web.sh build) in headless Chromium.
# Installs Chromium, Node.js and npm, and the npm packages pinned in package-lock.json,
# when they are missing.
set -euo pipefail
cd "$(dirname "$0")"

missing=()
command -v chromium >/dev/null || command -v chromium-browser >/dev/null || [ -n "${KELVORO_CHROMIUM:-}" ] || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
fi

pinned="$(node -p "require('./package-lock.json').packages['node_modules/playwright-core'].version")"
installed="$(node -p "try { require('./node_modules/playwright-core/package.json').version } catch { '' }")"
# Lighthouse (an optional package) is for tools/web_figures.sh only.
[ "$pinned" = "$installed" ] || npm ci --omit=optional --no-audit --no-fund

# One file at a time: each drives its own Chromium, and the figures they print mean
# more on a machine that is not also running the others.
if node --test-concurrency=1 -e '' 2>/dev/null; then
  node --test --test-concurrency=1
else
  node --test
fi
