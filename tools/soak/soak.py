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
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "driver"))
from game import ROOT, Game, GameEnded, fresh_store, remove_store  # noqa: E402

# The account channel without a login, so a run left for the start screen can be started again.
NO_LOGIN_DEPLOYMENT = str(Path(__file__).resolve().parents[1] / "faults" / "no-login-deploy.json")
TABLE_HALF = (5.8, 2.9)
HUMAN_TYPE = "101"
# Simulated seconds without a human on the table, either at a year's end or with no pack to open and
# too few stones to buy one, after which the run is over.
SECONDS_WITHOUT_HUMANS = 60
# Simulated seconds in one year after which the run is taken as stalled.
SECONDS_IN_ONE_YEAR = 1800
# Presses at the start screen without getting a run into play, after which the soak gives up on it.
MOVES_AT_THE_START_SCREEN = 200
# How much likelier than others the start-screen buttons that lead back into a run are pressed:
# accepting an agreement, logging in and continuing most, starting and the agreement toggle (pressed
# twice it is off again) a little.
TOWARDS_A_RUN = {"OkClick": 10, "Authorise": 10, "TapLogin": 10, "GameAgainClick": 10, "GameStart": 3, "isTongyi": 3}
RESULT_LINE = "seed %(seed)d: %(outcome)s after %(years)d years, %(moves)d moves, %(seconds)s s %(detail)s"
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer")


def read_sheet(content, name):
    with open(Path(content) / "tables" / (name + ".csv"), encoding="utf-8-sig") as sheet:
        return list(csv.DictReader(sheet))


def human_ids(content):
    return {int(row["ID"]) for row in read_sheet(content, "Item") if row["type"] == HUMAN_TYPE}


def cheapest_pack(content):
    return min(int(row["price"]) for row in read_sheet(content, "BagPrice"))


class RandomPlayer:
    """Chooses the next move from what the dump shows; every move is one a player could make. It never
    sells a human, so that runs last long enough to soak."""

    def __init__(self, rng, humans):
        self.rng = rng
        self.humans = humans

    def next_move(self, dump):
        cards = dump["cards"]
        packs = dump["user"]["bagInfos"] if dump["user"] else []
        buttons = dump.get("buttons", [])
        moves = [(3, self.wait)]
        if cards:
            moves += [(5, self.drag_onto_card), (1, self.drag_to_spot)]
        if any(card["id"] not in self.humans for card in cards):
            moves.append((0.7, self.sell))
        if packs:
            moves.append((3, self.open_pack))
        if buttons:
            moves.append((2.5, self.click))
        total = sum(weight for weight, _ in moves)
        roll = self.rng.uniform(0, total)
        for weight, move in moves:
            roll -= weight
            if roll <= 0:
                return move(dump)
        return self.wait(dump)

    def wait(self, dump):
        seconds = self.rng.choice([0.5, 1, 2, 5, 10, 20])
        return "wait %s\n" % seconds, seconds

    def drag_onto_card(self, dump):
        card, target = self.rng.choice(dump["cards"]), self.rng.choice(dump["cards"])
        return self.drag(card, (target["x"], target["y"] - 0.25))

    def drag_to_spot(self, dump):
        return self.drag(self.rng.choice(dump["cards"]),
                         (self.rng.uniform(-TABLE_HALF[0], TABLE_HALF[0]), self.rng.uniform(-TABLE_HALF[1], TABLE_HALF[1])))

    def sell(self, dump):
        zone = dump["sellZone"]
        wares = [card for card in dump["cards"] if card["id"] not in self.humans]
        return self.drag(self.rng.choice(wares), (zone["x"], zone["y"]))

    def open_pack(self, dump):
        pack = self.rng.choice(dump["user"]["bagInfos"])
        return "tap %.3f %.3f\n" % (pack["x"], pack["y"]), 0

    def click(self, dump):
        return "click %s\n" % self.rng.choice(dump["buttons"]), 0

    def click_towards_a_run(self, dump):
        """At the start screen: any button, but mostly those that accept, log in and start or continue,
        then the wait a player gives the loading bar."""
        buttons = dump["buttons"]
        weights = [TOWARDS_A_RUN.get(name.split(".")[-1], 1) for name in buttons]
        return "click %s\nwait 2\n" % self.rng.choices(buttons, weights)[0], 0

    @staticmethod
    def drag(card, to):
        return "drag %.3f %.3f %.3f %.3f\n" % (card["x"], card["y"], to[0], to[1]), 0


def play_run(seed, years, binary, content, folder, failures):
    """One run; returns a result row."""
    humans = human_ids(content)
    cheapest = cheapest_pack(content)
    rng = random.Random(seed)
    player = RandomPlayer(rng, humans)
    store = fresh_store(folder, "soak-%d.db" % seed)
    started = time.monotonic()
    game = Game(store, seed, binary=binary, extra=["--speed", "6", "--check-invariants", "--new-run", "--deploy", NO_LOGIN_DEPLOYMENT])
    stream = []
    result = {"seed": seed, "years": 0, "moves": 0, "outcome": "", "detail": ""}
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
            if user is None:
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
            has_humans = any(card["id"] in humans for card in dump["cards"])
            can_hope = has_humans or (user["yearTime"] > 0 and (user["bagInfos"] or user["good3"] >= cheapest))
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
        code = game.close()
        if code != 0:
            raise GameEnded(code, game.stderr())
    except (GameEnded, TimeoutError, ValueError) as error:
        game.kill()
        result["outcome"] = "FAILED"
        result["detail"] = str(error)[-600:]
    marks = [mark for mark in SANITIZER_MARKS if mark in game.stderr()]
    if marks and result["outcome"] != "FAILED":
        result["outcome"] = "FAILED"
        result["detail"] = "sanitizer: " + ", ".join(marks)
    if result["outcome"] in ("FAILED", "stalled"):
        failures.mkdir(parents=True, exist_ok=True)
        (failures / ("seed-%d.txt" % seed)).write_text("".join(stream))
        (failures / ("seed-%d.stderr.txt" % seed)).write_text(game.stderr())
    result["seconds"] = round(time.monotonic() - started, 1)
    remove_store(store)
    print(RESULT_LINE % result, flush=True)
    return result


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
    args = parser.parse_args()

    # SDL's video and audio drivers keep memory to the end that a leak check cannot tell from ours.
    os.environ.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    os.environ.setdefault("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1")
    seeds = range(args.first_seed, args.first_seed + args.runs)
    with tempfile.TemporaryDirectory(prefix="xianxia-soak-") as folder, ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda seed: play_run(seed, args.years, args.binary, args.content, folder,
                                                      Path(args.failures)), seeds))
    failed = sum(result["outcome"] == "FAILED" for result in results)
    if args.results:
        with open(args.results, "w", newline="") as out:
            writer = csv.DictWriter(out, fieldnames=list(results[0]))
            writer.writeheader()
            writer.writerows(results)
    outcomes = {}
    for result in results:
        outcomes[result["outcome"]] = outcomes.get(result["outcome"], 0) + 1
    print("%d runs: %s" % (len(results), json.dumps(outcomes)))
    print("%d passed, %d failed" % (len(results) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
