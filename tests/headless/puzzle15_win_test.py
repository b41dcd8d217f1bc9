#!/usr/bin/env python3
"""Plays a seeded 3×3 sliding board to the win through headless scripts."""
import unittest

import headless
from headless import board_cells, by_name, cell_taps, dumps, interstitials, reading_order, run, solve

# Wait for the ads to be ready, open the sliding puzzle, pick 3×3.
PREFIX = "seconds 1.5\nwtap 0.843 0.843\nframes 2\nwtap 0 1.9\nframes 2\n"


def board(dump):
    """{(column, row): (num, x, y)} of the tiles and the empty cell."""
    return board_cells(dump, lambda f: "num" in f and "column" in f)


class SlidingPuzzleWin(unittest.TestCase):
    def test_seeded_board_played_to_the_win_then_try_again(self):
        seed = 11
        first = run(PREFIX + "dump\n", seed=seed)
        cells = board(dumps(first)[-1])
        start = reading_order(cells, 3)
        self.assertEqual(start[-1], 0)
        moves = solve(start, 3)
        self.assertGreater(len(moves), 0)

        # Each touched tile stands, at that moment, where its cell lies on screen.
        taps = cell_taps(cells, moves)
        lines = run(PREFIX + taps + "dump\nseconds 5.2\nwtap 1.3867 -3\nframes 3\ndump\n", seed=seed)
        events = [l["event"] for l in lines]
        self.assertEqual(events.count("win"), 1)
        win_at = events.index("win")
        ads = interstitials(lines)
        self.assertEqual(len(ads), 1)
        self.assertTrue(ads[0]["shown"])
        self.assertEqual(ads[0]["frame"], lines[win_at]["frame"])
        self.assertEqual(sum(1 for l in lines if l["event"] == "sound" and l["name"] == "slide"), len(moves))

        won = by_name(dumps(lines)[0])
        self.assertEqual(won["winCup"]["pos"][:2], [0.0, 0.0])
        s = won["btnHome"]["scale"][0]
        self.assertAlmostEqual(won["btnHome"]["pos"][0], -3.55 * s, places=5)
        self.assertAlmostEqual(won["btnTryAgain"]["pos"][0], 3.55 * s, places=5)
        row = headless.row_below_board(dumps(lines)[0], "btnHome", ("pullSprite", "emptyPull"))
        self.assertLess(row, -3.0, "the 3×3 board reaches below -3 - 0.55")
        self.assertAlmostEqual(won["btnHome"]["pos"][1], row, places=5)
        self.assertAlmostEqual(won["btnTryAgain"]["pos"][1], row, places=5)

        # The interstitial closed by itself; try again goes through the pass-through scene.
        self.assertIn({"frame": lines[win_at]["frame"] + 300, "event": "ad", "what": "interstitial-closed"}, lines)
        scenes = [l["name"] for l in lines if l["event"] == "scene"]
        self.assertEqual(scenes[-2:], ["Puzzle15Prepare", "Puzzle15Scene"])
        again = board(dumps(lines)[-1])
        self.assertEqual(len(again), 9)


if __name__ == "__main__":
    unittest.main(verbosity=2)
