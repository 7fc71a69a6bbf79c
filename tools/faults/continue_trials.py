"""Continue-anywhere trials: plays random games through the driver (the soak's random player), and at
random moments (a year end, a pack being dealt, a craft under way, a fight, a reward video, the
card-limit, revival and summary dialogs, or nothing special) makes the game save as a phone would (the
app sent to the background, the game quit, or stopped by SIGTERM), kills it, continues the stored run
in a new process from the start screen and compares what the player had with what the continued run
has. Every difference outside the rebuild's known, harmless ones (HARMLESS) fails the trial.

Each trial is one game continued again and again: after a moment has been checked, the continued game
plays on until the next moment."""

import argparse
import contextlib
import json
import random
import signal
import sqlite3
import sys
import tempfile
import time
from collections import Counter
from pathlib import Path

from ..driver.cards import ENEMY, FOOD
from ..driver.game import CONTENT, DEFAULT_BINARY, Game, GameEnded, fresh_store
from ..soak.player import ContentFacts, RandomPlayer, read_sheet

NO_LOGIN_DEPLOYMENT = str(Path(__file__).resolve().parent / "no-login-deploy.json")
PLAY_OPTIONS = ["--speed", "6", "--check-invariants", "--deploy", NO_LOGIN_DEPLOYMENT]
DIALOGS = ("CardEndView", "HumanEndView", "GameEndView")
# Views that leave the HUD's buttons uncovered.
UNDER_THE_HUD = {"GameView", "CommonTip", "TipsView"}
# How the game is made to save before it is killed, as a phone's system or its player would.
LEAVINGS = ("background", "quit", "sigterm")
# The likelihood of leaving the game after a move, at a moment worth checking and at any other.
LEAVE_AT_A_MOMENT, LEAVE_ANYWHERE = 0.12, 0.01
# The most frames the loading bar and a year banner take.
LOADING_FRAMES = 300
# What the loading bar over the rebuilt table hides: the dialogs (and the claim button, see claim_problem).
SEEN_ONCE_LOADED = ("dialog", "time stopped under a dialog")
# While a pack deals, each card it deals may join a like card: the stacks, their health and uses are
# then not compared.
JOINED_BY_DEALT_CARDS = ("stacks", "health and attack", "producer uses")
# A year end stops every craft, and the new year starts each one over.
STOPPED_AT_A_YEAR_END = ("crafts",)
# What a year end that began since the save (its last second ran out in the frames before the rebuilt
# table's dump) changes at once: it has begun, and it forgets the dead of the year before.
BEGUN_BY_A_YEAR_END = ("year end", "dead awaiting revival")
# Frames of the game clock between the save and the dump of the rebuilt table.
SLACK_FRAMES = 3

# What a continued run may show otherwise than the run left, because the table is rebuilt, and is not
# compared at all (the exceptions above are compared but for the moment they name):
# - positions: cards and packs are put down again from their saved places and re-spread;
# - a card's drawing order, layer and tag, the stack numbering and the cards' creation order;
# - the fighters' states and targets: a fight is taken up again by the enemy's next step;
# - the idle badge: a human's ten idle seconds start over;
# - the toast and the year banner, which are shown again or gone;
# - the video being watched: a video stops when the app is left, and its reward is lost with it
#   unless it was given; what it would have given (the dialog) is still there to choose again;
# - the pause dialog and the recipe book, which a rebuilt table opens closed (time runs again, from
#   the year time left);
# - the pace of play, kept in the store for the next session.
HARMLESS = ("positions", "drawing order", "fight states", "idle badge", "toast and banner", "video",
            "pause and book", "pace")


def counted(items):
    return sorted(Counter(items).items())


def dealing(dump):
    return any(pack["isClick"] for pack in dump["packs"])


def claim_problem(dump):
    """What is wrong with the claim button of the continued run, once the loading bar has gone: it shows
    exactly while the task shown is done (unless a view covers the HUD)."""
    user = dump["user"]
    done = user["nowTaskid"] in user["overTaskid"]
    if set(dump["views"]) - UNDER_THE_HUD or ("GameView.getBtn" in dump["buttons"]) == done:
        return None
    return "the claim button %s though task %d is %s" % ("shows" if not done else "is missing", user["nowTaskid"],
                                                          "done" if done else "not done")


def held(dump, bag_items, rebuilt=None):
    """What the player has in a run, as the aspects compared; None without a run in play. The cards an
    opened pack is still to deal count among the cards, and so do those it dealt since the table's
    first `rebuilt` cards were rebuilt. Food eaten up at a year end (no food value left) is on its way
    to the human who ate it and goes when it arrives: it counts as gone."""
    user = dump["user"]
    if user is None or "GameView" not in dump["views"]:
        return None
    every = dump["cards"]
    cards = every[:rebuilt]
    kept = len(cards)
    to_deal = [bag_items[row] for pack in dump["packs"] if pack["isClick"] for row in pack["rows"][pack["dealt"]:]]
    to_deal += [card["id"] for card in dump["cards"][len(cards):]]
    if dump["isYearChange"]:
        cards = [card for card in cards if card["type"] != FOOD or card["attack"] > 0]
    views = set(dump["views"])
    crafts = []
    for stack in dump["stacks"]:
        ids = [every[index]["id"] for index in stack["cards"]]
        # A craft at its last tick may stand a tick below 0; one of a card dealt since the rebuild is new.
        if stack["allneedtime"] > 0 and max(stack["cards"]) < kept:
            crafts.append((tuple(ids), stack["state"], stack["row"], round(stack["allneedtime"], 1),
                           round(max(stack["leavetime"], 0), 1)))
    return {
        "cards by kind": counted([card["id"] for card in cards] + to_deal),
        "stacks": counted(tuple(every[index]["id"] for index in stack["cards"]) for stack in dump["stacks"]),
        "health and attack": counted((card["id"], card["hp"], card["maxHp"], card["attack"], card["maxAttack"])
                                     for card in cards),
        "producer uses": counted((info["ID"], info["overTime"]) for group in user["basicEntityInfos"]
                                 for info in group if info["overTime"] > 0),
        "dead awaiting revival": counted((dead["id"], dead["cause"]) for dead in dump["killHuman"]),
        "spirit stones": user["good3"],
        "year": user["year"],
        "year time": user["yearTime"],
        "year length": user["nowYearAllTime"],
        "known recipes": sorted(user["peifang"]),
        "task": (user["nowTaskid"], sorted(user["overTaskid"]), user["getTaskid"]),
        "task shown": dump["texts"].get("GameView.yindaoInfo"),
        "packs bought": sorted(user["bagtimes"].items()),
        "packs": counted((pack["kind"], tuple(pack["rows"])) for pack in dump["packs"] if not pack["isClick"]),
        "crafts": counted(crafts),
        "dialog": sorted(views & set(DIALOGS)),
        # A dialog that must decide holds the year still; a year ending beneath it would decide for it.
        "time stopped under a dialog": bool(views & set(DIALOGS)) and dump["timeScale"] == 0,
        "year end": dump["isYearChange"],
        "fighting": any(card["type"] == ENEMY for card in cards),
        "card limit passed": dump["isMax"],
        "first pack": user["isfirst"],
        "highest human": user["MaxhumanID"],
    }


def moment(dump):
    """What is under way, for choosing when to leave and for the tally."""
    views = set(dump["views"])
    if (dump.get("ads") or {}).get("video") in ("playing", "rewarded"):
        return "video"
    for view, name in (("GameEndView", "summary"), ("HumanEndView", "revival dialog"), ("CardEndView", "card-limit dialog")):
        if view in views:
            return name
    if dump["isYearChange"]:
        return "year end"
    if any(pack["isClick"] for pack in dump["packs"]):
        return "pack dealt"
    if any(card["state"] == "attack" or card["type"] == ENEMY for card in dump["cards"]):
        return "fight"
    if any(stack["allneedtime"] > 0 for stack in dump["stacks"]):
        return "craft"
    return "play"


def store_marks(store):
    with contextlib.closing(sqlite3.connect(str(store))) as db:
        return dict(db.execute("SELECT key, value FROM settings WHERE key LIKE 'localUser%'").fetchall())


def leave(game, how):
    """Makes the game save as `how` says, then kills it; returns the dump of what was saved."""
    if how == "background":
        saved = game.dump("app background\n")
        game.kill()
        return saved
    if how == "quit":
        code = game.close()
    else:
        game.process.send_signal(signal.SIGTERM)
        code = game.process.wait(timeout=120)
    if code not in (0, 128 + signal.SIGTERM):
        raise GameEnded(code, game.stderr())
    return None


def continued(binary, store, seed):
    """A new process on the store, continuing from the start screen; (game, dump) or (None, dump)
    when no run is offered to continue."""
    game = Game(store, seed, binary=binary, extra=PLAY_OPTIONS)
    dump = game.dump("frames 1\n")
    if "LoginView.GameAgainClick" not in dump["buttons"]:
        return game, (dump, dump), False
    # The table is rebuilt at the press; the loading bar over it takes 1.2 s of the real clock, and a
    # year end continued shows its banner again before it goes on.
    rebuilt = loaded = game.dump("click LoginView.GameAgainClick\n")
    for _ in range(LOADING_FRAMES // 5):
        if not set(loaded["views"]) & {"LoginView", "TipsView"}:
            break
        loaded = game.dump("frames 5\n")
    return game, (rebuilt, loaded), True


def pace(dump):
    return int((dump["texts"].get("GameView.speedText") or "1").rstrip("×"))


def differences(before, was_dealing, rebuilt_dump, loaded_dump, bag_items):
    """What the continued run has otherwise than the run left: compared at the frame of the rebuild,
    but for the game clock's few frames since the save (SLACK_FRAMES) and what the loading bar hides,
    which is compared once it has gone."""
    slack = SLACK_FRAMES * 0.1 * pace(rebuilt_dump)
    count = sum(len(group) for group in json.loads(rebuilt_dump["stored"]["localUser"])["basicEntityInfos"])
    rebuilt, loaded = held(rebuilt_dump, bag_items, count), held(loaded_dump, bag_items)
    if rebuilt is None or loaded is None:
        return ["continuing shows no run (views %s)" % loaded_dump["views"]]
    found = []
    for aspect, had in before.items():
        # A year whose last seconds ran out since the save has begun its year end, which stops every craft.
        year_ran_out = before["year time"] <= slack + 1
        if (was_dealing and aspect in JOINED_BY_DEALT_CARDS) or \
                ((before["year end"] or year_ran_out) and aspect in STOPPED_AT_A_YEAR_END) or \
                (year_ran_out and not before["year end"] and aspect in BEGUN_BY_A_YEAR_END):
            continue
        has = (loaded if aspect in SEEN_ONCE_LOADED else rebuilt)[aspect]
        # The year end or the fight under way may go on to a decision during the loading bar.
        if aspect in ("dialog", "time stopped under a dialog") and not before["dialog"] and (before["year end"] or before["fighting"]):
            continue
        if aspect == "year time":
            alike = 0 <= had - has <= slack + 1
        elif aspect == "crafts":
            alike = len(had) == len(has) and all(
                a[0][:-1] == b[0][:-1] and a[1] == b[1] and 0 <= a[0][-1] - b[0][-1] <= slack
                for a, b in zip(had, has))
        else:
            alike = had == has
        if not alike:
            found.append("%s: %s, continued %s" % (aspect, had, has))
    problem = claim_problem(loaded_dump)
    return found + ([problem] if problem else [])


def trial(binary, folder, seed, moves, facts, bag_items, tally):
    """One game of `moves` moves, left and continued at random moments; returns its problems."""
    rng = random.Random(seed)
    player = RandomPlayer(rng, facts)
    store = fresh_store(folder, "continue-%d.db" % seed)
    game = Game(store, seed, binary=binary, extra=PLAY_OPTIONS + ["--new-run"])
    problems = []
    try:
        dump = game.dump()
        for move in range(moves):
            now = held(dump, bag_items)
            if now is None:
                break
            kind = moment(dump)
            if rng.random() < (LEAVE_AT_A_MOMENT if kind != "play" else LEAVE_ANYWHERE):
                how = rng.choice(LEAVINGS)
                # Time stands still in the background, so the dump then is what was saved.
                saved = leave(game, how)
                left = saved if saved is not None else dump
                before = held(left, bag_items)
                marks = store_marks(store)
                game, (rebuilt, dump), offered = continued(binary, store, seed * 1000 + move)
                where = "seed %d move %d (%s, %s)" % (seed, move, kind, how)
                if "localUser" not in marks:
                    tally["before the first save"] += 1
                    break
                tally[kind] += 1
                ended = str(marks.get("localUser.ended")) == "1"
                if ended or not offered:
                    if ended == offered:
                        problems.append("%s: the ended mark is %s but continuing is %s" % (
                            where, marks.get("localUser.ended"), "offered" if offered else "not offered"))
                    elif kind != "summary":
                        problems.append("%s: the run ended though no summary was shown" % where)
                    break
                found = differences(before, dealing(left), rebuilt, dump, bag_items)
                problems += ["%s: %s" % (where, difference) for difference in found]
                if found:
                    break
                continue
            command, _ = player.next_move(dump)
            dump = game.dump(command)
    except (GameEnded, TimeoutError, ValueError) as error:
        problems.append("seed %d: the game failed: %s" % (seed, str(error)[-600:]))
    finally:
        game.kill()
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("trials", type=int, nargs="?", default=10)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--moves", type=int, default=400, help="moves in each trial's game")
    parser.add_argument("--binary", default=str(DEFAULT_BINARY))
    args = parser.parse_args()

    facts = ContentFacts(CONTENT)
    bag_items = {int(row["ID"]): int(row["itemID"]) for row in read_sheet(CONTENT, "Bag")}
    tally = Counter()
    problems = []
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="xianxia-continue-") as folder:
        for seed in range(args.first_seed, args.first_seed + args.trials):
            found = trial(args.binary, folder, seed, args.moves, facts, bag_items, tally)
            for problem in found:
                print(problem, flush=True)
            problems += found
    print("%d trials, %d moments continued in %.0f s: %s" % (
        args.trials, sum(tally.values()), time.monotonic() - started,
        ", ".join("%s %d" % item for item in sorted(tally.items()))))
    print("%d problems (not compared: %s)" % (len(problems), ", ".join(HARMLESS)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
