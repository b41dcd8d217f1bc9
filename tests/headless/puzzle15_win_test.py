#!/usr/bin/env python3
"""Plays a seeded 3×3 sliding board to the win through headless scripts."""
import collections
import json
import os
import subprocess
import tempfile
import unittest

KELVORO = os.environ["KELVORO"]

# Wait for the ads to be ready, open the sliding puzzle, pick 3×3.
PREFIX = "seconds 1.5\nwtap 0.843 0.843\nframes 2\nwtap 0 1.9\nframes 2\n"


def run(script, seed):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "script.txt")
        with open(path, "w") as f:
            f.write(script)
        p = subprocess.run([KELVORO, "--headless", "--script", path, "--data-dir", tmp, "--seed", str(seed)],
                           capture_output=True, text=True, timeout=120)
    if p.returncode != 0:
        raise AssertionError(p.stderr)
    return [json.loads(line) for line in p.stdout.splitlines()]


def board(dump):
    """{(column, row): (num, x, y)} of the tiles and the empty cell."""
    cells = {}
    for o in dump["objects"]:
        f = o["fields"]
        if "num" in f and "column" in f:
            cells[(f["column"], f["row"])] = (f["num"], o["pos"][0], o["pos"][1])
    return cells


def solve(start, n):
    """Cells to touch, in order, from `start` (nums in reading order, 0 empty) to the win."""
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
    moves = []
    s = goal
    while parent[s]:
        s, cell = parent[s]
        moves.append(cell)
    return moves[::-1]


class SlidingPuzzleWin(unittest.TestCase):
    def test_seeded_board_played_to_the_win_then_try_again(self):
        seed = 11
        first = run(PREFIX + "dump\n", seed)
        cells = board([l for l in first if l["event"] == "dump"][-1])
        start = tuple(cells[(c, r)][0] for r in range(3) for c in range(3))
        self.assertEqual(start[-1], 0)
        moves = solve(start, 3)
        self.assertGreater(len(moves), 0)

        # Each touched tile stands, at that moment, where its cell lies on screen.
        taps = "".join(f"wtap {cells[cell][1]} {cells[cell][2]}\nframes 8\n" for cell in moves)
        lines = run(PREFIX + taps + "dump\nseconds 5.2\nwtap 1.3867 -3\nframes 3\ndump\n", seed)
        events = [l["event"] for l in lines]
        self.assertEqual(events.count("win"), 1)
        win_at = events.index("win")
        ads = [l for l in lines if l["event"] == "ad" and l.get("what") == "interstitial"]
        self.assertEqual(len(ads), 1)
        self.assertTrue(ads[0]["shown"])
        self.assertEqual(ads[0]["frame"], lines[win_at]["frame"])
        self.assertEqual(sum(1 for l in lines if l["event"] == "sound" and l["name"] == "slide"), len(moves))

        won = {o["name"]: o for o in [l for l in lines if l["event"] == "dump"][0]["objects"]}
        self.assertEqual(won["winCup"]["pos"][:2], [0.0, 0.0])
        s = won["btnHome"]["scale"][0]
        self.assertAlmostEqual(won["btnHome"]["pos"][0], -3.55 * s, places=5)
        self.assertAlmostEqual(won["btnTryAgain"]["pos"][0], 3.55 * s, places=5)
        self.assertEqual(won["btnHome"]["pos"][1], -3.0)
        self.assertEqual(won["btnTryAgain"]["pos"][1], -3.0)

        # The interstitial closed by itself; try again goes through the pass-through scene.
        self.assertIn({"frame": lines[win_at]["frame"] + 300, "event": "ad", "what": "interstitial-closed"}, lines)
        scenes = [l["name"] for l in lines if l["event"] == "scene"]
        self.assertEqual(scenes[-2:], ["Puzzle15Prepare", "Puzzle15Scene"])
        again = board([l for l in lines if l["event"] == "dump"][-1])
        self.assertEqual(len(again), 9)


if __name__ == "__main__":
    unittest.main(verbosity=2)
