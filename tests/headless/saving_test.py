#!/usr/bin/env python3
"""Progress that nothing rolls back: a save that cannot be stored keeps the level won in
play, a game without a data folder plays on, and a game without a display says so."""
import json
import os
import subprocess
import tempfile
import unittest

from headless import KELVORO, dumps, events

OPEN = "seconds 1.5\nwtap 0.843 -0.843\nframes 3\n"  # ads ready, then the pyramid button
NEXT = "seconds 5.2\nwtap 1.124 -2\nframes 3\n"       # the ad has closed; next, at 0.2 W


def board(lines):
    return [o for o in dumps(lines)[-1]["objects"] if "type_index" in o["fields"] and not o["fields"]["picked"]]


def level_played(lines):
    return next(o["fields"]["level"] for o in dumps(lines)[-1]["objects"] if o["name"] == "DragPuzzleController")


def win_level_one_then_next(data_dir=None, env=None):
    """Wins the pyramid's level 1 and goes on with next: (exit code, lines, stderr)."""
    def run(script):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "script.txt")
            with open(path, "w") as f:
                f.write(script)
            cmd = [KELVORO, "--headless", "--script", path, "--seed", "5"]
            if data_dir:
                cmd += ["--data-dir", data_dir]
            p = subprocess.run(cmd, capture_output=True, text=True, timeout=120, env=env)
        return p.returncode, [json.loads(l) for l in p.stdout.splitlines() if l.strip()], p.stderr
    code, lines, err = run(OPEN + "dump\n")
    assert code == 0, err
    taps = "".join(f"wtap {o['pos'][0]} {o['pos'][1]}\nframes 20\n" for o in board(lines))
    return run(OPEN + taps + NEXT + "dump\n")


class FailedSaves(unittest.TestCase):
    def test_a_save_that_cannot_be_stored_keeps_the_level_won_in_play(self):
        with tempfile.TemporaryDirectory() as tmp:
            plain = os.path.join(tmp, "plain-file")
            with open(plain, "w") as f:
                f.write("x")
            places = {"a path under a file": os.path.join(plain, "data")}
            read_only = os.path.join(tmp, "read-only")
            os.makedirs(os.path.join(read_only, "Kelvoro"))
            os.chmod(os.path.join(read_only, "Kelvoro"), 0o555)
            if not os.access(os.path.join(read_only, "Kelvoro"), os.W_OK):  # permission bits bind no root
                places["a read-only folder"] = read_only
            for what, data_dir in places.items():
                with self.subTest(what):
                    code, lines, err = win_level_one_then_next(data_dir)
                    self.assertEqual(code, 0, err)
                    self.assertEqual(len(events(lines, "win")), 1)
                    self.assertFalse(events(lines, "save"), "nothing was stored")
                    self.assertIn("progress not saved", err, "never silent")
                    self.assertEqual(level_played(lines), 2, "next plays the level after the one won")


class NoDataFolder(unittest.TestCase):
    def test_without_home_the_game_plays_and_keeps_progress_while_it_runs(self):
        env = {k: v for k, v in os.environ.items() if k not in ("HOME", "XDG_DATA_HOME")}
        code, lines, err = win_level_one_then_next(env=env)
        self.assertEqual(code, 0, err)
        self.assertEqual(len(err.strip().splitlines()), 1, err)
        self.assertIn("progress is kept only while the game runs", err)
        self.assertEqual([s["level"] for s in events(lines, "save")], [1, 2])
        self.assertEqual(level_played(lines), 2)


class NoDisplay(unittest.TestCase):
    def test_without_a_display_the_game_stops_with_one_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
            env["XDG_RUNTIME_DIR"] = tmp  # a desktop session's, so that no library complains of its absence
            p = subprocess.run([KELVORO, "--data-dir", tmp], capture_output=True, text=True, timeout=60, env=env)
        self.assertEqual(p.returncode, 1, p.stderr)
        self.assertEqual(len(p.stderr.strip().splitlines()), 1, p.stderr)
        self.assertIn("no display", p.stderr)

    def test_an_invisible_driver_asked_for_by_name_still_runs(self):
        with tempfile.TemporaryDirectory() as tmp:
            env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
            p = subprocess.Popen([KELVORO, "--data-dir", tmp], env=env, stderr=subprocess.DEVNULL)
            try:
                with self.assertRaises(subprocess.TimeoutExpired):
                    p.wait(timeout=2)
            finally:
                p.kill()
                p.wait()


if __name__ == "__main__":
    unittest.main()
