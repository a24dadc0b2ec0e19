#!/usr/bin/env python3
"""The real game's sound, end to end: the game in a window under Xvfb, its sound on SDL's file-writing
audio driver, once untouched and once with two clicks on the rotate button by xdotool. Fails unless
both carry the music from its start on without a gap, and what the clicks add is an effect soon
after each click and nothing before the first.

Usage: game-sound-test.py GAME   (needs Debian's xvfb and xdotool)
"""

import array
import math
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

RATE = 44100  # the desktop's mono 16-bit output (Frontends/Sdl/SdlAudio.h)
WINDOW = RATE // 10  # 100 ms
ROTATE_BUTTON = (90, 773)  # in the 540x960 window: the round button left of the dice


def fail(message):
    print("game-sound-test: " + message, file=sys.stderr)
    sys.exit(1)


def samples(path):
    data = array.array("h")
    with open(path, "rb") as f:
        raw = f.read()
    data.frombytes(raw[: len(raw) // 2 * 2])
    return data


def rms(s):
    return math.sqrt(sum(v * v for v in s) / len(s)) if len(s) else 0.0


def wait_for(what, test, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = test()
        if value:
            return value
        time.sleep(0.1)
    fail("gave up waiting for " + what)


def play(game, env, work, click):
    """Runs the game until its music has played a while, clicking the rotate button twice if `click`;
    returns the written sound from its first sound on, and where in it each click was made."""
    sound = os.path.join(work, "sound-%d.raw" % click)
    env = dict(env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=sound)
    data = os.path.join(work, "data-%d" % click)
    game_process = subprocess.Popen([game, "--data-dir", data], env=env, stderr=subprocess.DEVNULL)
    try:
        def window():
            found = subprocess.run(["xdotool", "search", "--pid", str(game_process.pid)], env=env,
                                   capture_output=True, text=True).stdout.split()
            return found[0] if found else None

        # Generous: under the sanitizers on a busy two-core machine the window has taken over 30 s.
        win = wait_for("the game's window", window, 90)

        # The sounds are made in slices after the first frame; the music is heard once its track is made.
        def music_heard():
            s = samples(sound) if os.path.exists(sound) else array.array("h")
            return len(s) > WINDOW and rms(s[-WINDOW:]) > 300

        wait_for("the music", music_heard, 90)
        time.sleep(1.0)
        clicks = []
        for _ in range(2):
            clicks.append(os.path.getsize(sound) // 2)
            if click:
                subprocess.run(["xdotool", "mousemove", "--window", win, str(ROTATE_BUTTON[0]),
                                str(ROTATE_BUTTON[1]), "click", "1"], env=env, check=True)
            time.sleep(1.2)
        game_process.send_signal(signal.SIGTERM)
        if game_process.wait(timeout=30) != 0:
            fail("the game did not quit cleanly")
        game_process = None
    finally:
        if game_process is not None:
            game_process.kill()
            game_process.wait()
    s = samples(sound)
    first = next((i for i, v in enumerate(s) if v != 0), None)
    if first is None:
        fail("the written sound is silent")
    # A gap is a run of 50 ms of exact silence: the music ran dry, or the device went quiet.
    run = 0
    for i in range(first, len(s)):
        run = run + 1 if s[i] == 0 else 0
        if run >= RATE // 20:
            fail("the sound stops for 50 ms at %.2f s" % ((i - run) / RATE))
    return s[first:], [c - first for c in clicks]


def main():
    if len(sys.argv) != 2:
        fail("usage: game-sound-test.py GAME")
    game = sys.argv[1]
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            fail(tool + " is missing (scripts/install-deps installs it)")
    work = tempfile.mkdtemp(prefix="pipfold-sound-")
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as f:
            display = ":" + f.readline().strip()
        # A session bus that is not there: with none named at all, the window system's start-up has the
        # bus library fork a launcher, and a fork of a threaded sanitizer build can hang in its child.
        env = dict(os.environ, DISPLAY=display, DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/pipfold-test-bus")
        env.pop("SDL_VIDEODRIVER", None)
        # The music is made the same every time and mixed by plain sums, so what the clicks add is
        # the difference between a run with them and one without.
        music, _ = play(game, env, work, False)
        both, clicks = play(game, env, work, True)
        n = min(len(music), len(both))
        effects = [both[i] - music[i] for i in range(n)]
        print("music: %.2f s at %.0f rms" % (len(music) / RATE, rms(music)))
        if rms(music) < 500:
            fail("the music is missing or faint")
        first = next((i for i, v in enumerate(effects) if v != 0), n)
        if first < clicks[0]:
            fail("the sound differs at %.2f s, before the first click at %.2f s" % (first / RATE, clicks[0] / RATE))
        for k, click in enumerate(clicks):
            # Within 0.3 s of the click (the frame, the device's buffer), and done before the next one.
            end = clicks[k + 1] if k + 1 < len(clicks) else n
            heard = [i for i in range(click, end) if effects[i] != 0]
            if not heard:
                fail("click %d added no sound" % (k + 1))
            start, stop = heard[0], heard[-1] + 1
            effect = effects[start:stop]
            print("click %d at %.2f s: an effect after %.0f ms, %.0f ms long, %.0f rms, peak %d; first and last "
                  "samples %d, %d" % (k + 1, click / RATE, (start - click) * 1000 / RATE, len(effect) * 1000 / RATE,
                                      rms(effect), max(abs(v) for v in effect), effect[0], effect[-1]))
            if start - click > 0.3 * RATE:
                fail("click %d was heard only after %.0f ms" % (k + 1, (start - click) * 1000 / RATE))
            if rms(effect) < 1000:
                fail("click %d added only %.0f rms" % (k + 1, rms(effect)))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


main()
