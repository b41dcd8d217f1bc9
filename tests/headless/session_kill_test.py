#!/usr/bin/env python3
"""A process killed (SIGKILL) at random moments while it saves its session after each
of 500 moves: the session file is always one that was written whole, never a part.

The moves go round the 2×2 block in the bottom-right corner of a seeded 3×3 board,
so the board runs through twelve states, each of which the test knows."""
import json
import os
import random
import signal
import subprocess
import tempfile
import time
import unittest

import headless
from headless import KELVORO, board_cells, dumps, reading_order

SEED = 11
OPEN = "seconds 1.5\nwtap 0.843 0.843\nframes 2\nwtap 0 1.9\nframes 2\n"  # a 3×3 board
ROUND = [(1, 2), (1, 1), (2, 1), (2, 2)]  # the empty cell starts in (2, 2)
MOVES = 500
TRIALS = 10


def slide(cells, cell):
    """Reading order after the tile in `cell` slid into the empty cell next to it."""
    out = list(cells)
    e, k = out.index(0), cell[1] * 3 + cell[0]
    out[e], out[k] = out[k], 0
    return tuple(out)


class KilledWhileSaving(unittest.TestCase):
    def test_the_session_is_always_a_whole_one(self):
        with tempfile.TemporaryDirectory() as scratch:
            cells = board_cells(dumps(headless.run(OPEN + "dump\n", scratch, SEED))[-1],
                                lambda f: "num" in f and "column" in f)
        board = reading_order(cells, 3)
        states = []  # the board after each move
        taps = []
        for i in range(MOVES):
            cell = ROUND[i % 4]
            board = slide(board, cell)
            states.append(board)
            taps.append(f"wtap {cells[cell][1]} {cells[cell][2]}\nframes 8\n")
        script = OPEN + "".join(taps)

        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "script.txt")
            with open(path, "w") as f:
                f.write(script)

            def start(data):
                return subprocess.Popen([KELVORO, "--headless", "--script", path, "--data-dir", data, "--seed", str(SEED)],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

            def session(data):
                with open(os.path.join(data, "Kelvoro", "session.json"), "rb") as f:
                    raw = f.read()
                s = json.loads(raw.decode("utf-8"))  # a torn file fails here
                self.assertEqual(s["version"], 1)
                self.assertEqual(s["scene"], "Puzzle15Scene")
                return tuple(s["board"]["cells"])

            # A whole run: every save happened, the last one holds the 500th move.
            data = os.path.join(tmp, "whole")
            began = time.monotonic()
            p = start(data)
            _, err = p.communicate(timeout=300)
            seconds = time.monotonic() - began
            self.assertEqual(p.returncode, 0, err)
            self.assertEqual(session(data), states[-1])

            rng = random.Random(16)
            seen = set()
            for trial in range(TRIALS):
                data = os.path.join(tmp, f"killed{trial}")
                p = start(data)
                time.sleep(rng.uniform(0.1, seconds))
                p.send_signal(signal.SIGKILL)
                p.wait()
                if not os.path.exists(os.path.join(data, "Kelvoro", "session.json")):
                    continue  # killed before the first move
                board = session(data)
                self.assertIn(board, states)
                seen.add(board)
            # Kills at different moments found different saves.
            self.assertGreaterEqual(len(seen), 3, seen)


if __name__ == "__main__":
    unittest.main(verbosity=2)
