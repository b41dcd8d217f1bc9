"""Every scene state a player can reach, as headless scripts for a given screen: the
menu, each selection scene (with and without its pop-up), each play scene before and
during play, every win screen with its interstitial, the pyramid's loss. Scripts find
their targets in dumps of the same screen, so they hold on any shape."""
import os
import tempfile

import headless
from headless import board_cells, by_name, cell_taps, dumps, reading_order, solve

READY = "seconds 1.5\n"  # the ads are ready and the banner shown


class Player:
    """Runs scripts on one screen and one data folder, from the main menu on."""

    def __init__(self, screen, data_dir, binary=headless.KELVORO, seed=5):
        self.screen, self.data_dir, self.binary, self.seed = screen, data_dir, binary, seed

    def run(self, script):
        code, lines, err = headless.launch(script, "--screen", self.screen, data_dir=self.data_dir, seed=self.seed,
                                           binary=self.binary)
        if code != 0:
            raise AssertionError(f"{self.screen}: {err}")
        return lines

    def dump(self, script):
        # Then back out, so that a board in play leaves no session for the next run.
        return dumps(self.run(script + "dump\nkey back\nframes 2\n"))[-1]


def tap(o):
    return f"wtap {o['pos'][0]} {o['pos'][1]}\nframes 3\n"


def tap_centre(o):
    """A tap on the middle of an object's collider (a picture tile's position is its corner)."""
    box = o["collider"]["box"]
    return f"wtap {box[0]} {box[1]}\nframes 3\n"


def named(dump, name):
    return by_name(dump)[name]


def first(dump, test):
    return next(o for o in dump["objects"] if test(o))


def sliding_board(dump, tag):
    return board_cells(dump, lambda f: f.get("pullTag") in (tag, "Empty"))


def picture_tiles(dump):
    return sorted((o for o in dump["objects"] if "img_unit_w" in o["fields"]), key=lambda o: o["id"])


def picture_drags(home, shuffled):
    """Drags that put the shuffled picture tiles back in their home cells."""
    def centre(t):
        f = t["fields"]
        return f["x_pos"] + f["img_unit_w"] / 2, f["y_pos"] + f["img_unit_h"] / 2
    cell_of = [t["fields"]["index"] for t in shuffled]
    cells = [centre(t) for t in home]
    out = []
    for k in range(len(cell_of)):
        if cell_of[k] == k:
            continue
        other = cell_of.index(k)
        (fx, fy), (tx, ty) = cells[cell_of[k]], cells[k]
        out.append(f"wdown {fx} {fy}\nwmove {tx} {ty}\nup\n")
        cell_of[other], cell_of[k] = cell_of[k], k
    return "".join(out)


def states(player):
    """(name, script) of every state; each script ends where its state is shown."""
    out = []
    menu = player.dump(READY)
    out.append(("menu", READY))

    # Sliding puzzle: the sizes, the largest board, a won 3×3 board.
    p15 = READY + tap(named(menu, "btnPuzzle15"))
    out.append(("puzzle15_select", p15))
    sizes = player.dump(p15)
    out.append(("puzzle15_board6", p15 + tap(named(sizes, "btnSize6"))))
    board3 = p15 + tap(named(sizes, "btnSize3"))
    cells = sliding_board(player.dump(board3), "Pull")
    out.append(("puzzle15_win", board3 + cell_taps(cells, solve(reading_order(cells, 3), 3)) + "seconds 5.5\n"))

    # Picture puzzle: the size pop-up, the pictures, a 7×7 game, a won 4×4 game.
    image = READY + tap(named(menu, "btnPuzzleImage"))
    out.append(("imagepuzzle_select_popup", image))
    popup = player.dump(image)
    for size in (7, 4):
        chosen = image + tap(named(popup, f"btnGrid{size}"))
        pictures = player.dump(chosen)
        picture0 = first(pictures, lambda o: o["fields"].get("imgIndex") == 0)
        game = chosen + tap(picture0)
        before = player.dump(game)
        play = game + tap(named(before, "btnPlay"))
        if size == 7:
            out.append(("imagepuzzle_select", chosen))
            out.append(("imagepuzzle_before_play", game))
            out.append(("imagepuzzle_play7", play))
        else:
            shuffled = player.dump(play)
            drags = picture_drags(picture_tiles(before), picture_tiles(shuffled))
            out.append(("imagepuzzle_win", play + drags + "seconds 5.5\n"))

    # Number-picture puzzle: the size pop-up, a 6×6 game, a won 3×3 game.
    numim = READY + tap(named(menu, "btnNumImPuzzle"))
    out.append(("numim_select_popup", numim))
    popup = player.dump(numim)
    size_buttons = sorted((o for o in popup["objects"] if o["fields"].get("type") == "GRID_SIZE"),
                          key=lambda o: o["fields"]["value"])
    for button in (size_buttons[-1], size_buttons[0]):
        chosen = numim + tap(button)
        pictures = player.dump(chosen)
        animal0 = first(pictures, lambda o: o["fields"].get("type") == "SELECT_IMAGE_INDEX"
                        and o["fields"].get("value") == 0)
        game = chosen + tap(animal0)
        before = player.dump(game)
        play = game + tap(named(before, "btnPlay"))
        if button is size_buttons[-1]:
            out.append(("numim_select", chosen))
            out.append(("numim_play6", play))
        else:
            solved, shuffled = sliding_board(before, "NumImSprite"), sliding_board(player.dump(play), "NumImSprite")
            taps = cell_taps(solved, solve(reading_order(shuffled, 3), 3))
            out.append(("numim_win", play + taps + "seconds 5.5\n"))

    # Pyramid puzzle: level 1 with items on the line, its win; level 3 fresh.
    pyramid = READY + tap(named(menu, "btnDragPuzzle"))
    items = [o for o in player.dump(pyramid)["objects"] if "type_index" in o["fields"]]
    picks = "".join(f"wtap {o['pos'][0]} {o['pos'][1]}\nframes 20\n" for o in items)
    out.append(("dragpuzzle_line", pyramid + "".join(picks.splitlines(True)[:8])))
    won = pyramid + picks + "frames 10\n"
    out.append(("dragpuzzle_win", won))
    with tempfile.TemporaryDirectory() as fresh:
        next_button = named(Player(player.screen, fresh, player.binary, player.seed).dump(won), "btnNext")
    out.append(("dragpuzzle_level2", won + "seconds 5.5\n" + tap(next_button)))
    return out


def dump_states(screen, data_dir, binary=headless.KELVORO, shots=None):
    """{state name: its dump}; with `shots`, a folder, also a screenshot of each."""
    player = Player(screen, data_dir, binary)
    found = {}
    for name, script in states(player):
        with tempfile.TemporaryDirectory() as fresh:
            p = Player(screen, fresh, binary)
            shot = f"shot {os.path.join(shots, name)}.png\n" if shots else ""
            found[name] = p.dump(script + shot)
    return found
