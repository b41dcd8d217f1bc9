#!/usr/bin/env python3
"""Screenshots of the counts, the bests and the levels on three screens (540x960,
1080x2400, 1536x2048), into docs/counts/: each game played from the menu to a win by
touching what a dump of the running game shows, as a player would.

    python3 tools/make_count_screenshots.py [OUT_DIR]     # with build/kelvoro built
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "headless"))
os.environ.setdefault("KELVORO", os.path.join(os.path.dirname(__file__), "..", "build", "kelvoro"))
import headless  # noqa: E402
from headless import board_cells, dumps, reading_order, solve  # noqa: E402

SCREENS = ["540x960", "1080x2400", "1536x2048"]
READY = "seconds 1.5\n"
AD_CLOSED = "seconds 5.5\n"  # the interstitial of a win closes by itself after 5 s


class Player:
    """A script that grows line by line; each look at the game runs it again from the
    start, on an empty data folder of its own (runs with one seed repeat exactly)."""

    def __init__(self, screen, data, seed):
        self.screen, self.data, self.seed, self.script = screen, data, seed, READY

    def dump(self):
        code, lines, err = headless.launch(self.script + "dump\n", "--screen", self.screen, seed=self.seed)
        assert code == 0, err
        return dumps(lines)[-1]

    def objects(self, name=None, has=None):
        return [o for o in self.dump()["objects"]
                if (name is None or o["name"] == name) and (has is None or has in o["fields"])]

    def tap(self, obj, frames=3):
        self.script += f"wtap {obj['pos'][0]} {obj['pos'][1]}\nframes {frames}\n"

    def tap_named(self, name, frames=3):
        self.tap(self.objects(name)[0], frames)

    def add(self, lines):
        self.script += lines

    def shot(self, path):
        self.script += f"shot {path}\n"

    def finish(self):
        code, _, err = headless.launch(self.script, "--screen", self.screen, data_dir=self.data, seed=self.seed)
        assert code == 0, err


def sliding_taps(player, n, is_cell, moves_from=0, moves_to=None):
    cells = board_cells(player.dump(), is_cell)
    moves = solve(reading_order(cells, n), n)
    return "".join(f"wtap {cells[m][1]} {cells[m][2]}\nframes 8\n" for m in moves[moves_from:moves_to]), moves


def sliding(out, screen, data):
    p = Player(screen, data, 11)
    p.tap_named("btnPuzzle15")
    p.tap(p.objects("btnSize3")[0])
    is_cell = lambda f: "num" in f and "column" in f  # noqa: E731
    cells = board_cells(p.dump(), is_cell)
    moves = solve(reading_order(cells, 3), 3)
    taps = [f"wtap {cells[m][1]} {cells[m][2]}\nframes 8\n" for m in moves]
    p.add("".join(taps[:4]) + "seconds 2\n")
    p.shot(f"{out}/puzzle15_play_{screen}.png")
    p.add("".join(taps[4:]) + AD_CLOSED)
    p.shot(f"{out}/puzzle15_win_{screen}.png")
    p.tap_named("btnBack")
    p.shot(f"{out}/puzzle15_select_{screen}.png")
    p.finish()


def picture_swap(out, screen, data):
    p = Player(screen, data, 3)
    p.tap_named("btnPuzzleImage")
    p.tap(p.objects(has="click_value")[0])  # 4x4; the touch also reaches a picture, which swallows it
    p.tap(p.objects(has="imgIndex")[0])
    home = sorted(p.objects(has="img_unit_w"), key=lambda o: o["id"])
    play = [o for o in p.objects() if o["fields"].get("type") == "PLAY_GAME"][0]
    p.tap(play, 2)
    shuffled = sorted(p.objects(has="img_unit_w"), key=lambda o: o["id"])
    cell_of = [t["fields"]["index"] for t in shuffled]

    def centre(t):
        f = t["fields"]
        return f["x_pos"] + f["img_unit_w"] / 2, f["y_pos"] + f["img_unit_h"] / 2

    cells = [centre(t) for t in home]
    drags = []
    for k in range(len(cell_of)):
        if cell_of[k] == k:
            continue
        other = cell_of.index(k)
        (fx, fy), (tx, ty) = cells[cell_of[k]], cells[k]
        drags.append(f"wdown {fx} {fy}\nwmove {tx} {ty}\nup\nframes 2\n")
        cell_of[other], cell_of[k] = cell_of[k], k
    p.add("".join(drags[:3]) + "seconds 2\n")
    p.shot(f"{out}/imagepuzzle_play_{screen}.png")
    p.add("".join(drags[3:]) + AD_CLOSED)
    p.shot(f"{out}/imagepuzzle_win_{screen}.png")
    p.tap_named("btnTryAgain")
    p.shot(f"{out}/imagepuzzle_select_{screen}.png")
    p.tap(p.objects(has="click_value")[0])
    p.shot(f"{out}/imagepuzzle_select_4x4_{screen}.png")
    p.finish()


def number_picture(out, screen, data):
    p = Player(screen, data, 4)
    p.tap_named("btnNumImPuzzle")
    sizes = [o for o in p.objects() if o["fields"].get("type") == "GRID_SIZE"]
    p.tap(sorted(sizes, key=lambda o: o["fields"]["value"])[0])
    pictures = [o for o in p.objects() if o["fields"].get("type") == "SELECT_IMAGE_INDEX"]
    first = sorted(pictures, key=lambda o: o["fields"]["value"])[0]
    p.tap(first)
    play = [o for o in p.objects() if o["fields"].get("type") == "PLAY_GAME"][0]
    p.tap(play, 2)
    is_cell = lambda f: f.get("pullTag") in ("NumImSprite", "Empty")  # noqa: E731
    cells = board_cells(p.dump(), is_cell)
    moves = solve(reading_order(cells, 3), 3)
    taps = [f"wtap {cells[m][1]} {cells[m][2]}\nframes 8\n" for m in moves]
    p.add("".join(taps[:2]) + "seconds 2\n")
    p.shot(f"{out}/numim_play_{screen}.png")
    p.add("".join(taps[2:]) + AD_CLOSED)
    p.shot(f"{out}/numim_win_{screen}.png")
    nxt = [o for o in p.objects() if o["fields"].get("type") == "NEXT"][0]
    p.tap(nxt)
    p.shot(f"{out}/numim_select_{screen}.png")
    p.finish()


def pyramid(out, screen, data):
    p = Player(screen, data, 5)
    p.tap_named("btnDragPuzzle")
    items = [o for o in p.objects(has="type_index") if not o["fields"]["picked"]]
    p.shot(f"{out}/dragpuzzle_play_{screen}.png")
    p.add("".join(f"wtap {i['pos'][0]} {i['pos'][1]}\nframes 20\n" for i in items) + AD_CLOSED)
    p.shot(f"{out}/dragpuzzle_win_{screen}.png")
    p.finish()


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "docs/counts"
    os.makedirs(out, exist_ok=True)
    for screen in SCREENS:
        for game in (sliding, picture_swap, number_picture, pyramid):
            with tempfile.TemporaryDirectory() as data:
                game(out, screen, data)


if __name__ == "__main__":
    main()
