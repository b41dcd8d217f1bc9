#!/usr/bin/env bash
# Downloads and unpacks Debian's source packages of SDL2, SDL2_image, SDL2_mixer and
# libwebp (or the PACKAGEs named) into DIR (default build-web/src):
#   bash tools/web_sources.sh [DIR [PACKAGE...]]     prints "PACKAGE VERSION FOLDER" lines
# Source entries are derived from the machine's own apt sources into a private apt
# configuration under build-web/apt/, so the system's configuration is left as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build-web/src}")"
apt_dir="$(realpath -m build-web/apt)"
packages=("${@:2}")
[ ${#packages[@]} -gt 0 ] || packages=(libsdl2 libsdl2-image libsdl2-mixer libwebp)

mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$out"
: > "$apt_dir/sources.list"
rm -f "$apt_dir"/sources.list.d/*
# One-line entries: each "deb" line again as "deb-src".
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >> "$apt_dir/sources.list"
done
# deb822 entries: every stanza of type deb also gets deb-src.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
done

apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "DPkg::Lock::Timeout=900")
# Root downloads into a folder of its own, not as apt's sandbox user.
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o "APT::Sandbox::User=root")
apt-get "${apt_opts[@]}" update -q >/dev/null
cd "$out"
for p in "${packages[@]}"; do
  version="$(apt-cache "${apt_opts[@]}" showsrc "$p" | sed -n 's/^Version: //p' | head -n1)"
  [ -n "$version" ] || { echo "web_sources: no source package $p" >&2; exit 1; }
  dir="$p-$version"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir.dl"
    (cd "$dir.dl" && apt-get "${apt_opts[@]}" source --download-only -q "$p=$version" >/dev/null)
    dpkg-source --no-check -x "$dir.dl"/*.dsc "$dir" >/dev/null
    rm -rf "$dir.dl"
    touch "$dir/.unpacked"
  fi
  echo "$p $version $out/$dir"
done
