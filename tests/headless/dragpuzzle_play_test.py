#!/usr/bin/env python3
"""Plays the pyramid puzzle through headless scripts: a win at level 1, a loss at level 2,
and games found by the pyramid solver (PYRAMID_SOLVE) played to a win at higher levels."""
import json
import os
import subprocess
import tempfile
import unittest

import headless
from headless import by_name, dumps, interstitials

W = 5.62  # scene width of a 1080×1920 screen
OPEN = "seconds 1.5\nwtap 0.843 -0.843\nframes 3\n"  # ads ready, then the pyramid button
FLIGHT = "frames 20\n"


def run(script, data_dir, seed=5):
    return headless.run(script, data_dir, seed)


def items(dump):
    """Items still on the board, with their pyramid, row, type and position."""
    return [dict(o["fields"], pos=o["pos"]) for o in dump["objects"]
            if "type_index" in o["fields"] and not o["fields"]["picked"]]


def controller(dump):
    return next(o["fields"] for o in dump["objects"] if o["name"] == "DragPuzzleController")


def taps(picked):
    return "".join(f"wtap {i['pos'][0]} {i['pos'][1]}\n{FLIGHT}" for i in picked)


PYRAMIDS = ["top_left", "top_right", "bottom_left", "bottom_right"]


def board_of(dump):
    """The board in its stored JSON form, read from a dump of a fresh deal, and each
    item's position by seat."""
    rows = {name: [] for name in PYRAMIDS}
    seats = {}
    for o in dump["objects"]:
        f = o["fields"]
        if "type_index" not in f:
            continue
        pyramid = rows[f["pyramid_name"]]
        while len(pyramid) <= f["row"]:
            pyramid.append([])
        seats[(PYRAMIDS.index(f["pyramid_name"]), f["row"], len(pyramid[f["row"]]))] = o["pos"]
        pyramid[f["row"]].append(f["type_index"])
    board = {"level": controller(dump)["level"], "line": [],
             "pyramids": [{"rows": rows[name], "active_row": 0, "picked": []} for name in PYRAMIDS]}
    return board, seats


def solve(board):
    p = subprocess.run([os.environ["PYRAMID_SOLVE"]], input=json.dumps(board), capture_output=True, text=True)
    if p.returncode != 0:
        raise AssertionError(p.stderr)
    return [tuple(seat) for seat in json.loads(p.stdout)]


def level_in(data_dir):
    return headless.read_progress(data_dir, "drag_puzzle_data.json")["drag_puzzle_level"]


class PyramidPlay(unittest.TestCase):
    def test_level_one_won_then_level_two_lost_and_replayed(self):
        with tempfile.TemporaryDirectory() as data:
            first = run(OPEN + "dump\n", data)
            self.assertEqual(level_in(data), 1)
            board = items(dumps(first)[-1])
            self.assertEqual(len(board), 12)
            self.assertEqual({i["type_index"] for i in board}, {0})

            # Level 1: pick all twelve, next leads to level 2.
            script = OPEN + taps(board) + "dump\n" + f"seconds 5.2\nwtap {0.2 * W} -2\nframes 3\ndump\n"
            lines = run(script, data)
            events = [l["event"] for l in lines]
            self.assertEqual(events.count("win"), 1)
            win = lines[events.index("win")]
            ad = interstitials(lines)
            self.assertEqual([(a["frame"], a["shown"]) for a in ad], [(win["frame"], True)])
            self.assertIn({"frame": win["frame"], "event": "save", "file": "drag_puzzle_data.json", "level": 2}, lines)
            self.assertEqual(level_in(data), 2)
            won = by_name(dumps(lines)[0])
            self.assertAlmostEqual(won["btnHome"]["pos"][0], -0.2 * W, places=5)
            self.assertAlmostEqual(won["btnNext"]["pos"][0], 0.2 * W, places=5)
            level2 = controller(dumps(lines)[-1])
            self.assertEqual(level2["level"], 2)
            self.assertEqual([p["rows"] for p in level2["pyramids"]], [3, 3, 3, 3])
            rows = [i["row"] for i in items(dumps(lines)[-1])]
            self.assertEqual([rows.count(r) for r in range(3)], [12, 16, 8])

            # Level 2: seven top-row items without three equal neighbours lose.
            start = run(OPEN + "dump\n", data, seed=9)
            top = [i for i in items(dumps(start)[-1]) if i["row"] == 0]
            sequence = []
            for _ in range(7):
                pick = next(i for i in top if i not in sequence and
                            not (len(sequence) >= 2 and sequence[-1]["type_index"] == sequence[-2]["type_index"]
                                 == i["type_index"]))
                sequence.append(pick)
            lines = run(OPEN + taps(sequence) + "dump\n" + f"wtap {0.2 * W} -2\nframes 3\ndump\n", data, seed=9)
            events = [l["event"] for l in lines]
            self.assertEqual(events.count("lose"), 1)
            self.assertNotIn("win", events)
            lose_frame = lines[events.index("lose")]["frame"]
            self.assertFalse(headless.events(lines, "save"))
            self.assertFalse(interstitials(lines))
            self.assertEqual(level_in(data), 2)
            lost = by_name(dumps(lines)[0])
            self.assertAlmostEqual(lost["btnTryAgain"]["pos"][0], 0.2 * W, places=5)
            self.assertGreater(lines[-1]["frame"], lose_frame)

            # Try again: the same level, shuffled afresh.
            again = items(dumps(lines)[-1])
            self.assertEqual(controller(dumps(lines)[-1])["level"], 2)
            self.assertEqual(len(again), 36)
            before = sorted((i["pyramid_name"], i["pos"][0], i["pos"][1], i["type_index"])
                            for i in items(dumps(start)[-1]))
            after = sorted((i["pyramid_name"], i["pos"][0], i["pos"][1], i["type_index"]) for i in again)
            self.assertNotEqual(before, after)

    def test_solved_games_win(self):
        for level, seed in ((3, 11), (6, 12), (10, 13)):
            with self.subTest(level=level), tempfile.TemporaryDirectory() as data:
                headless.write_progress(data, "drag_puzzle_data.json", json.dumps({"drag_puzzle_level": level}))
                board, seats = board_of(dumps(run(OPEN + "dump\n", data, seed=seed))[-1])
                self.assertEqual(board["level"], level)
                picks = solve(board)
                self.assertEqual(len(picks), len(seats))
                lines = run(OPEN + taps({"pos": seats[seat]} for seat in picks), data, seed=seed)
                events = [l["event"] for l in lines]
                self.assertEqual(events.count("win"), 1)
                self.assertNotIn("lose", events)
                self.assertEqual(level_in(data), level + 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
