#!/usr/bin/env python3
"""An installed copy of the program finds its language file and music beside itself.

Installs the build into a staging folder (DESTDIR), moves the installed tree somewhere else and
starts the program there offscreen with a fresh home and no system data folders. With its data
the music plays (into a raw file) and nothing is said about missing files; without its data the
program says once for each file that it is missing, and reads no other copy of it.

usage: install_test.py BUILD_DIR CMAKE
"""

import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

MISSING = "was not found in"
LIMIT_S = 90  # a start under the sanitizers is slow


def closed_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def run_program(program, root, until):
    """Starts the program, waits until until(stderr, music bytes) holds or the limit passes,
    stops it and answers (stderr, music bytes, held)."""
    home = os.path.join(root, "home")
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(home)
    settings = os.path.join(root, "settings.conf")
    with open(settings, "w") as f:
        f.write("[Online]\nHost=127.0.0.1\nPort=%d\n" % closed_port())
    music = os.path.join(root, "music.raw")
    log = os.path.join(root, "stderr.txt")
    for path in (music, log):
        if os.path.exists(path):
            os.remove(path)
    env = {k: v for k, v in os.environ.items() if not k.startswith(("VELMO_", "XDG_"))}
    env.update({
        "QT_QPA_PLATFORM": "offscreen",
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "XDG_DATA_DIRS": os.path.join(root, "no-system-data"),
        "VELMO_CONFIG": settings,
        "VELMO_AUDIO_OUT": "raw:" + music,
    })
    with open(log, "w") as err:
        process = subprocess.Popen([program], cwd=home, env=env, stdout=subprocess.DEVNULL, stderr=err)
    held = False
    try:
        deadline = time.monotonic() + LIMIT_S
        while time.monotonic() < deadline and process.poll() is None:
            with open(log) as f:
                said = f.read()
            played = os.path.getsize(music) if os.path.exists(music) else 0
            if until(said, played):
                held = True
                break
            time.sleep(0.2)
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
        process.wait(timeout=30)
    with open(log) as f:
        said = f.read()
    played = os.path.getsize(music) if os.path.exists(music) else 0
    return said, played, held


def main():
    build, cmake = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory(prefix="velmo-install-") as root:
        stage = os.path.join(root, "stage")
        subprocess.run([cmake, "--install", build, "--prefix", "/usr"], check=True, stdout=subprocess.DEVNULL,
                       env=dict(os.environ, DESTDIR=stage))
        data = os.path.join(stage, "usr", "share", "velmorazoraridoz")
        for name in ("velmorazoraridoz.la", "dsh.dat"):
            if not os.path.isfile(os.path.join(data, name)):
                failures.append("the install has no %s" % name)
        # Neither the configured prefix nor the staging folder: wherever the copy lands.
        moved = os.path.join(root, "elsewhere")
        shutil.move(os.path.join(stage, "usr"), moved)
        program = os.path.join(moved, "bin", "velmorazoraridoz")
        data = os.path.join(moved, "share", "velmorazoraridoz")

        said, played, held = run_program(program, root, lambda said, played: played > 0)
        if not held:
            failures.append("with its data: no music within %d s" % LIMIT_S)
        if MISSING in said:
            failures.append("with its data it says a file is missing:\n" + said)

        for name in ("velmorazoraridoz.la", "dsh.dat"):
            os.remove(os.path.join(data, name))
        said, played, held = run_program(program, root, lambda said, played: said.count(MISSING) >= 2)
        for name in ("velmorazoraridoz.la", "dsh.dat"):
            lines = [line for line in said.splitlines() if MISSING in line and '"%s"' % name in line]
            if len(lines) != 1:
                failures.append("without %s: %d lines say so, not 1:\n%s" % (name, len(lines), said))
            elif data not in lines[0]:
                failures.append("the line for %s names no folder beside the program: %s" % (name, lines[0]))
        if played > 0:
            failures.append("without its music file it played music from somewhere else")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
