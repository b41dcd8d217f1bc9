#!/usr/bin/env python3
"""Damaged assets, hostile progress files, scripts and command lines: the game refuses
them cleanly or plays on, and never crashes or hangs."""
import os
import shutil
import struct
import subprocess
import tempfile
import unittest
import zlib

from headless import KELVORO, MARK, events, launch, read_progress, write_progress

# Menu -> pyramid game: the loading scene reads drag_puzzle_data.json.
OPEN_PYRAMIDS = "wtap 0.843 -0.843\nframes 3\n"


def png_1x1():
    """A valid PNG of one white pixel."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"\0\xff\xff\xff\xff")) + \
        chunk(b"IEND", b"")


class DamagedAssets(unittest.TestCase):
    def test_a_damaged_picture_stops_start_up_naming_the_file(self):
        city = os.path.join("imagepuzzle", "city_3.webp")
        def garbage_body(data):
            return data[:8] + bytes(b ^ 0x5A for b in data[8:])
        cases = {"a garbage body": garbage_body, "a valid 1x1 picture": lambda data: png_1x1(),
                 "one byte changed": lambda data: data[:-20] + bytes([data[-20] ^ 1]) + data[-19:]}
        for what, spoil in cases.items():
            with self.subTest(what), tempfile.TemporaryDirectory() as tmp:
                shutil.copy(KELVORO, tmp)
                shutil.copytree(os.path.join(os.path.dirname(KELVORO), "assets"), os.path.join(tmp, "assets"))
                path = os.path.join(tmp, "assets", city)
                with open(path, "rb") as f:
                    data = f.read()
                with open(path, "wb") as f:
                    f.write(spoil(data))
                code, lines, err = launch("dump\n", binary=os.path.join(tmp, "kelvoro"), timeout=60)
                self.assertEqual(code, 1, err)
                self.assertIn(city, err)
                self.assertEqual(len(err.strip().splitlines()), 1, err)
                self.assertEqual(lines, [])


class HostileScripts(unittest.TestCase):
    def test_numbers_that_do_not_fit_or_are_not_decimal_are_bad_lines(self):
        for line in ("frames 1e19", "frames 9223372036854775807", "seconds 1e300", "tap 0x10 0x10"):
            with self.subTest(line):
                code, lines, err = launch(f"frames 1\n{line}\nframes 1\n", timeout=60)
                self.assertEqual(code, 2, err)
                self.assertIn("line 2", err)

    def test_a_folder_or_a_missing_file_is_no_script(self):
        with tempfile.TemporaryDirectory() as tmp:
            for script in (tmp, os.path.join(tmp, "missing.txt")):
                with self.subTest(script):
                    p = subprocess.run([KELVORO, "--headless", "--script", script, "--data-dir", tmp],
                                       capture_output=True, text=True, timeout=60)
                    self.assertEqual(p.returncode, 1, p.stderr)
                    self.assertIn("cannot read script", p.stderr)

    def test_screens_below_64_pixels_are_refused(self):
        for screen in ("63x960", "540x63", "1x1"):
            with self.subTest(screen):
                code, lines, err = launch("frames 1\n", "--screen", screen, timeout=60)
                self.assertEqual(code, 2, err)
                self.assertEqual(lines, [])


class HostileProgressFiles(unittest.TestCase):
    def open_pyramids(self, data_dir):
        code, lines, err = launch(OPEN_PYRAMIDS, data_dir=data_dir, timeout=60)
        self.assertEqual(code, 0, err)
        return lines, err

    def test_long_numeric_strings_open_the_game(self):
        # Far too many digits for an int: the stored level reads as 0 (and plays as 1).
        for what, text, level in (("26,000 digits", '{"drag_puzzle_level":"' + "1" * 26000 + '"}', 0),
                                  ("30,000 spaces", '{"drag_puzzle_level":"' + " " * 30000 + '4"}', 4)):
            with self.subTest(what), tempfile.TemporaryDirectory() as tmp:
                write_progress(tmp, "drag_puzzle_data.json", text)
                lines, err = self.open_pyramids(tmp)
                self.assertEqual(events(lines, "load")[0]["level"], level)
                self.assertEqual(events(lines, "scene")[-1]["name"], "DragPuzzle")

    def test_an_out_of_range_string_prints_a_clear_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            write_progress(tmp, "drag_puzzle_data.json", '{"drag_puzzle_level":"1e400"}')
            lines, err = self.open_pyramids(tmp)
            self.assertEqual(len(err.strip().splitlines()), 1, err)
            self.assertIn("out of range", err)
            self.assertNotIn("stod", err)

    def test_special_files_are_kept_and_the_game_plays_level_one(self):
        makers = {"a FIFO": lambda path: os.mkfifo(path),
                  "a link to /dev/zero": lambda path: os.symlink("/dev/zero", path)}
        for what, make in makers.items():
            with self.subTest(what), tempfile.TemporaryDirectory() as tmp:
                os.makedirs(os.path.join(tmp, "Kelvoro"))
                path = os.path.join(tmp, "Kelvoro", "drag_puzzle_data.json")
                make(path)
                lines, err = self.open_pyramids(tmp)
                self.assertEqual(events(lines, "load")[0]["level"], 1)
                self.assertEqual(len(err.strip().splitlines()), 1, err)
                self.assertFalse(os.path.isfile(path) and not os.path.islink(path), "kept in place")

    def test_a_sparse_2_gb_file_reads_as_no_object_at_once(self):
        with tempfile.TemporaryDirectory() as tmp:
            write_progress(tmp, "drag_puzzle_data.json", '{"drag_puzzle_level":5}')
            os.truncate(os.path.join(tmp, "Kelvoro", "drag_puzzle_data.json"), 2 << 30)
            code, lines, err = launch(OPEN_PYRAMIDS, data_dir=tmp, timeout=10)
            self.assertEqual(code, 0, err)
            self.assertEqual(events(lines, "load")[0]["level"], 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
