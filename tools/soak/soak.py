"""Random-play soak: plays valid random moves through the pointer and the buttons, as a restless player
would, for a number of years or until the run ends, with the board check after every frame
(`--check-invariants`) and the clock at its fastest (`--speed 6`). Meant for the sanitizer build.

A run fails when the game stops with a board-check failure, a sanitizer report, a crash or any other
non-zero exit, or stops answering. Every run's commands are kept for a failing one, so it replays
exactly: `xianxia --headless --seed N --new-run --speed 6 --check-invariants --deploy tools/faults/no-login-deploy.json --script FILE`."""

import argparse
import csv
import json
import os
import random
import sys
import statistics
import tempfile
import threading
import time
from collections import Counter
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from ..driver.cards import is_human
from ..driver.game import ROOT, Game, GameEnded, fresh_store, remove_store
from .player import ContentFacts, RandomPlayer

# The account channel without a login, so a run left for the start screen can be started again.
NO_LOGIN_DEPLOYMENT = str(Path(__file__).resolve().parents[1] / "faults" / "no-login-deploy.json")
# How a soak run is played, and how its kept commands play it again.
PLAY_OPTIONS = ["--speed", "6", "--check-invariants", "--new-run", "--deploy", NO_LOGIN_DEPLOYMENT]
# Simulated seconds without a human on the table, either at a year's end or with no pack to open and
# too few stones to buy one, after which the run is over.
SECONDS_WITHOUT_HUMANS = 60
# Simulated seconds in one year after which the run is taken as stalled.
SECONDS_IN_ONE_YEAR = 1800
# Presses at the start screen without getting a run into play, after which the soak gives up on it.
MOVES_AT_THE_START_SCREEN = 200
RESULT_LINE = "seed %(seed)d: %(outcome)s after %(years)d years, %(moves)d moves, %(seconds)s s (%(cpu)s s CPU) %(detail)s"
# Outcomes whose commands and standard error are kept for replay: the game's faults, and runs that
# could not get back into play from the start screen.
KEPT_OUTCOMES = ("FAILED", "stalled", "no run")
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer")


def play_run(seed, years, binary, content, facts, folder, failures, commands=None):
    """One run; returns a result row and the kinds of moves played."""
    cheapest = facts.cheapest_pack
    player = RandomPlayer(random.Random(seed), facts)
    store = fresh_store(folder, "soak-%d.db" % seed)
    started = time.monotonic()
    game = Game(store, seed, binary=binary, content=content, extra=PLAY_OPTIONS)
    stream = []
    result = {"seed": seed, "years": 0, "moves": 0, "outcome": "", "detail": "", "seconds": 0.0, "cpu": 0.0}
    simulated = 0.0
    without_humans = 0.0
    year_started = 0.0
    year = 1
    at_start = 0
    try:
        dump = game.dump()
        stream.append("dump -\n")
        while True:
            user = dump["user"]
            # The dump keeps the stored run while the start screen shows; the HUD shows only in a run.
            if user is None or ("LoginView" in dump["views"] and "GameView" not in dump["views"]):
                # Back at the start screen (the pause dialog's quit leads there): a restless player
                # presses its buttons until a run is in play again.
                at_start += 1
                if not dump.get("buttons") or at_start > MOVES_AT_THE_START_SCREEN:
                    result["outcome"] = "no run"
                    break
                command, _ = player.click_towards_a_run(dump)
                stream.append(command + "dump -\n")
                dump = game.dump(command)
                result["moves"] += 1
                continue
            at_start = 0
            if user["year"] < year:
                result["outcome"] = "ended"
                result["detail"] = "the run ended in year %d and a new one began" % year
                break
            if user["year"] > year:
                year, year_started = user["year"], simulated
            result["years"] = year - 1
            if year > years:
                result["outcome"] = "survived"
                break
            has_humans = any(is_human(card) for card in dump["cards"])
            # The fallen can still be brought back while the revival dialog or its video is up.
            can_revive = bool(dump["killHuman"]) and ("HumanEndView" in dump["views"] or "AdOverlayView" in dump["views"])
            # Once the run's end is shown, the player goes on to the start screen and a new run.
            run_over = "GameEndView" in dump["views"]
            can_hope = has_humans or can_revive or run_over or (user["yearTime"] > 0 and (user["bagInfos"] or user["good3"] >= cheapest))
            without_humans = 0.0 if can_hope else without_humans
            if without_humans >= SECONDS_WITHOUT_HUMANS:
                result["outcome"] = "ended"
                result["detail"] = "no human left in year %d" % year
                break
            if simulated - year_started >= SECONDS_IN_ONE_YEAR:
                result["outcome"] = "stalled"
                result["detail"] = "year %d lasted %d s (time scale %s, %s s left, buttons %s)" % (
                    year, simulated - year_started, dump["timeScale"], user["yearTime"], dump.get("buttons"))
                break
            command, seconds = player.next_move(dump)
            stream.append(command + "dump -\n")
            dump = game.dump(command)
            result["moves"] += 1
            simulated += seconds
            if not can_hope:
                without_humans += seconds
        result["cpu"] = used_cpu(game)
        code = game.close()
        if code != 0:
            raise GameEnded(code, game.stderr())
    except (GameEnded, TimeoutError, ValueError) as error:
        result["cpu"] = used_cpu(game)
        game.kill()
        result["outcome"] = "FAILED"
        result["detail"] = str(error)[-600:]
    marks = [mark for mark in SANITIZER_MARKS if mark in game.stderr()]
    if marks and result["outcome"] != "FAILED":
        result["outcome"] = "FAILED"
        result["detail"] = "sanitizer: " + ", ".join(marks)
    if commands:
        keep_commands(commands, seed, stream)
    if result["outcome"] in KEPT_OUTCOMES:
        keep_commands(failures, seed, stream)
        (failures / ("seed-%d.stderr.txt" % seed)).write_text(game.stderr())
    result["seconds"] = round(time.monotonic() - started, 1)
    remove_store(store)
    print(RESULT_LINE % result, flush=True)
    return result, player.kinds


def keep_commands(folder, seed, stream):
    """Writes a run's commands where they replay as a script: `folder`/seed-N.txt."""
    folder.mkdir(parents=True, exist_ok=True)
    (folder / ("seed-%d.txt" % seed)).write_text("".join(stream))


def used_cpu(game):
    """The game's processor seconds so far, or 0 once it has gone."""
    try:
        return round(game.cpu_seconds(), 1)
    except (OSError, IndexError, ValueError):
        return 0.0


class ResultsFile:
    """The results as CSV, a row written as each run ends, so a long series cut short keeps what it played."""

    FIELDS = ("seed", "years", "moves", "outcome", "detail", "seconds", "cpu")

    def __init__(self, path):
        self._out = open(path, "w", newline="") if path else None
        self._lock = threading.Lock()
        if self._out:
            self._writer = csv.DictWriter(self._out, fieldnames=self.FIELDS)
            self._writer.writeheader()
            self._out.flush()

    def write(self, result):
        if self._out:
            with self._lock:
                self._writer.writerow(result)
                self._out.flush()

    def close(self):
        if self._out:
            self._out.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--years", type=int, default=50)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=1, help="games played at once")
    parser.add_argument("--binary", default=str(ROOT / "build" / "sanitize" / "xianxia"))
    parser.add_argument("--content", default=str(ROOT / "content"))
    parser.add_argument("--failures", default=str(ROOT / "build" / "soak-failures"),
                        help="where a failing or stalled run's commands and standard error are kept")
    parser.add_argument("--results", help="also write the results to this CSV file")
    parser.add_argument("--commands", help="keep every run's commands in this folder, as seed-N.txt (tools.soak.replay)")
    args = parser.parse_args()

    # SDL's video and audio drivers keep memory to the end that a leak check cannot tell from ours.
    os.environ.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    os.environ.setdefault("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1")
    seeds = range(args.first_seed, args.first_seed + args.runs)
    facts = ContentFacts(args.content)
    results_file = ResultsFile(args.results)

    def play(seed):
        result, kinds = play_run(seed, args.years, args.binary, args.content, facts, folder, Path(args.failures),
                                 Path(args.commands) if args.commands else None)
        results_file.write(result)
        return result, kinds

    with tempfile.TemporaryDirectory(prefix="xianxia-soak-") as folder, ThreadPoolExecutor(args.jobs) as pool:
        played = list(pool.map(play, seeds))
    results_file.close()
    results = [result for result, _ in played]
    kinds = sum((kinds for _, kinds in played), Counter())
    failed = sum(result["outcome"] == "FAILED" for result in results)
    outcomes = Counter(result["outcome"] for result in results)
    print("%d runs: %s" % (len(results), json.dumps(outcomes)))
    print("years played: median %s, longest %d, %d in all" % (
        statistics.median(result["years"] for result in results), max(result["years"] for result in results),
        sum(result["years"] for result in results)))
    print("processor time: %.0f s in all, %.1f s a run" % (
        sum(result["cpu"] for result in results), statistics.mean(result["cpu"] for result in results)))
    print("%d moves of %d kinds: %s" % (sum(kinds.values()), len(kinds), ", ".join(
        "%s %d" % (kind, count) for kind, count in kinds.most_common())))
    print("%d passed, %d failed" % (len(results) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
