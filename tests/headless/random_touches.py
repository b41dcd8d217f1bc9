#!/usr/bin/env python3
"""Random touches: runs the game headless on scripts of random taps, drags, two-finger
taps, back keys, app switches and waits drawn from seeded streams, on several screen
sizes, with stored levels that include 0, -1, 13, 100 and INT_MAX, and checks every run:

- it exits 0, with no sanitizer report and nothing on stderr but the documented notes;
- every save after a win holds a level one above the level loaded (the picture and
  number-picture games may also keep the level, or wrap to 1 after their last picture;
  the highest pyramid level stays where it is).

usage: random_touches.py TOUCHES [--jobs N] [--seed S] [--binary PATH] [--every-scene]
Prints one line: touches, runs, crashes, wins (and failures); exit 1 on any failure.
"""
import argparse
import concurrent.futures
import json
import math
import os
import random
import re
import subprocess
import sys
import tempfile

INT_MAX = 2**31 - 1
TOUCHES_PER_RUN = 500
SCREENS = [(1080, 1920), (540, 960), (1536, 2048), (720, 1280), (1920, 1080), (64, 64), (64, 1000)]
STORED_LEVELS = [None, 0, -1, 1, 2, 13, 100, INT_MAX]  # None: no file yet
FILES = {"dragpuzzle": ("drag_puzzle_data.json", "drag_puzzle_level"),
         "imagepuzzle": ("image_puzzle_data.json", "imgage_puzzle_level"),
         "numim": ("numim_puzzle_data.json", "level")}
PICTURES = {"imagepuzzle": 12, "numim": 9}
# Every scene a player can touch (the two loading scenes go on at once).
PLAYED_SCENES = {"SelectScene", "Puzzle15SelectScene", "Puzzle15Scene", "ImagePuzzleSelect", "ImagePuzzleIdle",
                 "DragPuzzle", "NumImSelectScene", "NumImIDLE"}
# The one-line notes on stderr that the README documents.
NOTES = re.compile(r"^kelvoro: (progress not (saved|read)|the level in .* is out of range)")
SANITIZER = re.compile(r"Sanitizer|runtime error:")


def world_hot_points(width, height, pyramids_only=False):
    """World points where buttons and items sit on most screens: the menu's four, the
    corners, sizes, pictures, play, the buttons after a win and the pyramids' top rows."""
    w = 10 * min(width / height, 0.625)  # the game's portrait area
    m = w / 100 * 10 * 0.5
    points = [(-0.2 * w, -2), (0.2 * w, -2)]
    if not pyramids_only:
        points += [(sx * 0.843, sy * 0.843) for sx in (-1, 1) for sy in (-1, 1)]
        points += [(sx * (w / 2 - m), 5 - m) for sx in (-1, 1)]
        points += [(0, -3), (1, 1), (-1.69, 2.535), (0.562, 0.562), (-1.742, 1.742)]
    # Rings of n items, n·0.15 units around the quarter points.
    for cx, cy in ((sx * 0.25 * w, sy * 2.5) for sx in (-1, 1) for sy in (-1, 1)):
        for n in (3, 4, 5):
            points += [(cx + n * 0.15 * math.cos(2 * math.pi * k / n), cy + n * 0.15 * math.sin(2 * math.pi * k / n))
                       for k in range(n)]
    return points


def make_script(rng, width, height, touches):
    """A script of `touches` touches with waits between them. One stream in eight opens
    the pyramid game and aims its touches there, so that runs win and save."""
    pyramids = rng.random() < 0.125
    hot = world_hot_points(width, height, pyramids)
    lines = ["seconds 1.1"]  # the banner is up and the menu takes touches
    if pyramids:
        lines += ["wtap 0.843 -0.843", "frames 3"]

    def point():
        return rng.randrange(width), rng.randrange(height)

    aimed = 0.8 if pyramids else 0.25  # the share of touches aimed at hot points
    rest = 1 - aimed
    kinds = {"aimed": aimed, "tap": rest * 0.45, "drag": rest * 0.35, "tap2": rest * 0.17, "back": rest * 0.015,
             "switch": rest * 0.015}
    for _ in range(touches):
        kind = rng.choices(list(kinds), list(kinds.values()))[0]
        if kind == "aimed":
            x, y = rng.choice(hot)
            lines.append("wtap %.3f %.3f" % (x + rng.uniform(-0.1, 0.1), y + rng.uniform(-0.1, 0.1)))
        elif kind == "tap":
            lines.append("tap %d %d" % point())
        elif kind == "drag":
            lines.append("down %d %d" % point())
            for _ in range(rng.randrange(1, 8)):
                lines.append("move %d %d" % point())
            lines.append("up")
        elif kind == "tap2":
            lines.append("tap2 %d %d %d %d" % (point() + point()))
        elif kind == "back":
            lines.append("key back")
        else:  # the app goes to the background and comes back
            lines += ["pause", "frames %d" % rng.randrange(1, 30), "resume"]
        wait = rng.random()
        if wait < 0.5:
            lines.append("frames %d" % rng.randrange(0, 4))
        elif wait < 0.9:
            lines.append("frames %d" % rng.randrange(4, 40))
        else:
            lines.append("seconds %.2f" % rng.uniform(0.5, 3))
    return "\n".join(lines) + "\n"


def playable(level):
    return 1 if level is None or level < 1 else level


def check_saves(trace, problems):
    """Every save that follows a win holds the level one above the level loaded."""
    loaded = {}
    won = None
    for line in trace:
        event = line["event"]
        if event == "load":
            loaded[line["file"]] = line["level"]
        elif event == "win":
            won = line
        elif event == "save":
            game = next((g for g, (f, _) in FILES.items() if f == line["file"]), None)
            if won is None or won["frame"] != line["frame"] or won["game"] != game:
                if line["level"] != 1:
                    problems.append("a save without a win: %s" % json.dumps(line))
                continue
            before = playable(loaded.get(line["file"]))
            if game in PICTURES:
                # Solving the newest picture raises the level (after the last, back to 1);
                # solving an older one keeps it.
                last = PICTURES[game]
                allowed = {before} | ({before + 1} if before < last else {1} if before == last else set())
            else:
                allowed = {min(before + 1, INT_MAX)}
            if line["level"] not in allowed:
                problems.append("loaded %s, won and saved %s" % (before, json.dumps(line)))
            won = None


def one_run(binary, seed):
    """Runs one seeded stream: (wins, crashed, problems, scenes seen)."""
    rng = random.Random(seed)
    width, height = rng.choice(SCREENS)
    script = make_script(rng, width, height, TOUCHES_PER_RUN)
    problems = []
    with tempfile.TemporaryDirectory(prefix="kelvoro-touches-") as tmp:
        os.makedirs(os.path.join(tmp, "Kelvoro"))
        stored = {}
        for game, (file, key) in FILES.items():
            stored[game] = rng.choice(STORED_LEVELS)
            if stored[game] is not None:
                with open(os.path.join(tmp, "Kelvoro", file), "wb") as f:
                    f.write(b"\xef\xbb\xbf" + json.dumps({key: stored[game]}, separators=(",", ":")).encode())
        path = os.path.join(tmp, "script.txt")
        with open(path, "w") as f:
            f.write(script)
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=0",
                   UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
        cmd = [binary, "--headless", "--script", path, "--data-dir", tmp, "--seed", str(seed),
               "--screen", "%dx%d" % (width, height)]
        try:
            p = subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=600)
        except subprocess.TimeoutExpired:
            return 0, True, ["seed %d: no end after 600 s" % seed], set()
    where = "seed %d, %dx%d, stored %s" % (seed, width, height, stored)
    crashed = p.returncode != 0 or bool(SANITIZER.search(p.stderr))
    if crashed:
        problems.append("%s: exit %d: %s" % (where, p.returncode, p.stderr.strip()[-2000:]))
    else:
        for line in p.stderr.splitlines():
            if not NOTES.match(line):
                problems.append("%s: unexpected on stderr: %s" % (where, line))
    trace = []
    for text in p.stdout.splitlines():
        try:
            trace.append(json.loads(text))
        except ValueError:
            problems.append("%s: not a trace line: %r" % (where, text[:200]))
    save_problems = []
    check_saves(trace, save_problems)
    problems += ["%s: %s" % (where, s) for s in save_problems]
    wins = sum(1 for line in trace if line["event"] == "win")
    scenes = {line["name"] for line in trace if line["event"] == "scene"}
    return wins, crashed, problems, scenes


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("touches", type=int)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--seed", type=int, default=1, help="first seed; run k uses seed + k")
    parser.add_argument("--binary", default=os.environ.get("KELVORO"))
    parser.add_argument("--every-scene", action="store_true", help="fail unless every played scene was touched")
    args = parser.parse_args()
    runs = max(1, -(-args.touches // TOUCHES_PER_RUN))
    wins = crashes = 0
    problems = []
    scenes = set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for w, crashed, p, s in pool.map(lambda k: one_run(args.binary, args.seed + k), range(runs)):
            wins += w
            crashes += crashed
            problems += p
            scenes |= s
    if args.every_scene and not PLAYED_SCENES <= scenes:
        problems.append("scenes never reached: %s" % sorted(PLAYED_SCENES - scenes))
    for p in problems[:20]:
        print(p, file=sys.stderr)
    print("touches %d runs %d crashes %d wins %d failures %d" % (runs * TOUCHES_PER_RUN, runs, crashes, wins,
                                                                 len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
