#!/usr/bin/env python3
"""Drives the game binary through headless scripts, as the acceptance checks do."""
import os
import shutil
import subprocess
import tempfile
import unittest

from headless import KELVORO, by_name, dumps, launch


def run(script, *args, binary=KELVORO):
    """(exit code, trace lines, stderr) of a run at seed 7."""
    return launch(script, *args, binary=binary, timeout=60)


def objects(lines):
    return by_name(dumps(lines)[-1])


BUTTONS = {"btnPuzzle15": (1, 1, "Puzzle15SelectScene"), "btnPuzzleImage": (-1, -1, "ImagePuzzleSelect"),
           "btnDragPuzzle": (1, -1, "DragPuzzleSelect"), "btnNumImPuzzle": (-1, 1, "NumImSelectScene")}


class MenuProtocol(unittest.TestCase):
    def test_layout_on_a_1080x1920_phone(self):
        code, lines, err = run("dump\n", "--screen", "1080x1920")
        self.assertEqual(code, 0, err)
        self.assertIn({"frame": 1, "event": "scene", "name": "SelectScene"}, lines)
        objs = objects(lines)
        for name, (sx, sy, _) in BUTTONS.items():
            self.assertAlmostEqual(objs[name]["pos"][0], sx * 0.843, places=5)
            self.assertAlmostEqual(objs[name]["pos"][1], sy * 0.843, places=5)
            bounds = objs[name]["bounds"]
            self.assertAlmostEqual((bounds[2] - bounds[0]) * 100, 112, places=3)
        bg = objs["sceneBackground"]["bounds"]
        self.assertAlmostEqual((bg[2] - bg[0]) * 100, 562, places=3)
        self.assertAlmostEqual((bg[3] - bg[1]) * 100, 1000, places=3)

    def test_layout_on_a_1536x2048_tablet(self):
        # The game plays in the tablet's 5:8 portrait area, 1280x2048: 6.25 units wide.
        code, lines, err = run("dump\n", "--screen", "1536x2048")
        self.assertEqual(code, 0, err)
        objs = objects(lines)
        for name, (sx, sy, _) in BUTTONS.items():
            self.assertAlmostEqual(objs[name]["pos"][0], sx * 0.9375, places=5)
            self.assertAlmostEqual(objs[name]["pos"][1], sy * 0.9375, places=5)
            bounds = objs[name]["bounds"]
            self.assertAlmostEqual((bounds[2] - bounds[0]) * 100, 125, places=3)

    def test_each_button_loads_its_game(self):
        for name, (sx, sy, scene) in BUTTONS.items():
            with self.subTest(name):
                code, lines, err = run(f"wtap {sx * 0.843} {sy * 0.843}\nframes 2\n")
                self.assertEqual(code, 0, err)
                events = [(l["event"], l.get("source"), l.get("type"), l.get("name"))
                          for l in lines if l["event"] in ("click", "scene")][1:]
                self.assertEqual(events[:2], [("click", name, scene, None), ("scene", None, None, scene)])

    def test_touch_between_buttons_traces_nothing(self):
        code, lines, err = run("wtap 0 0\nwtap 0.843 0\ntap 540 300\nframes 3\n")
        self.assertEqual(code, 0, err)
        self.assertEqual([l["event"] for l in lines if l["event"] != "ad"], ["scene"])

    def test_shot_writes_a_png_of_the_screen(self):
        with tempfile.TemporaryDirectory() as tmp:
            shot = os.path.join(tmp, "menu.png")
            code, _, err = run(f"shot {shot}\n", "--screen", "540x960")
            self.assertEqual(code, 0, err)
            with open(shot, "rb") as f:
                head = f.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(int.from_bytes(head[16:20], "big"), 540)
            self.assertEqual(int.from_bytes(head[20:24], "big"), 960)


class CommandLine(unittest.TestCase):
    def test_help(self):
        p = subprocess.run([KELVORO, "--help"], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0)
        self.assertIn("--headless", p.stdout)

    def test_bad_options_give_a_one_line_usage_error(self):
        for args in (["--bogus"], ["--headless"], ["--headless", "--script", "x", "--screen", "big"]):
            with self.subTest(args):
                p = subprocess.run([KELVORO, *args], capture_output=True, text=True)
                self.assertEqual(p.returncode, 2)
                self.assertEqual(len(p.stderr.strip().splitlines()), 1, p.stderr)

    def test_bad_script_line_stops_the_run_with_its_number(self):
        code, lines, err = run("frames 1\n# fine\ndump\nwtap 1\nframes 1\ndump\n")
        self.assertEqual(code, 2)
        self.assertIn("line 4", err)
        self.assertEqual([(l["event"], l["frame"]) for l in lines if l["event"] != "ad"], [("scene", 1), ("dump", 2)])

    def test_missing_asset_stops_start_up_naming_the_file(self):
        with tempfile.TemporaryDirectory() as tmp:
            shutil.copy(KELVORO, tmp)
            shutil.copytree(os.path.join(os.path.dirname(KELVORO), "assets"), os.path.join(tmp, "assets"))
            os.remove(os.path.join(tmp, "assets", "btn_numim.webp"))
            code, lines, err = run("dump\n", binary=os.path.join(tmp, "kelvoro"))
        self.assertNotEqual(code, 0)
        self.assertIn("btn_numim.webp", err)
        self.assertEqual(lines, [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
