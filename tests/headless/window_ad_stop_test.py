#!/usr/bin/env python3
"""The game binary in a window on a virtual display (run under xvfb-run, with xdotool
and xwd): a pyramid level 1 won by clicks brings up the interstitial, the process is
stopped (SIGSTOP) for 3 s while it shows, and the ad closes as late as the stop was
long: a stop is a pause, not ad time. The ad is told on screen by its badge and card."""
import os
import signal
import struct
import subprocess
import tempfile
import time
import unittest

KELVORO = os.environ["KELVORO"]
WIDTH, HEIGHT = 540, 960
UNIT = HEIGHT / 10  # the screen is 10 world units high, centred
PYRAMID_BUTTON = (0.843, -0.843)
# Level 1: twelve items of one kind, at these places on any deal.
ITEMS = [(-0.955, 2.5), (-1.63, 2.89), (-1.63, 2.11), (1.855, 2.5), (1.18, 2.89), (1.18, 2.11),
         (-0.955, -2.5), (-1.63, -2.11), (-1.63, -2.89), (1.855, -2.5), (1.18, -2.11), (1.18, -2.89)]
AD_SECONDS = 5
STOP_SECONDS = 3


def screen_pixels():
    """The display's pixels as a function (x, y) -> (r, g, b), read from an xwd dump."""
    data = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True).stdout
    header = struct.unpack(">25I", data[:100])
    size, bits, line, ncolors = header[0], header[11], header[12], header[19]
    order = "little" if header[7] == 0 else "big"
    masks = header[14:17]
    start = size + 12 * ncolors
    step = bits // 8

    def at(x, y):
        offset = start + y * line + x * step
        value = int.from_bytes(data[offset:offset + step], order)
        return tuple((value & m) >> (m & -m).bit_length() - 1 for m in masks)
    return at


def ad_on_screen():
    at = screen_pixels()
    r, g, b = at(WIDTH // 2, 356)  # the orange badge
    card = at(150, 400)
    return r > 200 and 130 < g < 200 and b < 90 and min(card) > 235


def wait_for(condition, seconds):
    """The time at which condition() first held, polled over `seconds`, or None."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return time.monotonic()
        time.sleep(0.05)
    return None


class WindowAdStop(unittest.TestCase):
    def test_a_stop_during_an_ad_is_not_ad_time(self):
        with tempfile.TemporaryDirectory() as data:
            env = dict(os.environ, SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0")
            game = subprocess.Popen([KELVORO, "--screen", f"{WIDTH}x{HEIGHT}", "--data-dir", data, "--seed", "5"],
                                    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(game.pid)], check=True,
                                        capture_output=True, text=True, timeout=30).stdout.split()[0]

                def click(x, y, rest):
                    subprocess.run(["xdotool", "mousemove", "--window", window, str(round(WIDTH / 2 + x * UNIT)),
                                    str(round(HEIGHT / 2 - y * UNIT)), "click", "1"], check=True)
                    time.sleep(rest)

                time.sleep(2.5)  # the menu up and the ads ready
                click(*PYRAMID_BUTTON, 1.5)
                for item in ITEMS:
                    click(*item, 0.45)
                shown = wait_for(ad_on_screen, 10)
                self.assertIsNotNone(shown, "the win brings up the interstitial")

                time.sleep(max(0.0, shown + 1 - time.monotonic()))
                game.send_signal(signal.SIGSTOP)
                time.sleep(STOP_SECONDS)
                game.send_signal(signal.SIGCONT)
                continued = time.monotonic()
                self.assertTrue(ad_on_screen(), "the ad is still up after the stop")
                closed = wait_for(lambda: not ad_on_screen(), AD_SECONDS + 8)
                self.assertIsNotNone(closed, "the ad closes by itself")
                # Shown about 1 s before the stop: close to 4 s of it are left after.
                self.assertGreater(closed - continued, 2.5, "the stop ran the ad down")
                self.assertIsNone(game.poll(), "the game runs on")
            finally:
                game.send_signal(signal.SIGCONT)
                game.kill()
                game.wait()


if __name__ == "__main__":
    unittest.main()
