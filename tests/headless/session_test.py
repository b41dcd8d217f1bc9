#!/usr/bin/env python3
"""The session through headless scripts: a board played, the process restarted (the
`restart` line), the board back exactly, and the game finished as without the restart;
sessions that cannot be used; back from a board that came back."""
import json
import os
import tempfile
import unittest

import headless
from headless import board_cells, cell_taps, dumps, launch, reading_order, solve

import dragpuzzle_play_test as pyramid
import imagepuzzle_play_test as picture
import numim_play_test as numim

SLIDING_SEED = 11
SLIDING_OPEN = "seconds 1.5\nwtap 0.843 0.843\nframes 2\nwtap 0 1.9\nframes 2\n"  # 3×3
NUMIM_OPEN = numim.OPEN + numim.CHOOSE_3X3 + numim.select_picture(0)
PICTURE_OPEN = picture.OPEN + picture.CHOOSE_4X4 + picture.select_picture(0)
PLAY = "wtap 0 -3\nframes 2\n"
# Lines the first frame of a new process prints, whatever the board.
START_UP = ("restart", "scene", "load", "dump")


def sliding_cells(dump):
    return board_cells(dump, lambda f: "num" in f and "column" in f)


def explore(script, seed):
    """The dumps of a run on a scratch data folder."""
    with tempfile.TemporaryDirectory() as data:
        return dumps(headless.run(script, data, seed))


# Each game: its opening lines, the lines of its moves to the win, the lines a move
# takes, the seed, and the moves made before the restart.
def sliding_game():
    cells = sliding_cells(explore(SLIDING_OPEN + "dump\n", SLIDING_SEED)[-1])
    moves = solve(reading_order(cells, 3), 3)
    return SLIDING_OPEN, cell_taps(cells, moves).splitlines(keepends=True), 2, SLIDING_SEED, len(moves) // 2


def numim_game():
    cells = numim.board(explore(NUMIM_OPEN + PLAY + "dump\n", 4)[-1])
    moves = solve(reading_order(cells, 3), 3)
    return NUMIM_OPEN + PLAY, cell_taps(cells, moves).splitlines(keepends=True), 2, 4, len(moves) // 2


def picture_game():
    home, shuffled = explore(PICTURE_OPEN + "dump\n" + PLAY + "dump\n", 3)[-2:]
    drags = picture.solving_drags(picture.tiles(home), picture.tiles(shuffled)).splitlines(keepends=True)
    return PICTURE_OPEN + PLAY, drags, 3, 3, len(drags) // 6


def pyramid_game():
    # Level 1: twelve equal items; after four picks one stands on the line.
    board = pyramid.items(explore(pyramid.OPEN + "dump\n", 5)[-1])
    return pyramid.OPEN, pyramid.taps(board).splitlines(keepends=True), 2, 5, 4


GAMES = {"sliding": sliding_game, "number-picture": numim_game, "picture": picture_game, "pyramid": pyramid_game}


def without_ids(dump):
    """The dump's objects with ids (and parents) given as places in the list."""
    place = {o["id"]: i for i, o in enumerate(dump["objects"])}
    out = []
    for o in dump["objects"]:
        o = dict(o, id=place[o["id"]])
        if o["parent"] is not None:
            o["parent"] = place[o["parent"]]
        out.append(o)
    return out


def game_lines(lines, after):
    """The lines from `after` on, without those of a process starting."""
    return [l for l in lines[after:] if l["event"] not in START_UP
            and not (l["event"] == "ad" and l.get("what") in ("init", "banner"))]


class RestartRoundTrip(unittest.TestCase):
    maxDiff = None

    def test_a_board_comes_back_exactly_and_plays_on_as_without_the_restart(self):
        for name, game in GAMES.items():
            with self.subTest(name):
                opening, steps, lines_per_move, seed, moves = game()
                half = moves * lines_per_move
                self.assertGreater(half, 0)

                # In the background the session holds the clock too; the new process's first
                # frame takes no game time.
                def script(restart):
                    return (opening + "".join(steps[:half]) + "frames 10\npause\ndump\n"
                            + ("restart\n" if restart else "resume\n") + "dump\nseconds 1.5\n"
                            + "".join(steps[half:]) + "seconds 1\ndump\n")

                with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
                    restarted = headless.run(script(True), a, seed)
                    straight = headless.run(script(False), b, seed)
                    self.assertFalse(os.path.exists(os.path.join(a, "Kelvoro", "session.json")), "gone at the win")

                before, after, won = dumps(restarted)
                banner = [o for o in after["objects"] if o["name"] == "MonetizationManager"][0]
                self.assertFalse(banner["fields"].pop("bannerShown"), "a new process shows its banner a second later")
                [o for o in before["objects"] if o["name"] == "MonetizationManager"][0]["fields"].pop("bannerShown")
                self.assertEqual(without_ids(after), without_ids(before))

                at = restarted.index(before)
                self.assertEqual(restarted[at + 1]["event"], "restart")
                self.assertEqual(restarted[at + 1]["frame"], before["frame"])
                tail = game_lines(restarted, at)
                self.assertEqual(tail, game_lines(straight, straight.index(dumps(straight)[0])))
                self.assertEqual([l["event"] for l in tail].count("win"), 1)
                self.assertEqual(without_ids(won), without_ids(dumps(straight)[-1]))

    def test_in_the_background_a_running_slide_is_kept_as_done(self):
        cells = sliding_cells(explore(SLIDING_OPEN + "dump\n", SLIDING_SEED)[-1])
        start = reading_order(cells, 3)
        moves = solve(start, 3)
        steps = cell_taps(cells, moves).splitlines(keepends=True)
        (c, r), e = moves[0], start.index(0)
        after_first = list(start)
        after_first[e], after_first[r * 3 + c] = after_first[r * 3 + c], 0
        with tempfile.TemporaryDirectory() as data:
            # The first slide has run two frames of six when the app goes away and is killed.
            lines = headless.run(SLIDING_OPEN + steps[0] + "frames 1\npause\nrestart\nseconds 1.5\ndump\n"
                                 + "".join(steps[2:]) + "seconds 1\n", data, SLIDING_SEED)
        self.assertEqual(reading_order(sliding_cells(dumps(lines)[0]), 3), tuple(after_first))
        self.assertEqual([l["event"] for l in lines].count("win"), 1)


class Sessions(unittest.TestCase):
    def test_back_from_a_board_that_came_back_goes_where_it_always_goes_and_starts_afresh(self):
        for name, game, target in (("sliding", sliding_game, "Puzzle15SelectScene"),
                                   ("number-picture", numim_game, "NumImSelectScene"),
                                   ("picture", picture_game, "ImagePuzzleSelect"),
                                   ("pyramid", pyramid_game, "SelectScene")):
            with self.subTest(name):
                opening, steps, n, seed, _ = game()
                with tempfile.TemporaryDirectory() as data:
                    lines = headless.run(opening + "".join(steps[:n]) + "frames 10\nrestart\nkey back\nframes 2\n"
                                         + "restart\ndump\n", data, seed)
                    self.assertFalse(os.path.exists(os.path.join(data, "Kelvoro", "session.json")))
                scenes = [l["name"] for l in lines if l["event"] == "scene"]
                self.assertEqual(scenes[-2:], [target, "SelectScene"])
                self.assertEqual(dumps(lines)[-1]["scene"], "SelectScene")

    def test_a_session_that_cannot_be_used_opens_the_menu_with_one_line(self):
        opening, steps, n, seed, _ = picture_game()
        with tempfile.TemporaryDirectory() as data:
            headless.run(opening + "".join(steps[:n]) + "frames 2\n", data, seed)
            path = os.path.join(data, "Kelvoro", "session.json")
            with open(path) as f:
                good = json.load(f)
            progress = headless.read_progress(data, "image_puzzle_data.json")

            def spoilt(**board):
                s = json.loads(json.dumps(good))
                s["board"].update(board)
                return json.dumps(s)

            cases = {
                "damaged": json.dumps(good)[:-7],
                "an unknown version": json.dumps(dict(good, version=2)),
                "a picture that is locked": spoilt(picture=5),
                "a size out of range": spoilt(size=9),
                "over 64 KiB": json.dumps(good) + " " * 65536,
            }
            for what, text in cases.items():
                with self.subTest(what):
                    with open(path, "w") as f:
                        f.write(text)
                    code, lines, err = launch("dump\n", data_dir=data, seed=seed)
                    self.assertEqual(code, 0)
                    self.assertEqual(len(err.splitlines()), 1, err)
                    self.assertIn("session", err)
                    self.assertEqual(dumps(lines)[-1]["scene"], "SelectScene")
                    self.assertEqual(headless.read_progress(data, "image_puzzle_data.json"), progress)
                    with open(path) as f:
                        self.assertEqual(f.read(), text, "kept until the next move")

    def test_a_restart_at_the_menu_opens_the_menu(self):
        lines = headless.run("seconds 1\nrestart\ndump\n")
        self.assertEqual([l["name"] for l in lines if l["event"] == "scene"], ["SelectScene", "SelectScene"])
        self.assertEqual([l["event"] for l in lines].count("restart"), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
