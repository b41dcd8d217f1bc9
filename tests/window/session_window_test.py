#!/usr/bin/env python3
"""The game in a window on a virtual display (Xvfb), killed with SIGKILL in the middle
of a board and started again: the screen shows the same board.

Each game's board is first played part of the way by a headless run on the same data
folder and screen; the window then opens it, one more move is made with the mouse, the
screen is read (xwd), the process is killed and started again, and the screen is read
once more. The band at the top (whose clock runs on) is left out of the comparison."""
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "headless"))

import headless  # noqa: E402
import session_test as games  # noqa: E402
from headless import KELVORO, dumps  # noqa: E402

WIDTH, HEIGHT = 540, 960
UNIT = HEIGHT / 10  # pixels a world unit


def pixel(x, y):
    return round(WIDTH / 2 + x * UNIT), round(HEIGHT / 2 - y * UNIT)


def board_rows(xwd):
    """The screen's rows from 15 % to 90 % of its height, from an xwd dump of the root."""
    fields = struct.unpack(">25I", xwd[:100])
    header, height, bytes_per_line, ncolors = fields[0], fields[5], fields[12], fields[19]
    start = header + ncolors * 12
    rows = [xwd[start + r * bytes_per_line:start + (r + 1) * bytes_per_line] for r in range(height)]
    return rows[int(height * 0.15):int(height * 0.9)]


class Display:
    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{WIDTH}x{HEIGHT}x24",
                                        "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.name = ":" + f.readline().strip()
        # Without SDL_FRAMEBUFFER_ACCELERATION=0, SDL puts the window's surface on an OpenGL
        # texture and makes the window again for it: on a slow start the search below can
        # catch the first window, which is gone by the time it is clicked.
        self.env = dict(os.environ, DISPLAY=self.name, SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0",
                        ASAN_OPTIONS="detect_leaks=0")
        return self

    def __exit__(self, *_):
        self.server.kill()
        self.server.wait()

    def run(self, *cmd, tries=3):
        """A command of the display's, asked again when it fails: while another X server
        runs on the machine, a connection to this one now and then fails at once."""
        for attempt in range(tries):
            done = subprocess.run(cmd, env=self.env, capture_output=True)
            if done.returncode == 0 or attempt == tries - 1:
                break
            time.sleep(0.2)
        if done.returncode != 0:
            raise AssertionError(f"{' '.join(cmd)} exited {done.returncode}: " + done.stderr.decode(errors="replace"))
        return done.stdout

    def shot(self):
        return board_rows(self.run("xwd", "-root", "-silent"))

    def settled(self, after=2.0, timeout=30):
        """The screen once it has stood still for half a second, `after` seconds on."""
        time.sleep(after)
        last, end = self.shot(), time.monotonic() + timeout
        while time.monotonic() < end:
            time.sleep(0.5)
            now = self.shot()
            if now == last:
                return now
            last = now
        raise AssertionError("the screen never stood still")


class Window:
    def __init__(self, display, data, starts=3):
        self.display = display
        for start in range(starts):
            self.errors = tempfile.TemporaryFile()
            self.process = subprocess.Popen([KELVORO, "--screen", f"{WIDTH}x{HEIGHT}", "--data-dir", data],
                                            env=display.env, stdout=subprocess.DEVNULL, stderr=self.errors)
            self.id = self.find_window()
            if self.id:
                return
            # The same failed connection makes the game say it has no display; anything
            # else that ends it is a failure at once.
            if b"no display to open a window on" not in self.stderr():
                break
        raise AssertionError(f"process {self.process.pid} ended (exit status {self.process.returncode}) "
                             "without a window: " + self.stderr().decode(errors="replace"))

    def stderr(self):
        self.errors.seek(0)
        return self.errors.read()

    def find_window(self, timeout=30):
        """The window's id, or None once the process has ended. xdotool's search gives up on
        an X error, as when a window it is looking at closes under it, so it is asked again."""
        end = time.monotonic() + timeout
        while True:
            found = subprocess.run(["xdotool", "search", "--pid", str(self.process.pid)], env=self.display.env,
                                   capture_output=True).stdout.split()
            if found:
                return found[0].decode()
            if self.process.poll() is not None:
                return None
            if time.monotonic() > end:
                raise AssertionError(f"process {self.process.pid} showed no window in {timeout} s")
            time.sleep(0.1)

    def input(self, *cmd):
        try:
            self.display.run(*cmd)
        except AssertionError as e:
            state = "still runs" if self.process.poll() is None else f"ended (exit status {self.process.returncode})"
            raise AssertionError(f"{e}; the game {state}: " + self.stderr().decode(errors="replace")) from None

    def tap(self, x, y):
        self.input("xdotool", "mousemove", "--window", self.id, *map(str, pixel(x, y)), "click", "1")

    def drag(self, a, b):
        run = self.input
        run("xdotool", "mousemove", "--window", self.id, *map(str, pixel(*a)), "mousedown", "1")
        for i in range(1, 7):
            run("xdotool", "mousemove", "--window", self.id,
                *map(str, pixel(a[0] + (b[0] - a[0]) * i / 6, a[1] + (b[1] - a[1]) * i / 6)))
            time.sleep(0.05)
        run("xdotool", "mouseup", "1")

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()


def next_move(name, dump):
    """How the window makes one more move on the board the dump shows: ("tap", x, y) or
    ("drag", (x, y), (x, y))."""
    objects = dump["objects"]
    if name in ("sliding", "number-picture"):
        cells = {(o["fields"]["column"], o["fields"]["row"]): o for o in objects
                 if "num" in o["fields"] and "column" in o["fields"]}
        (ec, er), = [c for c, o in cells.items() if o["fields"]["num"] == 0]
        tile = next(o for (c, r), o in cells.items() if abs(c - ec) + abs(r - er) == 1)
        return ("tap", *tile["pos"][:2])
    if name == "picture":
        tiles = sorted((o for o in objects if "img_unit_w" in o["fields"]), key=lambda o: o["id"])
        away = [t for k, t in enumerate(tiles) if t["fields"]["index"] != k][:2]
        centre = [(t["fields"]["x_pos"] + t["fields"]["img_unit_w"] / 2,
                   t["fields"]["y_pos"] + t["fields"]["img_unit_h"] / 2) for t in away]
        return ("drag", centre[0], centre[1])
    item = next(o for o in objects if "type_index" in o["fields"] and not o["fields"]["picked"])
    return ("tap", *item["pos"][:2])


class KilledWindow(unittest.TestCase):
    def test_a_killed_window_opens_again_on_the_same_board(self):
        for name, game in games.GAMES.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as data, Display() as display:
                opening, steps, lines_per_move, seed, moves = game()
                code, lines, err = headless.launch(
                    opening + "".join(steps[:moves * lines_per_move]) + "frames 10\ndump\n",
                    "--screen", f"{WIDTH}x{HEIGHT}", data_dir=data, seed=seed)
                self.assertEqual(code, 0, err)
                move = next_move(name, dumps(lines)[-1])

                window = Window(display, data)
                opened = display.settled()  # the board built, the banner shown
                if move[0] == "tap":
                    window.tap(move[1], move[2])
                else:
                    window.drag(move[1], move[2])
                played = display.settled(after=0.5)
                window.kill()
                self.assertTrue(played != opened, "the window made no move")

                again = Window(display, data)
                shown = display.settled()
                again.kill()
                self.assertTrue(shown == played, "another board after the kill")


if __name__ == "__main__":
    unittest.main(verbosity=2)
