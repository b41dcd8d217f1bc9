#!/usr/bin/env python3
"""The pyramid puzzle's README screenshots: its board at level 2, then the same board
with five items on the line. The items are chosen from dumps of the running game: each
pick is an item the player can touch that does not make three of a kind in a row, so no
triple clears them and the board is not lost. One fixed seed makes every run the same.

    python3 tools/make_pyramid_screenshots.py OUT_DIR     # with build/kelvoro built
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "headless"))
os.environ.setdefault("KELVORO", os.path.join(os.path.dirname(__file__), "..", "build", "kelvoro"))
import headless  # noqa: E402
from headless import dumps  # noqa: E402

SCREEN = "540x960"
SEED = 6
ON_THE_LINE = 5
LEVEL_2 = b'\xef\xbb\xbf{"drag_puzzle_level":2}'  # the progress file as the game writes it


def run(script):
    """Runs the script on an empty data folder at level 2 (no session of a run before)."""
    with tempfile.TemporaryDirectory() as folder:
        os.makedirs(os.path.join(folder, "Kelvoro"), exist_ok=True)
        with open(os.path.join(folder, "Kelvoro", "drag_puzzle_data.json"), "wb") as f:
            f.write(LEVEL_2)
        code, lines, err = headless.launch(script, "--screen", SCREEN, data_dir=folder, seed=SEED)
    assert code == 0, err
    return lines


def board(script):
    objects = dumps(run(script + "dump\n"))[-1]["objects"]
    controller = next(o for o in objects if o["name"] == "DragPuzzleController")["fields"]
    items = [o for o in objects if "type_index" in o["fields"]]
    return controller, items


def kind(item):
    return item["fields"]["type_index"]


def touchable(item):
    f = item["fields"]
    return not f["picked"] and f["row"] == f["active_row_index"]


def main():
    out = os.path.abspath(sys.argv[1])
    os.makedirs(out, exist_ok=True)
    script = "seconds 1.5\nwtap 0.843 -0.843\nframes 3\n"
    level_shot = f"shot {out}/dragpuzzle_level2.png\n"
    picks = ""
    controller, items = board(script)
    while len(controller["win_line"]) < ON_THE_LINE:
        line = controller["win_line"]
        # No third of a kind after two of it: that would clear them.
        choices = [i for i in items if touchable(i) and line[-2:] != [kind(i)] * 2]
        assert choices, f"no item to add to the line {line}"
        # Another kind than the last one, and the kind the line holds fewest of, first.
        item = min(choices, key=lambda i: (line[-1:] == [kind(i)], line.count(kind(i)), i["id"]))
        x, y = item["pos"][0], item["pos"][1]
        # The first touch after a row became active only re-arms its items.
        taps = 1 if item["fields"]["allow_to_click"] else 2
        picks += f"wtap {x} {y}\nframes 20\n" * taps
        controller, items = board(script + picks)
        assert controller["win_line"] == line + [kind(item)], controller["win_line"]
        assert not controller["is_game_over"] and not controller["is_game_win"]
    run(script + level_shot + picks + f"shot {out}/dragpuzzle_line.png\n")


if __name__ == "__main__":
    main()
