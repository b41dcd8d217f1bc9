#!/usr/bin/env python3
"""Moves, the clock and the bests through headless scripts: what counts as a move,
the clock while the app is away, bests per size and per picture in stats.json, and
a damaged stats.json."""
import json
import os
import tempfile
import unittest

import headless
import imagepuzzle_play_test as picture_swap
import numim_play_test as number_picture
from headless import board_cells, by_name, cell_taps, dumps, events, reading_order, solve

SLIDING = "seconds 1.5\nwtap 0.843 0.843\nframes 2\nwtap 0 1.9\nframes 2\n"  # the 3×3 board
SEED = 11
MARK = headless.MARK


def sliding_cells(dump):
    return board_cells(dump, lambda f: "num" in f and "column" in f)


def controller(dump, name):
    return by_name(dump)[name]["fields"]


def stats_path(data):
    return os.path.join(data, "Kelvoro", "stats.json")


def read_stats(data):
    with open(stats_path(data), "rb") as f:
        raw = f.read()
    assert raw.startswith(MARK), raw
    return json.loads(raw[len(MARK):])["bests"]


def write_stats(data, text):
    os.makedirs(os.path.join(data, "Kelvoro"), exist_ok=True)
    with open(stats_path(data), "wb") as f:
        f.write(MARK + text.encode())


def sliding_win(data, after=""):
    """Plays the seeded 3×3 board to the win: (moves made, trace lines)."""
    cells = sliding_cells(dumps(headless.run(SLIDING + "dump\n", seed=SEED))[-1])
    moves = solve(reading_order(cells, 3), 3)
    return moves, headless.run(SLIDING + cell_taps(cells, moves) + "dump\n" + after, data, SEED)


class Moves(unittest.TestCase):
    def test_only_a_slide_is_a_move_and_the_clock_starts_with_the_first(self):
        first = dumps(headless.run(SLIDING + "dump\n", seed=SEED))[-1]
        self.assertEqual(controller(first, "Puzzle15Controller")["moves"], 0)
        self.assertEqual(controller(first, "Puzzle15Controller")["elapsed_seconds"], 0)
        cells = sliding_cells(first)
        (ec, er), = [cell for cell, (num, _, _) in cells.items() if num == 0]
        stuck = next(cell for cell in cells if abs(cell[0] - ec) + abs(cell[1] - er) > 1)
        free = next(cell for cell in cells if abs(cell[0] - ec) + abs(cell[1] - er) == 1)
        lines = headless.run(SLIDING + cell_taps(cells, [stuck], frames=30) + "dump\n" +
                             cell_taps(cells, [free], frames=30) + "dump\n", seed=SEED)
        after_stuck, after_slide = [controller(d, "Puzzle15Controller") for d in dumps(lines)]
        self.assertEqual((after_stuck["moves"], after_stuck["elapsed_seconds"]), (0, 0))
        self.assertEqual(after_slide["moves"], 1)
        self.assertAlmostEqual(after_slide["elapsed_seconds"], 31 / 60, places=2)

    def test_a_dropped_picture_tile_that_returns_is_no_move(self):
        with tempfile.TemporaryDirectory() as data:
            start = picture_swap.OPEN + picture_swap.CHOOSE_4X4 + picture_swap.select_picture(0)
            first = picture_swap.run(start + "dump\nwtap 0 -3\nframes 2\ndump\n" + picture_swap.LEAVE, data)
            home, shuffled = picture_swap.tiles(dumps(first)[-2]), picture_swap.tiles(dumps(first)[-1])
            played = controller(dumps(first)[-1], "ImagePuzzleController")
            self.assertEqual(played["moves"], 0)
            self.assertGreater(played["elapsed_seconds"], 0, "the clock runs from play on")
            x, y = picture_swap.centre(home[0])
            returned = f"wdown {x} {y}\nwmove {x} 4.5\nup\nframes 2\ndump\n"  # dropped above the grid
            swap = picture_swap.solving_drags(home, shuffled).split("up\n")[0] + "up\nframes 2\ndump\n"
            lines = picture_swap.run(start + "wtap 0 -3\nframes 2\n" + returned + swap, data)
            self.assertEqual([controller(d, "ImagePuzzleController")["moves"] for d in dumps(lines)], [0, 1])

    def test_a_number_picture_tile_that_cannot_move_is_no_move(self):
        with tempfile.TemporaryDirectory() as data:
            start = number_picture.OPEN + number_picture.CHOOSE_3X3 + number_picture.select_picture(0)
            shuffled = number_picture.board(dumps(number_picture.run(start + "wtap 0 -3\nframes 2\ndump\n" + number_picture.LEAVE, data))[-1])
            (ec, er), = [cell for cell, (num, _, _) in shuffled.items() if num == 0]
            stuck = next(cell for cell in shuffled if abs(cell[0] - ec) + abs(cell[1] - er) > 1)
            free = next(cell for cell in shuffled if abs(cell[0] - ec) + abs(cell[1] - er) == 1)
            lines = number_picture.run(start + "wtap 0 -3\nframes 2\n" + cell_taps(shuffled, [stuck], 30) + "dump\n" +
                                       cell_taps(shuffled, [free], 30) + "dump\n", data)
            self.assertEqual([controller(d, "NumImController")["moves"] for d in dumps(lines)], [0, 1])


class Clock(unittest.TestCase):
    def test_the_clock_stands_still_while_the_app_is_away(self):
        cells = sliding_cells(dumps(headless.run(SLIDING + "dump\n", seed=SEED))[-1])
        move = solve(reading_order(cells, 3), 3)[:1]
        lines = headless.run(SLIDING + cell_taps(cells, move) + "dump\npause\nseconds 30\nframes 600\nresume\ndump\n"
                             "frames 60\ndump\n", seed=SEED)
        before, back, later = [controller(d, "Puzzle15Controller")["elapsed_seconds"] for d in dumps(lines)]
        self.assertEqual(back, before)
        self.assertAlmostEqual(later - back, 1.0, places=2)

    def test_the_clock_stops_at_the_win(self):
        with tempfile.TemporaryDirectory() as data:
            moves, lines = sliding_win(data, after="seconds 3\ndump\n")
            won, later = [controller(d, "Puzzle15Controller") for d in dumps(lines)]
            self.assertEqual(won["moves"], len(moves))
            self.assertEqual(later, won)


class Bests(unittest.TestCase):
    def test_the_first_win_sets_both_bests_shown_on_its_size_button(self):
        with tempfile.TemporaryDirectory() as data:
            moves, lines = sliding_win(data, after="seconds 5.2\nkey back\nframes 3\ndump\n")
            won = controller(dumps(lines)[0], "Puzzle15Controller")
            seconds = int(won["elapsed_seconds"])
            best, = events(lines, "best")
            self.assertEqual({k: best[k] for k in ("game", "size", "moves", "seconds")},
                             {"game": "puzzle15", "size": 3, "moves": len(moves), "seconds": seconds})
            self.assertEqual(best["frame"], events(lines, "win")[0]["frame"])
            self.assertEqual(read_stats(data), {"puzzle15/3": {"moves": len(moves), "seconds": seconds}})
            select = by_name(dumps(lines)[-1])
            self.assertEqual(dumps(lines)[-1]["scene"], "Puzzle15SelectScene")
            self.assertEqual((select["btnSize3"]["fields"]["best_moves"], select["btnSize3"]["fields"]["best_seconds"]),
                             (len(moves), seconds))
            for size in (4, 5, 6):
                self.assertEqual((select[f"btnSize{size}"]["fields"]["best_moves"],
                                  select[f"btnSize{size}"]["fields"]["best_seconds"]), (None, None))

    def test_a_worse_win_keeps_the_bests_and_a_better_one_replaces_them(self):
        with tempfile.TemporaryDirectory() as data:
            moves, _ = sliding_win(data)
            won = read_stats(data)["puzzle15/3"]
            other = {"moves": 1, "seconds": 1}
            cases = [
                ("both better before", {"moves": 1, "seconds": 0}, {"moves": 1, "seconds": 0}),
                ("both worse before", {"moves": 999, "seconds": 9999}, won),
                ("fewer moves before, slower", {"moves": 2, "seconds": 9999}, {"moves": 2, "seconds": won["seconds"]}),
            ]
            for what, before, after in cases:
                write_stats(data, json.dumps({"bests": {"puzzle15/3": before, "puzzle15/4": other}},
                                             separators=(",", ":")))
                _, lines = sliding_win(data)
                self.assertEqual(read_stats(data), {"puzzle15/3": after, "puzzle15/4": other}, what)
                self.assertEqual(len(events(lines, "best")), 0 if after == before else 1, what)

    def test_bests_are_kept_per_picture_and_size(self):
        with tempfile.TemporaryDirectory() as data:
            _, lines = picture_swap.solve(data, 0)
            won = controller(dumps(lines)[-1], "ImagePuzzleController")
            self.assertEqual(read_stats(data), {"imagepuzzle/0/4": {"moves": won["moves"],
                                                                    "seconds": int(won["elapsed_seconds"])}})
            best, = events(lines, "best")
            self.assertEqual((best["game"], best["size"]), ("imagepuzzle", 4))
            # The select scene: before a size is chosen a picture shows its bests of the
            # largest size it was solved at; once 5×5 is chosen, those of 5×5 (none).
            select = headless.run(picture_swap.OPEN + "dump\nwtap 1 1\nframes 2\ndump\n", data)
            before, chosen = dumps(select)
            tile = lambda dump, k: by_name(dump)[f"city{k}"]["fields"]  # noqa: E731
            self.assertEqual((tile(before, 0)["best_moves"], tile(before, 0)["best_seconds"]),
                             (won["moves"], int(won["elapsed_seconds"])))
            self.assertEqual((tile(before, 1)["best_moves"], tile(before, 1)["best_seconds"]), (None, None))
            self.assertEqual((tile(chosen, 0)["best_moves"], tile(chosen, 0)["best_seconds"]), (None, None))

    def test_number_picture_bests_are_on_the_size_buttons(self):
        with tempfile.TemporaryDirectory() as data:
            _, lines = number_picture.play_to_win(data, 0)
            won = controller(dumps(lines)[-1], "NumImController")
            self.assertEqual(read_stats(data), {"numim/3": {"moves": won["moves"],
                                                            "seconds": int(won["elapsed_seconds"])}})
            buttons = by_name(dumps(headless.run(number_picture.OPEN + "dump\n", data))[-1])
            self.assertEqual(buttons["btnGrid3"]["fields"]["best_moves"], won["moves"])
            self.assertEqual(buttons["btnGrid4"]["fields"]["best_moves"], None)


class DamagedStats(unittest.TestCase):
    def test_a_damaged_file_gives_no_bests_one_line_and_is_replaced_at_the_next_best(self):
        with tempfile.TemporaryDirectory() as data:
            write_stats(data, '{"bests":{"puzzle15/3":{"moves":')
            code, lines, err = headless.launch("seconds 1.5\nwtap 0.843 0.843\nframes 2\ndump\nkey back\nframes 2\n"
                                               "wtap 0.843 0.843\nframes 2\ndump\n", data_dir=data)
            self.assertEqual(code, 0, err)
            self.assertEqual(len(err.splitlines()), 1, err)
            self.assertIn("stats.json", err)
            for dump in dumps(lines):
                self.assertEqual(by_name(dump)["btnSize3"]["fields"]["best_moves"], None)
            moves, _ = sliding_win(data)
            self.assertEqual(read_stats(data)["puzzle15/3"]["moves"], len(moves))



def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class Placement(unittest.TestCase):
    """The counts and the level stand clear of every button, tile and item, on tall,
    phone and tablet screens, with the largest boards."""

    SCREENS = ["540x960", "1080x2400", "1536x2048"]

    def reach(self, screen, data, steps):
        """Taps one object after another, each found in a dump of the game so far by
        `step(object)`, and returns the last dump."""
        script = "seconds 1.5\n"
        for step in steps + [None]:
            code, lines, err = headless.launch(script + "dump\n", "--screen", screen, data_dir=data)
            self.assertEqual(code, 0, err)
            dump = dumps(lines)[-1]
            if step is None:
                return dump
            target = next(o for o in dump["objects"] if step(o))
            script += f"wtap {target['pos'][0]} {target['pos'][1]}\nframes 3\n"

    def assert_clear(self, dump, band_name, screen):
        """Nothing but the band (and its figures, "counts") and the background lies
        where the band lies."""
        band = by_name(dump)[band_name]["bounds"]
        full = [o["bounds"] for o in dump["objects"] if o["name"] in ("sceneBackground", "scene_background")][0]
        for o in dump["objects"]:
            if o["name"] in (band_name, "counts") or not o["active"] or not o["bounds"] or o["bounds"] == full:
                continue
            self.assertFalse(overlaps(band, o["bounds"]), f"{band_name} over {o['name']} on {screen}: {band} {o['bounds']}")
        self.assertTrue(band[1] > full[1] and band[3] < full[3], f"{band_name} off the screen on {screen}")

    def test_the_counts_and_the_level_leave_buttons_and_boards_free(self):
        named = lambda name: lambda o: o["name"] == name  # noqa: E731
        click = lambda kind, value: lambda o: o["fields"].get("type") == kind and o["fields"].get("value") == value  # noqa: E731
        games = [
            ("countsBand", [named("btnPuzzle15"), named("btnSize6")]),
            ("countsBand", [named("btnPuzzleImage"), named("btnGrid7"), named("city0"),
                            click("PLAY_GAME", 0)]),
            ("countsBand", [named("btnNumImPuzzle"), click("GRID_SIZE", 6), click("SELECT_IMAGE_INDEX", 0),
                            click("PLAY_GAME", 0)]),
            ("levelBand", [named("btnDragPuzzle")]),
        ]
        for screen in self.SCREENS:
            for band, steps in games:
                with tempfile.TemporaryDirectory() as data:
                    headless.write_progress(data, "drag_puzzle_data.json", '{"drag_puzzle_level":35}')
                    self.assert_clear(self.reach(screen, data, steps), band, screen)

class Restart(unittest.TestCase):
    def test_a_restart_keeps_both_figures_and_the_clock_goes_on(self):
        import session_test as session
        for name, game in [("sliding", session.sliding_game), ("number-picture", session.numim_game),
                           ("picture", session.picture_game)]:
            opening, steps, per_move, seed, before = game()
            played, rest = "".join(steps[:before * per_move]), "".join(steps[before * per_move:])
            with tempfile.TemporaryDirectory() as data:
                lines = headless.run(opening + played + "frames 40\npause\ndump\nrestart\ndump\nframes 60\ndump\n"
                                     + rest + "frames 2\n", data, seed)
                paused, back, later = [next(o["fields"] for o in d["objects"] if "elapsed_seconds" in o["fields"])
                                       for d in dumps(lines)]
                self.assertEqual((back["moves"], back["elapsed_seconds"]), (paused["moves"], paused["elapsed_seconds"]),
                                 name)
                self.assertEqual(paused["moves"], before, name)
                self.assertGreater(paused["elapsed_seconds"], 0, name)
                self.assertAlmostEqual(later["elapsed_seconds"] - back["elapsed_seconds"], 1.0, places=2, msg=name)
                best, = events(lines, "best")
                self.assertEqual(best["moves"], len(steps) // per_move, name)


if __name__ == "__main__":
    unittest.main(verbosity=2)
