#!/usr/bin/env python3
"""Every scene state on the screen shapes a phone or tablet gives the game (9:21, 9:16,
2:3, 3:4, a landscape one): nothing that must be seen or touched overlaps, every hit
area is at least 48 dp each way. The screenshots go to layout-shapes/ in the working
folder, one folder per screen, to be looked at."""
import concurrent.futures
import os
import tempfile
import unittest

import layout_check
import scene_states

SCREENS = ["1080x2520", "1080x1920", "1080x1620", "1080x1440", "1920x1080"]
SCENES = {
    "menu": "SelectScene", "puzzle15_select": "Puzzle15SelectScene", "puzzle15_board6": "Puzzle15Scene",
    "puzzle15_win": "Puzzle15Scene", "imagepuzzle_select_popup": "ImagePuzzleSelect",
    "imagepuzzle_select": "ImagePuzzleSelect", "imagepuzzle_before_play": "ImagePuzzleIdle",
    "imagepuzzle_play7": "ImagePuzzleIdle", "imagepuzzle_win": "ImagePuzzleIdle",
    "numim_select_popup": "NumImSelectScene", "numim_select": "NumImSelectScene", "numim_play6": "NumImIDLE",
    "numim_win": "NumImIDLE", "dragpuzzle_line": "DragPuzzle", "dragpuzzle_win": "DragPuzzle",
    "dragpuzzle_level2": "DragPuzzle",
}


def portrait_area(screen):
    """The game's screen in a window: at most 5:8 wide."""
    w, h = map(int, screen.split("x"))
    return min(w, h * 5 // 8), h


def shapes(screen):
    out = os.path.join("layout-shapes", screen)
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as data:
        return screen, scene_states.dump_states(screen, data, shots=os.path.abspath(out))


class EveryShape(unittest.TestCase):
    def test_nothing_overlaps_and_every_target_is_a_fingertip_wide(self):
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            found = dict(pool.map(shapes, SCREENS))
        for screen, states in found.items():
            self.assertEqual(sorted(states), sorted(SCENES), screen)
            width, height = portrait_area(screen)
            for name, dump in states.items():
                with self.subTest(screen=screen, state=name):
                    self.assertEqual(dump["scene"], SCENES[name])
                    self.assertEqual(layout_check.problems(dump, width, height), [])
                    self.assertTrue(any(o["hit"] for o in dump["objects"]), "something to touch")

    def test_the_check_finds_overlaps(self):
        """A fixture of two buttons side by side: overlapping arts and hit areas are found."""
        def button(i, x, hit):
            return {"id": i, "name": f"b{i}", "active": True, "parent": None, "fields": {},
                    "collider": {"box": [x, 0, 1, 1]}, "bounds": [x - .5, -.5, x + .5, .5], "hit": hit}
        apart = {"objects": [button(1, -1, [-1.5, -.5, -.5, .5]), button(2, 1, [.5, -.5, 1.5, .5])], "overlays": []}
        self.assertEqual(layout_check.problems(apart, 1000, 1000), [])
        close = {"objects": [button(1, -0.2, [-.7, -.5, .3, .5]), button(2, 0.2, [-.3, -.5, .7, .5])],
                 "overlays": [{"name": "banner", "bounds": [-2, -5, 2, -0.4]}]}
        found = layout_check.problems(close, 1000, 1000)
        self.assertIn("b1#1 and b2#2: hit areas overlap", found)
        self.assertIn("b1#1 and b2#2 overlap", found)
        self.assertIn("b1#1 and banner overlap", found)
        frame = {"id": 3, "name": "popUpBackground", "active": True, "parent": None, "fields": {}, "collider": None,
                 "bounds": [-1.4, -1, 1.4, 1], "hit": None}
        popup = {"objects": [frame, button(1, -1, [-1.5, -.5, -.5, .5]), button(2, 1, [.5, -.5, 1.5, .5])]}
        self.assertEqual(layout_check.problems(popup, 1000, 1000),
                         ["b1#1 sticks out of the pop-up's frame", "b2#2 sticks out of the pop-up's frame"])
        tiny = {"objects": [button(1, 0, [-.1, -.1, .1, .1])], "overlays": []}
        self.assertEqual(len(layout_check.problems(tiny, 1000, 1000)), 1, "0.2 units are 20 px, under 48 dp")


if __name__ == "__main__":
    unittest.main(verbosity=2)
