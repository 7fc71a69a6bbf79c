"""Plays kept soak runs (`tools.soak.soak --commands`) again on several builds of the same sources, say x86-64 and
the ARM builds under qemu-user, and checks that each build plays the same game: every state dump and
the final store byte for byte alike, and the same exit code.

    /usr/bin/python3 -m tools.soak.replay --commands DIR --play x86-64 build/ci/xianxia --play arm64 qemu-aarch64 build/arm64/xianxia

The first build named is the one the others are held to. Exits 1 when any run differs or fails."""

import argparse
import hashlib
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from .soak import PLAY_OPTIONS

ROOT = Path(__file__).resolve().parents[2]
# What a game leaves behind: the store, with its write-ahead log if one was left.
STORE_FILES = ("store.db", "store.db-wal")


def play(command, seed, script, content, folder):
    """Plays one kept run in `folder`; returns its exit code, dumps and the files it left."""
    args = list(command) + ["--headless", "--seed", str(seed), "--store", "store.db", "--content", str(content),
                            "--script", str(script)] + PLAY_OPTIONS
    done = subprocess.run(args, cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    files = {name: (folder / name).read_bytes() for name in STORE_FILES if (folder / name).exists()}
    return done.returncode, done.stdout, files, done.stderr.decode("utf-8", "replace")


def first_difference(expected, actual):
    """Where two dump streams part: the dump's number and the text around the first differing byte."""
    lines = zip(expected.split(b"\n"), actual.split(b"\n"))
    for number, (want, got) in enumerate(lines, 1):
        if want != got:
            at = next((i for i, (a, b) in enumerate(zip(want, got)) if a != b), min(len(want), len(got)))
            return "dump %d, byte %d: %r against %r" % (number, at, want[max(0, at - 60):at + 60],
                                                       got[max(0, at - 60):at + 60])
    return "one stream is longer (%d and %d bytes)" % (len(expected), len(actual))


def compare(seed, script, builds, content, scratch):
    """Plays one run on every build; returns (dump count, problems)."""
    results = {}
    for name, command in builds:
        folder = scratch / ("%s-%d" % (name, seed))
        folder.mkdir()
        results[name] = play(command, seed, script, content, folder)
    problems = []
    reference, (code, dumps, files, _) = builds[0][0], results[builds[0][0]]
    for name, (other_code, other_dumps, other_files, stderr) in list(results.items())[1:]:
        # A run the soak found at fault ends alike everywhere: that fault is the soak's to report.
        if other_code != code:
            problems.append("%s ended with exit code %d, %s with %d: %s" % (name, other_code, reference, code,
                                                                           stderr.strip()[-400:]))
        if other_dumps != dumps:
            problems.append("%s's dumps differ from %s's at %s" % (name, reference, first_difference(dumps, other_dumps)))
        for store in sorted(set(files) | set(other_files)):
            if files.get(store) != other_files.get(store):
                problems.append("%s's %s differs from %s's (%s)" % (
                    name, store, reference, ", ".join("%s %d bytes" % (build, len(kept.get(store, b""))) for build, kept in
                                                     ((reference, files), (name, other_files)))))
    digest = hashlib.sha256(dumps).hexdigest()[:12]
    ending = "" if code == 0 else " (exit code %d)" % code
    print("seed %d: %d dumps%s, sha256 %s, %s" % (seed, dumps.count(b"\n"), ending, digest, "; ".join(problems) or
                                                  "alike on " + ", ".join(name for name, _ in builds)), flush=True)
    return dumps.count(b"\n"), problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--commands", required=True, help="the folder of kept runs, seed-N.txt")
    parser.add_argument("--play", nargs="+", action="append", required=True, metavar=("NAME", "COMMAND"),
                        help="a build's name and the command that starts it (an emulator, then the program)")
    parser.add_argument("--content", default=str(ROOT / "content"))
    parser.add_argument("--jobs", type=int, default=1, help="runs played at once")
    args = parser.parse_args()
    # Files named relative to here still start the game from the run's own folder.
    builds = [(play_option[0], [str(Path(word).resolve()) if Path(word).exists() else word for word in play_option[1:]])
              for play_option in args.play]
    if any(not command for _, command in builds):
        parser.error("--play needs a name and a command")
    scripts = sorted(Path(args.commands).glob("seed-*.txt"), key=lambda path: int(path.stem.split("-")[1]))
    if not scripts:
        parser.error("no kept runs in %s" % args.commands)
    with tempfile.TemporaryDirectory(prefix="xianxia-replay-") as scratch, ThreadPoolExecutor(args.jobs) as pool:
        compared = list(pool.map(lambda script: compare(int(script.stem.split("-")[1]), script.resolve(), builds,
                                                        Path(args.content).resolve(), Path(scratch)), scripts))
    failed = sum(1 for _, problems in compared if problems)
    print("%d dumps compared on %d builds" % (sum(count for count, _ in compared), len(builds)))
    print("%d passed, %d failed" % (len(compared) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
