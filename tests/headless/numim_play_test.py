#!/usr/bin/env python3
"""Plays the number-picture puzzle through headless scripts: progress, locks and the win."""
import tempfile
import unittest

import headless
from headless import board_cells, cell_taps, dumps, interstitials, locked_ids, reading_order, solve

W = 5.62
A = W / 10  # the pop-up's buttons stand at (±A, ±A)
OPEN = "seconds 1.5\nwtap -0.843 0.843\nframes 3\n"  # ads ready, then the number-picture button
CHOOSE_3X3 = f"wtap {-A} {A}\nframes 2\n"  # the pop-up's 3×3 button
# Leaves the play scene by its back button, so that the next run on the same data
# folder starts at the menu, not in the board the session kept.
LEAVE = "key back\nframes 2\n"


def run(script, data_dir):
    return headless.run(script, data_dir, seed=4)


def select_picture(index):
    c, r = index % 3, index // 3
    return f"wtap {0.31 * W * (c - 1)} {0.31 * W * (1 - r)}\nframes 2\n"


def board(dump):
    """{(column, row): (num, x, y)} of the tiles and the empty cell."""
    return board_cells(dump, lambda f: f.get("pullTag") in ("NumImSprite", "Empty"))


def play_to_win(data, picture, after=""):
    start = OPEN + CHOOSE_3X3 + select_picture(picture)
    first = run(start + "dump\nwtap 0 -3\nframes 2\ndump\n" + LEAVE, data)
    solved, shuffled = board(dumps(first)[-2]), board(dumps(first)[-1])
    taps = cell_taps(solved, solve(reading_order(shuffled, 3), 3))
    return first, run(start + "wtap 0 -3\nframes 2\n" + taps + "dump\n" + after, data)


def level_in(data_dir):
    return headless.read_progress(data_dir, "numim_puzzle_data.json")["level"]


def locked_pictures(dump):
    objs = dump["objects"]
    locked = locked_ids(dump)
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
            ad = interstitials(lines)
            self.assertEqual([(a["frame"], a["shown"]) for a in ad], [(win["frame"], True)])
            self.assertIn({"frame": win["frame"], "event": "save", "file": "numim_puzzle_data.json", "level": 2}, lines)
            self.assertEqual(level_in(data), 2)
            self.assertEqual([l["name"] for l in lines if l["event"] == "scene"][-1], "NumImSelectScene")
            self.assertEqual(locked_pictures(dumps(lines)[-1]), list(range(2, 9)))

    def test_last_picture_at_the_last_level_starts_over(self):
        with tempfile.TemporaryDirectory() as data:
            headless.write_progress(data, "numim_puzzle_data.json", '{"level":9}')
            _, lines = play_to_win(data, 8)
            self.assertEqual([l["level"] for l in lines if l["event"] == "save"], [1])
            self.assertEqual(level_in(data), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
