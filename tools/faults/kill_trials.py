"""Crash-during-save trials: plays a save-heavy run (drags that end in a release, waits in which crafts
end), kills the game with SIGKILL at a random moment, then checks that the store opens, that the run
stored in it is valid, complete JSON the game continues from, and that nothing older than the last
save the game had confirmed is lost.

Headless play is deterministic, so one uninterrupted reference run records every text the store
holds after each command (and after each frame of a wait); a killed trial must have left exactly one
of those texts, no older than the last one its own dumps confirmed, with the recipe record of the same
moment beside it.

With --window the game runs as a player's does: in a window (SDL's dummy video driver, or the X
display given with --display), on the real clock, saving on its writer thread. It continues a run
whose year ends two seconds in and is killed around the save of the next year's start. Play in a
window is not repeatable, so another process reads the store while the game runs; the store left by
the kill must hold the last run that reader saw or a later one, never an earlier one."""

import argparse
import contextlib
import json
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from ..driver.game import CONTENT, DEFAULT_BINARY, EXAMPLE_RUN, Game, GameEnded, fresh_store
from ..driver.screen import TABLE_HALF, shown

GAME_SEED = 7
# A channel without the account login, so that the continue button shows at once.
NO_LOGIN_DEPLOYMENT = str(Path(__file__).resolve().parent / "no-login-deploy.json")


def stored_pair(dump):
    return dump["stored"]["localUser"], dump["stored"]["localpeifang"]


def next_command(dump, rng):
    """A drag of a random card (onto another card, a free spot or the sell zone), or a few frames."""
    cards = dump["cards"]
    if cards and rng.random() < 0.85:
        card = rng.choice(cards)
        roll = rng.random()
        if roll < 0.5:
            target = rng.choice(cards)
            to = (target["x"], target["y"] - 0.25)
        elif roll < 0.93:
            to = (rng.uniform(-TABLE_HALF[0], TABLE_HALF[0]), rng.uniform(-TABLE_HALF[1], TABLE_HALF[1]))
        else:
            to = (dump["sellZone"]["x"], dump["sellZone"]["y"])
        return ["drag %.3f %.3f %.3f %.3f\n" % (shown(card["x"]), card["y"], shown(to[0]), to[1])]
    # One frame at a time, so the reference sees every save a craft end makes.
    return ["frames 1\n"] * rng.randint(20, 120)


def reference_run(binary, folder, steps, rng):
    store = fresh_store(folder, "reference.db")
    started = time.monotonic()
    game = Game(store, GAME_SEED, load_run=EXAMPLE_RUN, binary=binary)
    dump = game.dump()
    stream = ["dump -\n"]
    texts = [stored_pair(dump)]
    for _ in range(steps):
        for command in next_command(dump, rng):
            dump = game.dump(command)
            stream.append(command + "dump -\n")
            texts.append(stored_pair(dump))
    if game.close() != 0:
        raise SystemExit("the reference run failed: " + game.stderr())
    return stream, texts, time.monotonic() - started


def read_store(path):
    with contextlib.closing(sqlite3.connect(str(path))) as db:
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        tables = db.execute("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'settings'").fetchall()
        # Killed before the game had made its table: an empty store, which the next start fills.
        values = dict(db.execute("SELECT key, value FROM settings").fetchall()) if tables else {}
    return check, values


def continue_check(binary, store, user_text):
    """The game starts on the store and, by the start screen's continue button, continues the stored
    run: every saved card is on the table."""
    game = Game(store, GAME_SEED, binary=binary, extra=["--deploy", NO_LOGIN_DEPLOYMENT])
    try:
        dump = game.dump("frames 1\nclick LoginView.GameAgainClick\n")
    except GameEnded as ended:
        return "the game did not start on the store (exit %d): %s" % (ended.code, ended.stderr[-300:])
    code = game.close()
    if code != 0:
        return "the game did not start on the store (exit %d): %s" % (code, game.stderr()[-300:])
    user = json.loads(user_text)
    saved_cards = sum(len(group) for group in user["basicEntityInfos"])
    if len(dump["cards"]) != saved_cards or dump["user"]["year"] != user["year"] or \
            dump["user"]["good3"] != user["good3"]:
        return "the game did not continue the stored run: %d of %d cards, year %s, stones %s" % (
            len(dump["cards"]), saved_cards, dump["user"]["year"], dump["user"]["good3"])
    return None


def check_left_run(binary, store, stored):
    """What is wrong with the run a kill left, as (outcome, problem), or None: each stored text is
    JSON, the game continues the run with every card, and nothing is set aside as unreadable. Until
    the first save the recipe record is absent (--load-run stores only the run)."""
    try:
        json.loads(stored[0])
        if stored[1] is not None:
            json.loads(stored[1])
    except (TypeError, ValueError) as error:
        return "invalid", "stored text is not JSON: %s" % error
    problem = continue_check(binary, store, stored[0])
    if problem:
        return "no continue", problem
    set_aside = [key for key in read_store(store)[1] if ".bad" in key]
    if set_aside:
        return "set aside", "the game set the run aside under " + ", ".join(set_aside)
    return None


def trial(binary, folder, stream, texts, duration, rng):
    """One kill; returns (outcome, problem or None)."""
    store = fresh_store(folder, "trial.db")
    game = Game(store, GAME_SEED, load_run=EXAMPLE_RUN, binary=binary)
    game.send("".join(stream))
    time.sleep(rng.uniform(0, duration))
    game.kill()
    confirmed = [json.loads(line) for line in game.complete_lines()]
    for index, dump in enumerate(confirmed):
        if stored_pair(dump) != texts[index]:
            return "nondeterministic", "dump %d differs from the reference run" % index
    last = len(confirmed) - 1

    check, values = read_store(store)
    if check != "ok":
        return "corrupt", "integrity check: " + check
    stored = (values.get("localUser"), values.get("localpeifang"))
    if stored == (None, None) and last < 0:
        return "before the first save", None
    first_allowed = max(last, 0)
    matches = [i for i in range(first_allowed, len(texts)) if texts[i] == stored]
    if not matches:
        older = [i for i in range(0, first_allowed) if texts[i] == stored]
        if older:
            return "lost", "the store holds the run of step %d, older than the confirmed step %d" % (older[-1], last)
        return "torn", "the store holds a run and recipes that no moment of the game had together"
    failed = check_left_run(binary, store, stored)
    if failed:
        return failed
    return ("the last confirmed save" if matches[0] == first_allowed else "a save after the last dump"), None


# The window trial's run: the example table with two seconds of its year left. The next year's start,
# which saves, comes some seven seconds after the game starts (the year end's feeding takes its time).
WINDOW_KILL_SECONDS = (5.5, 9.5)


def year_end_run(folder):
    run = json.loads(Path(EXAMPLE_RUN).read_text())
    run["yearTime"] = 2
    path = Path(folder) / "year-end-run.json"
    path.write_text(json.dumps(run, separators=(",", ":")))
    return path


def window_environment(display):
    environment = dict(os.environ, SDL_AUDIODRIVER="dummy")
    if display:
        environment["DISPLAY"] = display
    else:
        environment["SDL_VIDEODRIVER"] = "dummy"
    return environment


def poll_store(store):
    """What the store holds now, read as another program would while the game runs; None when it
    cannot be read this moment (not made yet, or busy)."""
    try:
        with contextlib.closing(sqlite3.connect("file:%s?mode=ro" % store, uri=True, timeout=0.2)) as db:
            return (db.execute("SELECT value FROM settings WHERE key = 'localUser'").fetchone() or [None])[0], \
                (db.execute("SELECT value FROM settings WHERE key = 'localpeifang'").fetchone() or [None])[0]
    except sqlite3.Error:
        return None


def window_trial(binary, folder, run, display, rng):
    store = fresh_store(folder, "window.db")
    game = subprocess.Popen([str(binary), "--seed", str(GAME_SEED), "--store", str(store), "--content", str(CONTENT),
                             "--load-run", str(run)], env=window_environment(display),
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    started = time.monotonic()
    kill_at = started + rng.uniform(*WINDOW_KILL_SECONDS)
    seen = []
    while time.monotonic() < kill_at:
        pair = poll_store(store)
        if pair is not None and pair[0] is not None and (not seen or seen[-1] != pair):
            seen.append(pair)
        time.sleep(0.01)
    if game.poll() is not None:
        return "ended", "the game ended by itself (exit %d): %s" % (game.returncode, game.stderr.read().decode()[-300:])
    game.kill()
    game.wait()
    game.stderr.close()

    check, values = read_store(store)
    if check != "ok":
        return "corrupt", "integrity check: " + check
    stored = (values.get("localUser"), values.get("localpeifang"))
    if not seen:
        return "before the first save", None
    if stored in seen[:-1] and stored != seen[-1]:
        return "lost", "the store holds the run seen %d reads before the last" % (len(seen) - 1 - seen.index(stored))
    if any(user == stored[0] and recipes != stored[1] for user, recipes in seen):
        return "torn", "the store holds a run with the recipe record of another moment"
    failed = check_left_run(binary, store, stored)
    if failed:
        return failed
    year = json.loads(stored[0])["year"]
    return ("the last save seen" if stored == seen[-1] else "a save after the last read") + ", year %d" % year, None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("trials", type=int, nargs="?", default=20)
    parser.add_argument("--seed", type=int, default=1, help="seed of the moves and the kill moments")
    parser.add_argument("--steps", type=int, default=30, help="moves in the played run")
    parser.add_argument("--binary", default=str(DEFAULT_BINARY))
    parser.add_argument("--window", action="store_true", help="kill a game in a window around a year end")
    parser.add_argument("--display", help="with --window: this X display instead of SDL's dummy video driver")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    outcomes = {}
    problems = []
    with tempfile.TemporaryDirectory(prefix="xianxia-kill-") as folder:
        if args.window:
            run = year_end_run(folder)
            play = lambda: window_trial(args.binary, folder, run, args.display, rng)  # noqa: E731
        else:
            stream, texts, duration = reference_run(args.binary, folder, args.steps, rng)
            saves = len({pair for pair in texts})
            print("reference run: %d commands, %d distinct stored runs, %.2f s" % (len(stream), saves, duration))
            play = lambda: trial(args.binary, folder, stream, texts, duration, rng)  # noqa: E731
        for number in range(1, args.trials + 1):
            outcome, problem = play()
            outcomes[outcome] = outcomes.get(outcome, 0) + 1
            if problem:
                problems.append("trial %d: %s: %s" % (number, outcome, problem))
                print(problems[-1], flush=True)
    print("%d trials: %s" % (args.trials, ", ".join("%s %d" % item for item in sorted(outcomes.items()))))
    print("%d passed, %d failed" % (args.trials - len(problems), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
