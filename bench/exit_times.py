#!/usr/bin/env python3
"""How long the game takes to exit once told to: SIGTERM or a window close, at launch, at the main
menu, during a spin and during a bonus round, on a quiet machine and on a busy one.

    bench/exit_times.py [--slot build/apps/slot/slot] [--runs 5] [--cores 3]

Runs the real game under Xvfb (with SDL's dummy audio driver, so the audio thread runs too) and
prints, for each case, the median and the longest time from the request to the process's end.
"Busy" pins the game and two busy processes per core onto the first --cores cores with taskset,
so the game competes for them as on a loaded machine without loading every core of a shared one.
"""

import argparse
import ctypes
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

TIMEOUT = 10.0  # an exit that takes longer is reported as "> 10 s"


class Display:
    """An Xvfb server of our own, and a way to ask a window to close as a window manager would."""

    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.name = ":" + f.readline().strip()
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XInternAtom.restype = ctypes.c_ulong
        self.x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.connection = self.x11.XOpenDisplay(self.name.encode())

    def env(self):
        return dict(os.environ, DISPLAY=self.name, SDL_AUDIODRIVER="dummy")

    def window(self):
        found = subprocess.run(["xdotool", "search", "--name", "^Samba Selva$"], env=self.env(),
                               capture_output=True, text=True).stdout.split()
        return int(found[-1]) if found else None

    def close(self, window):
        """A WM_DELETE_WINDOW message, which is what a window manager's close button sends."""

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("message", ClientMessage), ("pad", ctypes.c_long * 24)]

        event = Event()
        event.message.type = 33  # ClientMessage
        event.message.window = window
        event.message.message_type = self.x11.XInternAtom(self.connection, b"WM_PROTOCOLS", 0)
        event.message.format = 32
        event.message.data[0] = self.x11.XInternAtom(self.connection, b"WM_DELETE_WINDOW", 0)
        self.x11.XSendEvent(self.connection, window, 0, 0, ctypes.byref(event))
        self.x11.XFlush(self.connection)

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "80", *keys], env=self.env(), check=False)

    def stop(self):
        self.server.terminate()
        self.server.wait()


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.02)
    return False


def run_once(display, slot, moment, how, pin):
    data = Path(tempfile.mkdtemp(prefix="slot-exit-"))
    log = data / "slot.log"
    args = [slot, "--data-dir", str(data)]
    if moment == "round":
        args += ["--test-bonuses", "1"]  # the first spin enters the sun round
    if pin:
        args = ["taskset", "-c", pin] + args
    game = subprocess.Popen(args, env=display.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    said = lambda text: log.exists() and text in log.read_text(errors="replace")
    try:
        if moment == "launch":
            time.sleep(0.3)
        else:
            if not wait_for(lambda: said("Main menu on screen"), 60):
                raise RuntimeError("the main menu never showed")
            time.sleep(1.0)
            if moment in ("spin", "round"):
                display.keys("Return")  # Play
                if not wait_for(lambda: said("Gameplay:"), 30):
                    raise RuntimeError("the machine screen never showed")
                time.sleep(1.0)
                display.keys("space")
                time.sleep(0.4 if moment == "spin" else 5.0)  # the reels run; or the round's screen is up
        window = display.window() if how == "close" else None
        ended = os.pidfd_open(game.pid)  # readable the moment the process has ended, to the microsecond
        try:
            start = time.monotonic()
            if how == "close" and window:
                display.close(window)
            else:
                game.send_signal(signal.SIGTERM)  # before the window is mapped a close has nothing to press
            readable, _, _ = select.select([ended], [], [], TIMEOUT)
            return time.monotonic() - start if readable else None
        finally:
            os.close(ended)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        subprocess.run(["rm", "-rf", str(data)], check=False)


def busy_load(cores, per_core):
    return [subprocess.Popen(["taskset", "-c", cores, "sh", "-c", "while :; do :; done"])
            for _ in range(per_core * len(cores.split(",")))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--slot", default=str(Path(__file__).resolve().parent.parent / "build/apps/slot/slot"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cores", type=int, default=3, help="cores the busy case pins the game and the load to")
    options = parser.parse_args()
    cores = ",".join(str(c) for c in range(options.cores))
    display = Display()
    print(f"{'case':<22}{'median ms':>10}{'longest ms':>12}")
    try:
        for busy in (False, True):
            load = busy_load(cores, 2) if busy else []
            try:
                for moment in ("launch", "menu", "spin", "round"):
                    for how in ("sigterm", "close"):
                        if moment == "launch" and how == "close":
                            continue
                        times = [run_once(display, options.slot, moment, how, cores if busy else None)
                                 for _ in range(options.runs)]
                        done = [t * 1000 for t in times if t is not None]
                        longest = f"> {TIMEOUT:.0f} s" if len(done) < len(times) else f"{max(done):.0f}"
                        median = f"{statistics.median(done):.0f}" if done else "-"
                        name = f"{'busy' if busy else 'quiet'} {moment} {how}"
                        print(f"{name:<22}{median:>10}{longest:>12}", flush=True)
            finally:
                for p in load:
                    p.kill()
                    p.wait()
    finally:
        display.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
