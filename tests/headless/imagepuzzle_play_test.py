#!/usr/bin/env python3
"""Plays the picture swap puzzle through headless scripts: progress, locks and the win."""
import tempfile
import unittest

import headless
from headless import by_name, dumps, interstitials, locked_ids

OPEN = "seconds 1.5\nwtap -0.843 -0.843\nframes 3\n"  # ads ready, then the picture puzzle button
CHOOSE_4X4 = "wtap -1 1\nframes 2\n"  # the pop-up's 4×4 button
# Leaves the play scene by its back button, so that the next run on the same data
# folder starts at the menu, not in the board the session kept.
LEAVE = "key back\nframes 2\n"


def run(script, data_dir):
    return headless.run(script, data_dir, seed=3)


def unlocked(dump):
    """Indexes of the pictures without a lock."""
    objs = dump["objects"]
    locked = locked_ids(dump)
    return sorted(o["fields"]["imgIndex"] for o in objs if "imgIndex" in o["fields"] and o["id"] not in locked)


def tiles(dump):
    return [o for o in dump["objects"] if "img_unit_w" in o["fields"]]


def centre(tile):
    f = tile["fields"]
    return f["x_pos"] + f["img_unit_w"] / 2, f["y_pos"] + f["img_unit_h"] / 2


def solving_drags(home, shuffled):
    """Drags that swap the shuffled tiles (in tile order) back into their home cells."""
    cell_of = [t["fields"]["index"] for t in shuffled]
    cell_centre = [centre(t) for t in home]  # tile k rests in cell k before play
    drags = []
    for k in range(len(cell_of)):
        if cell_of[k] == k:
            continue
        other = cell_of.index(k)
        (fx, fy), (tx, ty) = cell_centre[cell_of[k]], cell_centre[k]
        drags.append(f"wdown {fx} {fy}\nwmove {tx} {ty}\nup\n")
        cell_of[other], cell_of[k] = cell_of[k], k
    return "".join(drags)


def select_picture(index, g=1.69):
    c, r = index % 3, index // 3
    return f"wtap {g * (c - 1)} {g * (1.5 - r)}\nframes 2\n"


def solve(data_dir, picture):
    start = OPEN + CHOOSE_4X4 + select_picture(picture)
    first = run(start + "dump\nwtap 0 -3\nframes 2\ndump\n" + LEAVE, data_dir)
    home, shuffled = tiles(dumps(first)[-2]), tiles(dumps(first)[-1])
    lines = run(start + "wtap 0 -3\nframes 2\n" + solving_drags(home, shuffled) + "frames 2\ndump\n", data_dir)
    return first, lines


def level_in(data_dir):
    return headless.read_progress(data_dir, "image_puzzle_data.json")["imgage_puzzle_level"]


class PicturePuzzlePlay(unittest.TestCase):
    def test_first_picture_solved_unlocks_the_second(self):
        with tempfile.TemporaryDirectory() as data:
            select = dumps(run(OPEN + "dump\n", data))[-1]
            self.assertEqual(level_in(data), 1)
            self.assertEqual(unlocked(select), [0])

            first, lines = solve(data, 0)
            home, shuffled = tiles(dumps(first)[-2]), tiles(dumps(first)[-1])
            self.assertEqual(len(home), 16)
            self.assertEqual([t["fields"]["index"] for t in home], list(range(16)))
            self.assertTrue(all(t["fields"]["index"] != k for k, t in enumerate(shuffled)))

            events = [l["event"] for l in lines]
            self.assertEqual(events.count("win"), 1)
            win = lines[events.index("win")]
            ad = interstitials(lines)
            self.assertEqual([(a["frame"], a["shown"]) for a in ad], [(win["frame"], True)])
            self.assertIn({"frame": win["frame"], "event": "save", "file": "image_puzzle_data.json", "level": 2},
                          lines)
            self.assertEqual(level_in(data), 2)
            won = by_name(dumps(lines)[-1])
            row = headless.row_below_board(dumps(lines)[-1], "btnHome", ("emptySprite",))
            self.assertEqual(won["btnHome"]["pos"][0], -1.0)
            self.assertAlmostEqual(won["btnHome"]["pos"][1], row, places=5)
            self.assertEqual(won["btnTryAgain"]["pos"][0], 1.0)
            self.assertAlmostEqual(won["btnTryAgain"]["pos"][1], row, places=5)

            again = dumps(run(OPEN + "dump\n", data))[-1]
            self.assertEqual(unlocked(again), [0, 1])

    def test_last_picture_at_the_last_level_starts_over(self):
        with tempfile.TemporaryDirectory() as data:
            headless.write_progress(data, "image_puzzle_data.json", '{"imgage_puzzle_level":12}')
            _, lines = solve(data, 11)
            self.assertEqual([l["level"] for l in lines if l["event"] == "save"], [1])
            self.assertEqual(level_in(data), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
