#!/usr/bin/env bash
# Start-up to the first drawn frame, drawn without GL, on one virtual display: the game,
# an empty SDL window of the same size (build/bench/empty_window) and the peer program
# sgt-fifteen at about the same pixels (FIFTEEN_TILESIZE), taken in turn so that machine
# noise hits all three alike. Prints medians of cpu time and peak memory, the game's own
# work above the empty window, and the ratios to the peer, at 540×960 and 1080×1920.
#   bash tools/startup_measure.sh [RUNS] [GAME] [OTHER]  (needs xvfb sgt-puzzles gcc libsdl2-dev)
# OTHER, another build of the game (its build/kelvoro), is taken in turn with the rest and
# set against GAME run by run.
# WINDOW_MEASURE names the folder of the shared measuring preloads (by default
# ../shared/tools/window-measure beside the checkout).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-10}"
preloads="$(realpath "${WINDOW_MEASURE:-../shared/tools/window-measure}")"
game="$(realpath "${2:-build/kelvoro}")" empty="$(realpath build/bench/empty_window)"
other="${3:+$(realpath "$3")}"
work="$(mktemp -d)"
disp=":$((180 + RANDOM % 40))"
Xvfb "$disp" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
gcc -shared -fPIC -O2 -o "$work/sdl.so" "$preloads/sdl_present_exit.c" $(sdl2-config --cflags) -ldl
gcc -shared -fPIC -O2 -o "$work/gtk.so" "$preloads/gtk_draw_exit.c" -ldl
export DISPLAY="$disp"
sleep 1.5
mkdir -p "$work/data"
# Cpu seconds and peak MiB of one run (ARGS: NAME=VALUE... COMMAND...), from the
# kernel's accounting of the ended process to the microsecond.
one() {
  python3 -c '
import os, sys
env, cmd = dict(os.environ), sys.argv[1:]
while "=" in cmd[0] and not cmd[0].startswith("/"):
    k, v = cmd.pop(0).split("=", 1)
    env[k] = v
pid = os.fork()
if pid == 0:
    null = os.open(os.devnull, os.O_WRONLY)
    os.dup2(null, 1)
    os.dup2(null, 2)
    os.execvpe(cmd[0], cmd, env)
ru = os.wait4(pid, 0)[2]
print(ru.ru_utime + ru.ru_stime, ru.ru_maxrss / 1024)' "$@"
}
sdl=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 KEL_EXIT_AFTER=1 LD_PRELOAD="$work/sdl.so")
for size in 540x960:138 1080x1920:282; do
  w="${size%%x*}" rest="${size#*x}" h="${rest%%:*}" tile="${size##*:}"
  : >"$work/rows"
  for i in $(seq 0 "$runs"); do  # run 0 warms up and is not counted
    g=$(one "${sdl[@]}" "$game" --screen "${w}x$h" --data-dir "$work/data")
    e=$(one "${sdl[@]}" "$empty" "$w" "$h")
    p=$(one GDK_GL=disable FIFTEEN_TILESIZE="$tile" LD_PRELOAD="$work/gtk.so" /usr/games/sgt-fifteen)
    o=""
    [ -n "$other" ] && o=$(one "${sdl[@]}" "$other" --screen "${w}x$h" --data-dir "$work/data")
    [ "$i" -gt 0 ] && echo "$g $e $p $o" >>"$work/rows"
  done
  python3 - "$work/rows" "${w}x$h" "$tile" <<'PY'
import sys, statistics as st
rows = [list(map(float, l.split())) for l in open(sys.argv[1])]
med = lambda f: st.median(f(r) for r in rows)
print(f"{sys.argv[2]} (peer at FIFTEEN_TILESIZE={sys.argv[3]}), medians of {len(rows)} runs:")
print(f"  game {med(lambda r: r[0]) * 1000:.0f} ms cpu, {med(lambda r: r[1]):.1f} MiB; "
      f"empty window {med(lambda r: r[2]) * 1000:.0f} ms, {med(lambda r: r[3]):.1f} MiB; "
      f"peer {med(lambda r: r[4]) * 1000:.0f} ms, {med(lambda r: r[5]):.1f} MiB")
print(f"  own work above the empty window: {med(lambda r: r[0] - r[2]) * 1000:.0f} ms cpu, "
      f"{med(lambda r: r[1] - r[3]):.1f} MiB")
print(f"  ratio to the peer: cpu {med(lambda r: r[0] / r[4]):.2f}, memory {med(lambda r: r[1] / r[5]):.2f}; "
      f"empty window to the peer: cpu {med(lambda r: r[2] / r[4]):.2f}, memory {med(lambda r: r[3] / r[5]):.2f}")
if len(rows[0]) > 6:
    span = lambda f, scale: f"[{min(map(f, rows)) * scale:+.1f}…{max(map(f, rows)) * scale:+.1f}]"
    print(f"  other build's own work above the empty window: {med(lambda r: r[6] - r[2]) * 1000:.0f} ms cpu, "
          f"{med(lambda r: r[7] - r[3]):.1f} MiB")
    print(f"  game against the other build, run by run: {med(lambda r: r[0] - r[6]) * 1000:+.1f} ms "
          f"{span(lambda r: r[0] - r[6], 1000)}, {med(lambda r: r[1] - r[7]):+.1f} MiB {span(lambda r: r[1] - r[7], 1)}")
PY
done
