#!/usr/bin/env python3
"""Plays the number-picture puzzle through headless scripts: progress, locks and the win."""
import collections
import json
import os
import subprocess
import tempfile
import unittest

KELVORO = os.environ["KELVORO"]
W = 5.62
A = W / 10  # the pop-up's buttons stand at (±A, ±A)
OPEN = "seconds 1.5\nwtap -0.843 0.843\nframes 3\n"  # ads ready, then the number-picture button
CHOOSE_3X3 = f"wtap {-A} {A}\nframes 2\n"  # the same touch reaches picture 4 under the pop-up: swallowed


def run(script, data_dir, seed=4):
    path = os.path.join(data_dir, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    p = subprocess.run([KELVORO, "--headless", "--script", path, "--data-dir", data_dir, "--seed", str(seed)],
                       capture_output=True, text=True, timeout=120)
    if p.returncode != 0:
        raise AssertionError(p.stderr)
    return [json.loads(line) for line in p.stdout.splitlines()]


def dumps(lines):
    return [l for l in lines if l["event"] == "dump"]


def select_picture(index):
    c, r = index % 3, index // 3
    return f"wtap {0.31 * W * (c - 1)} {0.31 * W * (1 - r)}\nframes 2\n"


def board(dump):
    """{(column, row): (num, x, y)} of the tiles and the empty cell."""
    cells = {}
    for o in dump["objects"]:
        f = o["fields"]
        if f.get("pullTag") in ("NumImSprite", "Empty"):
            cells[(f["column"], f["row"])] = (f["num"], o["pos"][0], o["pos"][1])
    return cells


def solve(start, n):
    goal = tuple(list(range(1, n * n)) + [0])
    parent = {start: None}
    queue = collections.deque([start])
    while queue:
        state = queue.popleft()
        if state == goal:
            break
        e = state.index(0)
        er, ec = divmod(e, n)
        for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            r, c = er + dr, ec + dc
            if 0 <= r < n and 0 <= c < n:
                s = list(state)
                s[e], s[r * n + c] = s[r * n + c], s[e]
                s = tuple(s)
                if s not in parent:
                    parent[s] = (state, (c, r))
                    queue.append(s)
    assert goal in parent, "board cannot be solved"
    moves, s = [], goal
    while parent[s]:
        s, cell = parent[s]
        moves.append(cell)
    return moves[::-1]


def play_to_win(data, picture, after=""):
    start = OPEN + CHOOSE_3X3 + select_picture(picture)
    first = run(start + "dump\nwtap 0 -3\nframes 2\ndump\n", data)
    solved, shuffled = board(dumps(first)[-2]), board(dumps(first)[-1])
    nums = tuple(shuffled[(c, r)][0] for r in range(3) for c in range(3))
    taps = "".join(f"wtap {solved[cell][1]} {solved[cell][2]}\nframes 8\n" for cell in solve(nums, 3))
    return first, run(start + "wtap 0 -3\nframes 2\n" + taps + "dump\n" + after, data)


def level_in(data_dir):
    with open(os.path.join(data_dir, "Kelvoro", "numim_puzzle_data.json"), "rb") as f:
        raw = f.read()
    assert raw.startswith(b"\xef\xbb\xbf"), raw
    return json.loads(raw[3:])["level"]


def locked_pictures(dump):
    objs = dump["objects"]
    locked = {o["parent"] for o in objs if o["name"] == "lockIcon"}
    pictures = [o for o in objs if o["name"].startswith("animal") and o["fields"].get("type") == "SELECT_IMAGE_INDEX"]
    return sorted(o["fields"]["value"] for o in pictures if o["id"] in locked)


class NumberPicturePlay(unittest.TestCase):
    def test_first_picture_solved_unlocks_the_second(self):
        with tempfile.TemporaryDirectory() as data:
            select = dumps(run(OPEN + "dump\n", data))[-1]
            self.assertEqual(level_in(data), 1)
            self.assertEqual(locked_pictures(select), list(range(1, 9)))

            # Next, once the interstitial has closed, leads back to the select scene.
            first, lines = play_to_win(data, 0, after="seconds 5.2\nwtap 1 -3\nframes 3\ndump\n")
            solved = board(dumps(first)[-2])
            self.assertEqual([solved[(c, r)][0] for r in range(3) for c in range(3)], [1, 2, 3, 4, 5, 6, 7, 8, 0])
            pieces = [o for o in dumps(first)[-2]["objects"] if o["name"] == "spriteImgHolder"]
            self.assertEqual(len(pieces), 8)
            shuffled = board(dumps(first)[-1])
            moved = sum(1 for c in range(3) for r in range(3) if shuffled[(c, r)][0] != solved[(c, r)][0])
            self.assertEqual(moved, 7)

            events = [l["event"] for l in lines]
            self.assertEqual(events.count("win"), 1)
            win = lines[events.index("win")]
            ad = [l for l in lines if l["event"] == "ad" and l.get("what") == "interstitial"]
            self.assertEqual([(a["frame"], a["shown"]) for a in ad], [(win["frame"], True)])
            self.assertIn({"frame": win["frame"], "event": "save", "file": "numim_puzzle_data.json", "level": 2}, lines)
            self.assertEqual(level_in(data), 2)
            self.assertEqual([l["name"] for l in lines if l["event"] == "scene"][-1], "NumImSelectScene")
            self.assertEqual(locked_pictures(dumps(lines)[-1]), list(range(2, 9)))

    def test_last_picture_at_the_last_level_starts_over(self):
        with tempfile.TemporaryDirectory() as data:
            os.makedirs(os.path.join(data, "Kelvoro"))
            with open(os.path.join(data, "Kelvoro", "numim_puzzle_data.json"), "wb") as f:
                f.write(b"\xef\xbb\xbf" + b'{"level":9}')
            _, lines = play_to_win(data, 8)
            self.assertEqual([l["level"] for l in lines if l["event"] == "save"], [1])
            self.assertEqual(level_in(data), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
