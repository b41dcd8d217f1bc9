#!/usr/bin/env python3
"""What a phone app must handle, through headless scripts: the back key, app switches
(pause and resume) and a landscape screen."""
import tempfile
import unittest

import headless
from headless import by_name, cell_taps, dumps, events, launch, reading_order, solve

READY = "seconds 1.5\n"  # the ads are ready
PUZZLE15 = READY + "wtap 0.843 0.843\nframes 2\n"
IMAGE = READY + "wtap -0.843 -0.843\nframes 3\n"
NUMIM = READY + "wtap -0.843 0.843\nframes 3\n"
DRAG = READY + "wtap 0.843 -0.843\nframes 3\n"
W = 5.62
A = W / 10  # the number-picture pop-up's buttons stand at (±A, ±A)
NUMIM_3X3_FOX = NUMIM + f"wtap {-A} {A}\nframes 2\nwtap {-0.31 * W} {0.31 * W}\nframes 2\n"

# Each scene with a back button: how to reach it, the button, the scene it leads to.
BACK_BUTTONS = [
    ("Puzzle15SelectScene", PUZZLE15, "backButton", "SelectScene"),
    ("Puzzle15Scene", PUZZLE15 + "wtap 0 1.9\nframes 2\n", "btnBack", "Puzzle15SelectScene"),
    ("ImagePuzzleSelect", IMAGE, "btnBack", "SelectScene"),
    ("ImagePuzzleIdle", IMAGE + "wtap -1 1\nframes 2\nwtap -1.69 2.535\nframes 2\n", "btnBack", "ImagePuzzleSelect"),
    ("NumImSelectScene", NUMIM, "btnBack", "SelectScene"),
    ("NumImIDLE", NUMIM_3X3_FOX, "btnBack", "NumImSelectScene"),
    ("DragPuzzle", DRAG, "btnBack", "SelectScene"),
]
# Leaves the play scene by its back button, so that the next run on the same data
# folder starts at the menu, not in the board the session kept.
LEAVE = "key back\nframes 2\n"


def run(script, *args, data_dir=None):
    code, lines, err = launch(script, *args, data_dir=data_dir, seed=4)
    if code != 0:
        raise AssertionError(err)
    return lines


def after_last_dump(lines):
    """The trace lines after the last dump, without frame numbers, up to the next scene."""
    last = max(i for i, l in enumerate(lines) if l["event"] == "dump")
    out = []
    for l in lines[last + 1:]:
        out.append({k: v for k, v in l.items() if k != "frame"})
        if l["event"] == "scene":
            break
    return out


class BackKey(unittest.TestCase):
    def test_back_key_clicks_the_scenes_back_button(self):
        for scene, reach, button, target in BACK_BUTTONS:
            with self.subTest(scene):
                with tempfile.TemporaryDirectory() as data:
                    shown = dumps(run(reach + "dump\n", data_dir=data))[-1]
                    self.assertEqual(shown["scene"], scene)
                    pos = by_name(shown)[button]["pos"]
                    pressed = after_last_dump(run(reach + "dump\nkey back\nframes 2\n", data_dir=data))
                    tapped = after_last_dump(run(reach + f"dump\nwtap {pos[0]} {pos[1]}\nframes 2\n", data_dir=data))
                clicks = [l for l in pressed if l["event"] == "click"]
                self.assertEqual(len(clicks), 1)
                self.assertEqual(clicks[0]["source"], button)
                self.assertEqual(pressed[-1], {"event": "scene", "name": target})
                self.assertEqual(pressed, tapped)

    def test_back_key_on_the_menu_does_nothing_headless(self):
        lines = run(READY + "key back\nframes 3\ndump\n")
        self.assertEqual([l["event"] for l in lines if l["event"] not in ("ad", "dump")], ["scene"])
        self.assertEqual(dumps(lines)[-1]["scene"], "SelectScene")

    def test_back_key_closes_an_open_interstitial_and_nothing_else(self):
        with tempfile.TemporaryDirectory() as data:
            first = run(NUMIM_3X3_FOX + "dump\nwtap 0 -3\nframes 2\ndump\n" + LEAVE, data_dir=data)
            cells = headless.board_cells(dumps(first)[-1], lambda f: f.get("pullTag") in ("NumImSprite", "Empty"))
            taps = cell_taps(cells, solve(reading_order(cells, 3), 3))
            lines = run(NUMIM_3X3_FOX + "wtap 0 -3\nframes 2\n" + taps + "dump\nkey back\nframes 3\ndump\n", data_dir=data)
        after = after_last_dump(lines[:-1])
        self.assertEqual([l for l in after if l["event"] != "dump"], [{"event": "ad", "what": "interstitial-closed"}])
        self.assertEqual(dumps(lines)[-1]["scene"], "NumImIDLE")

    def test_key_commands_that_are_not_back_are_refused(self):
        for line in ("key", "key home", "key back now"):
            with self.subTest(line):
                code, _, err = launch(line + "\n")
                self.assertEqual(code, 2)
                self.assertIn("line 1", err)


class AppSwitches(unittest.TestCase):
    """A number-picture game with a slide, a hint fade and an ad countdown, played
    once straight through and once with a pause in the middle of each."""

    maxDiff = 2000

    PAUSES = [40, 50, 100]  # frames spent in the background: hint fade, slide, ad countdown

    def play(self, paused):
        def away(frames):
            # A dump before and after, so that the trace shows nothing changed meanwhile.
            return f"dump\npause\nframes {frames}\ndump\nresume\n" if paused else "dump\n"

        with tempfile.TemporaryDirectory() as data:
            first = run(NUMIM_3X3_FOX + "dump\nwtap 0 -3\nframes 2\ndump\n" + LEAVE, data_dir=data)
            shown = dumps(first)[-1]
            cells = headless.board_cells(shown, lambda f: f.get("pullTag") in ("NumImSprite", "Empty"))
            taps = cell_taps(cells, solve(reading_order(cells, 3), 3)).splitlines(keepends=True)
            hint = by_name(shown)["btnViewImg"]["pos"]
            script = (NUMIM_3X3_FOX + "wtap 0 -3\nframes 2\n"
                      + f"wtap {hint[0]} {hint[1]}\nseconds 2.1\n" + away(self.PAUSES[0])
                      + taps[0] + "frames 1\n" + away(self.PAUSES[1])
                      + "".join(taps[1:]) + "seconds 2\n" + away(self.PAUSES[2])
                      + "seconds 4\ndump\n")
            return run(script, data_dir=data)

    def test_pause_and_resume_change_nothing_but_the_frame_numbers(self):
        straight, paused = self.play(False), self.play(True)
        unframed = lambda l: {k: v for k, v in l.items() if k != "frame"}
        # Each pause is framed by two dumps: nothing changed in between.
        marks = [i for i, l in enumerate(paused) if l["event"] == "dump"][:6]
        for before, after in zip(marks[0::2], marks[1::2]):
            self.assertEqual(unframed(paused[before]), unframed(paused[after]))
        # The pauses fall in the middle of the hint fade, the slide and the ad countdown.
        hint, slide, ad = (paused[i] for i in marks[0::2])
        alpha = next(o["color"][3] for o in hint["objects"] if o["name"] == "hintPicture")
        self.assertTrue(0 < alpha < 1, alpha)
        self.assertTrue(by_name(slide)["NumImController"]["fields"]["allow_to_move"])
        shown = [l for l in paused[:marks[4]] if l["event"] == "ad" and l["what"].startswith("interstitial")]
        self.assertEqual(shown[-1]["what"], "interstitial")
        # Without the dumps taken in the background, the trace is the straight one,
        # each line later by the frames spent away before it.
        kept = [l for i, l in enumerate(paused) if i not in marks[1::2]]
        self.assertEqual([unframed(l) for l in kept], [unframed(l) for l in straight])
        shifts = [b["frame"] - a["frame"] for a, b in zip(straight, kept)]
        self.assertEqual(sorted(set(shifts)), [0, 40, 90, 190])
        self.assertEqual(shifts, sorted(shifts))
        self.assertIn("win", [l["event"] for l in straight])
        ads = [l for l in paused if l["event"] == "ad" and l["what"].startswith("interstitial")]
        self.assertEqual([a["what"] for a in ads[-2:]], ["interstitial", "interstitial-closed"])
        self.assertEqual(ads[-1]["frame"] - ads[-2]["frame"], 300 + self.PAUSES[2])

    def test_the_background_takes_no_input(self):
        for line in ("tap 10 10", "down 10 10", "key back", "pause"):
            with self.subTest(line):
                code, _, err = launch("pause\n" + line + "\n")
                self.assertEqual(code, 2)
                self.assertIn("line 2", err)
        code, _, err = launch("resume\n")
        self.assertEqual(code, 2)


class LandscapeScreen(unittest.TestCase):
    """1920×1080: the game gets the centred 810×1080 area; 108 pixels per world unit."""

    SCREEN = ("--screen", "1920x1080")
    HALF_W, PPU, LEFT = 3.75, 108, 555

    def to_screen(self, x, y):
        return self.LEFT + 405 + x * self.PPU, 540 - y * self.PPU

    def on_screen(self, bounds):
        return (-self.HALF_W - 1e-4 <= bounds[0] and bounds[2] <= self.HALF_W + 1e-4
                and -5 - 1e-4 <= bounds[1] and bounds[3] <= 5 + 1e-4)

    def test_menu_buttons_lie_wholly_on_screen(self):
        objs = by_name(dumps(run("dump\n", *self.SCREEN))[-1])
        for name in ("btnPuzzle15", "btnPuzzleImage", "btnDragPuzzle", "btnNumImPuzzle", "title"):
            self.assertTrue(self.on_screen(objs[name]["bounds"]), (name, objs[name]["bounds"]))

    def test_a_4x4_board_lies_on_screen_and_every_tile_beside_the_empty_cell_slides(self):
        menu = READY + "tap %.2f %.2f\nframes 2\n" % self.to_screen(1.125, 1.125)  # 15 % of 7.5 units
        select = dumps(run(menu + "dump\n", *self.SCREEN))[-1]
        self.assertEqual(select["scene"], "Puzzle15SelectScene")
        size4 = by_name(select)["btnSize4"]["pos"]
        reach = menu + "tap %.2f %.2f\nframes 2\n" % self.to_screen(size4[0], size4[1])
        board = dumps(run(reach + "dump\n", *self.SCREEN))[-1]
        self.assertEqual(board["scene"], "Puzzle15Scene")
        tiles = [o for o in board["objects"] if o["tag"] in ("Pull", "Empty")]
        self.assertEqual(len(tiles), 16)
        for t in tiles:
            self.assertTrue(self.on_screen(t["bounds"]), t["bounds"])
        cells = {(o["fields"]["column"], o["fields"]["row"]): o for o in tiles}
        empty = next(k for k, o in cells.items() if o["tag"] == "Empty")
        beside = [(empty[0] + dc, empty[1] + dr) for dc, dr in ((-1, 0), (1, 0), (0, -1), (0, 1))
                  if (empty[0] + dc, empty[1] + dr) in cells]
        self.assertGreaterEqual(len(beside), 2)
        for cell in beside:
            with self.subTest(cell):
                o = cells[cell]
                x, y = self.to_screen(o["pos"][0], o["pos"][1])
                lines = run(reach + f"tap {x:.2f} {y:.2f}\nframes 20\ndump\n", *self.SCREEN)
                moved = next(m for m in dumps(lines)[-1]["objects"] if m["id"] == o["id"])
                self.assertEqual((moved["fields"]["column"], moved["fields"]["row"]), empty)
                self.assertEqual([l["name"] for l in events(lines, "sound")], ["slide"])

    def test_touches_on_the_side_bars_reach_nothing(self):
        # Straight left and right of the game buttons, on the bars.
        lines = run(READY + "tap 526 418\ntap 1700 418\ntap 1393 661\nframes 3\ndump\n", *self.SCREEN)
        self.assertEqual(events(lines, "click"), [])
        self.assertEqual(dumps(lines)[-1]["scene"], "SelectScene")

    def test_portrait_screens_keep_their_whole_area(self):
        for screen, width in (("1080x1920", 5.62), ("1200x1920", 6.25), ("1536x2048", 6.25)):
            with self.subTest(screen):
                objs = by_name(dumps(run("dump\n", "--screen", screen))[-1])
                bounds = objs["sceneBackground"]["bounds"]
                self.assertAlmostEqual(bounds[2] - bounds[0], width, places=4)


if __name__ == "__main__":
    unittest.main()
