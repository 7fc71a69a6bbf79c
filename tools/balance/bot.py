"""Balance bot: plays the real game through the interactive driver as a player would, with a few
strategies, over many seeds, and records per run the years survived, the highest realm and, per year,
spirit stones, cards and humans. Writes runs.csv and years.csv; plots.py turns them into the plots and
the summary in docs/balance/.

    python3 tools/balance/bot.py --seeds 20 --out build/balance

Every move is one a player makes: drags of cards onto cards (a human under a producer, ingredients
under a tool, a pill on a human), drags onto the sell zone, taps on packs, and the HUD's buttons
(buying packs, claiming tasks). The bot reads only the state dump, never the game's internals."""

import argparse
import csv
import re
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "driver"))
from game import CONTENT, ROOT, Game, GameEnded, fresh_store  # noqa: E402

HUMAN, PRODUCER, SELF_PRODUCING, FOOD, TOOL, ENEMY = "101", "10", "11", "301", "201", "601"
CHILD = 10100
# The longest a run may take, in simulated seconds: beyond every strategy's reach.
MAX_SECONDS = 60 * 60 * 6


def read_sheet(content, name):
    with open(Path(content) / "tables" / (name + ".csv"), encoding="utf-8-sig") as sheet:
        return list(csv.DictReader(sheet))


def ids(text):
    return [int(part) for part in text.split("|") if part and part != "0"]


class Content:
    """What the bot knows of the tables: what each card is, and every recipe as the cards of its stack
    from top to bottom."""

    def __init__(self, content):
        self.items = {int(row["ID"]): row for row in read_sheet(content, "Item")}
        self.packs = [(int(row["ID"]), int(row["price"]), int(row["type"])) for row in read_sheet(content, "BagPrice")]
        self.producers = {int(row["ID"]) for row in read_sheet(content, "Output")}
        self.recipes = []
        for row in read_sheet(content, "Compose1"):
            self.recipes.append({"id": int(row["ID"]), "product": int(row["compose_getID"]),
                                 "cards": ids(row["compose_data"]), "humans": int(row["compose_human"])})
        for row in read_sheet(content, "Compose2"):
            self.recipes.append({"id": int(row["ID"]), "product": int(row["specialway_getID"]),
                                 "cards": [int(row["needspecial"])] + ids(row["needIDS"]),
                                 "humans": int(row["needhuman"])})
        self.by_product = {}
        for recipe in self.recipes:
            self.by_product.setdefault(recipe["product"], []).append(recipe)

    def type_of(self, item):
        return self.items[item]["type"] if item in self.items else ""

    def value(self, item):
        return int(self.items[item]["value1"]) if item in self.items else 0

    def is_human(self, item):
        return self.type_of(item) == HUMAN

    def is_worker(self, item):
        return self.is_human(item) and item != CHILD


def realm_of(human_id):
    """0 for no human made yet, 1 for a plain 凡人 … 11 for 飞升真仙."""
    return max(0, human_id - 10100)


class Table:
    """One dump, read the way the bot needs it."""

    def __init__(self, dump, content, avoid=frozenset()):
        self.dump = dump
        self.content = content
        self.cards = dump["cards"]
        self.stacks = dump["stacks"]
        self.user = dump["user"]
        counts = re.findall(r"(\d+)/(\d+)", dump["texts"].get("GameView.goodNum2") or "")
        self.card_count, self.limit = (int(counts[0][0]), int(counts[0][1])) if counts else (len(self.cards), 20)
        # What a press can take alone: a lone card, or the lowest card of an idle stack (cards of a kind
        # gather in stacks of their own). Cards under the HUD at the table's lower edge cannot be taken.
        self.lone = [card for card in self.cards if card["stack"] == -1 and card["state"] == "normal"]
        for stack in self.idle_stacks():
            lowest = self.cards[stack["cards"][-1]]
            if lowest["state"] == "normal":
                self.lone.append(lowest)
        self.lone = [card for card in self.lone if (round(card["x"], 1), round(card["y"], 1)) not in avoid]

    def idle_stacks(self):
        return [stack for stack in self.stacks if stack["state"] == "normal"]

    def lone_of(self, item):
        return [card for card in self.lone if card["id"] == item]

    def lone_workers(self):
        workers = [card for card in self.lone if self.content.is_worker(card["id"])]
        # Lowest realm first: the strong stay free for fights and breakthroughs.
        return sorted(workers, key=lambda card: card["id"])

    def humans(self):
        return [card for card in self.cards if self.content.is_human(card["id"])]

    def food(self):
        return sum(self.content.value(card["id"]) for card in self.cards if self.content.type_of(card["id"]) == FOOD)


class Strategy:
    """A way to play: which recipes to chase, which producers to staff, which packs to buy, what to sell."""

    name = "base"
    # Products in the order they are worth making; a recipe of each is tried while its cards are free.
    wanted = []
    # Producers to staff, best first; the others follow.
    producers = [1002, 1001]
    packs = [101]
    keep_per_kind = 99
    # Below this many humans the 凡尘礼包 comes before every other pack.
    sect_size = 4
    # Whether a craft may take a worker away from a producer.
    borrow_workers = False
    # Producers staffed at most, so that some workers stay free for crafts.
    staffed_at_most = 99

    def __init__(self, content):
        self.content = content

    def buy(self, table):
        """The pack to buy now, or None. Humans first while the sect is small: only the 凡尘礼包 brings them."""
        stones = table.user["good3"]
        room = table.limit - table.card_count - 3 * len(table.dump["packs"])
        wanted = ([101] if len(table.humans()) < self.sect_size else []) + self.packs
        for kind in wanted:
            price = next(price for pack, price, _ in self.content.packs if pack == kind)
            if stones >= price and room >= 1:
                return kind
        return None

    def surplus(self, table):
        """A card to sell now although the table is under its limit, or None."""
        counts = {}
        for card in table.lone:
            counts[card["id"]] = counts.get(card["id"], 0) + 1
        for card in table.lone:
            kind = self.content.type_of(card["id"])
            if kind in (HUMAN, PRODUCER, SELF_PRODUCING, TOOL, ENEMY) or card["id"] in self.needed():
                continue
            if kind == FOOD:
                continue
            if counts[card["id"]] > self.keep_per_kind:
                return card
        return None

    def needed(self):
        needed = set()
        for product in self.wanted:
            for recipe in self.content.by_product.get(product, []):
                needed.update(recipe["cards"])
        return needed


class FoodFirst(Strategy):
    """Keeps the sect fed: staffs the spirit fields, builds more of them, cooks rice once rations grow."""

    name = "food-first"
    wanted = [30105, 1002, 20102, 207]
    producers = [1002, 1001, 1003]
    packs = [101, 102, 103]
    keep_per_kind = 4


class RealmLadder(Strategy):
    """Climbs the realms: furnace, breakthrough pills, breakthroughs, while the fields feed the sect."""

    name = "realm-ladder"
    wanted = [10111, 10110, 10109, 10108, 10107, 10106, 10105, 10104, 10103, 10102,
              30320, 30319, 30318, 30317, 30316, 30315, 30314, 30313, 30312, 30311,
              20106, 20101, 30105, 1002, 20102, 207]
    producers = [1002, 1001, 1008, 1003]
    packs = [101, 103, 102, 104]
    keep_per_kind = 4
    borrow_workers = True
    staffed_at_most = 3


class SellSurplus(Strategy):
    """Trades: works every producer, sells whatever is not food, a worker or a tool, buys packs."""

    name = "sell-surplus"
    wanted = [30105, 1002, 207]
    producers = [1002, 1001, 1003, 1008]
    packs = [101, 102, 103, 104, 105]
    keep_per_kind = 1


STRATEGIES = {strategy.name: strategy for strategy in (FoodFirst, RealmLadder, SellSurplus)}


class Bot:
    def __init__(self, strategy, content, sell_zone):
        self.strategy = strategy
        self.content = content
        self.zone = sell_zone

    @staticmethod
    def drag(card, onto):
        return "drag %.3f %.3f %.3f %.3f\n" % (card["x"], card["y"], onto["x"], onto["y"])

    def sell(self, card):
        return "drag %.3f %.3f %.3f %.3f\n" % (card["x"], card["y"], self.zone["x"], self.zone["y"])

    def cheapest_to_sell(self, table):
        wares = [card for card in table.lone if not self.content.is_human(card["id"])
                 and self.content.type_of(card["id"]) not in (SELF_PRODUCING, ENEMY)]
        if not wares:
            wares = [card for card in table.cards if card["stack"] == -1 and not self.content.is_human(card["id"])]
        # Food last: it is what keeps the sect alive at the year's end.
        return min(wares, key=lambda card: (self.content.type_of(card["id"]) == FOOD,
                                             card["id"] in self.strategy.needed(), self.content.value(card["id"])),
                   default=None)

    def craft(self, table):
        """The next card towards a wanted recipe: an ingredient under a stack that holds the others, or a
        worker under a stack whose lowest cards are the whole recipe. Cards of a kind gather in stacks of
        their own, and a recipe reads only the lowest cards, so a pile of four 木材 with a worker beneath
        makes 木炭."""
        workers = self.free_workers(table)
        for product in self.strategy.wanted:
            for recipe in self.content.by_product.get(product, []):
                move = self.towards(recipe, table, workers)
                if move:
                    return move
        return None

    def free_workers(self, table):
        workers = table.lone_workers()
        if not workers and self.strategy.borrow_workers:
            # A worker can leave a producer for a craft: pressing him takes him out of the stack.
            for stack in table.stacks:
                if stack["state"] == "output":
                    lowest = table.cards[stack["cards"][-1]]
                    if self.content.is_worker(lowest["id"]):
                        workers.append(lowest)
        return workers

    def bases(self, recipe, table):
        """Stacks (or lone cards) a recipe can be built on: a tool recipe on its tool, others on cards of
        its own ingredients only. Each as (top card, item IDs top first without the workers, workers)."""
        tool = recipe["cards"][0] if self.content.type_of(recipe["cards"][0]) == TOOL else None
        kinds = set(recipe["cards"])
        found = []
        for stack in table.idle_stacks():
            cards = [table.cards[index] for index in stack["cards"]]
            held = [card["id"] for card in cards if not self.content.is_worker(card["id"]) or card["id"] in kinds]
            if held and (tool is None or held[0] == tool) and set(held) <= kinds:
                found.append((cards[0], held, len(cards) - len(held)))
        for card in table.lone:
            if card["stack"] == -1 and card["id"] in kinds and (tool is None or card["id"] == tool) \
                    and not self.content.is_worker(card["id"]):
                found.append((card, [card["id"]], 0))
        return found

    def towards(self, recipe, table, workers):
        needed = list(recipe["cards"])
        for top, held, present in self.bases(recipe, table):
            missing = list(needed)
            for item in held:
                if item in missing:
                    missing.remove(item)
            if missing:
                for item in missing:
                    if self.content.is_worker(item):
                        free = [worker for worker in workers if worker["id"] == item]
                    else:
                        free = [card for card in table.lone_of(item) if card is not top and
                                (card["stack"] == -1 or card["stack"] != top["stack"])]
                    if free:
                        return self.drag(free[0], top)
                continue
            # Every ingredient is there; the lowest must be exactly them, extras of a kind stand on top.
            has_tool = self.content.type_of(needed[0]) == TOOL
            body = held[1:] if has_tool else held
            ingredients = needed[1:] if has_tool else needed
            if sorted(body[len(body) - len(ingredients):]) != sorted(ingredients):
                continue
            if present < recipe["humans"] and workers:
                return self.drag(workers[0], top)
        return None

    def staff(self, table):
        """A free worker onto an idle producer, the strategy's favourites first."""
        workers = table.lone_workers()
        staffed = sum(stack["state"] == "output" for stack in table.stacks)
        if not workers or staffed >= self.strategy.staffed_at_most:
            return None
        idle = [card for card in table.lone if card["id"] in self.content.producers]
        idle.sort(key=lambda card: self.strategy.producers.index(card["id"])
                  if card["id"] in self.strategy.producers else len(self.strategy.producers))
        return self.drag(workers[0], idle[0]) if idle else None

    def next_move(self, table):
        dump = table.dump
        if "GameView.getBtn" in dump["buttons"]:
            return "click GameView.getBtn\n"
        for pack in dump["packs"]:
            if not pack["isClick"]:
                return "tap %.3f %.3f\n" % (pack["x"], pack["y"])
        if dump.get("isYearChange"):
            if table.card_count > table.limit:
                card = self.cheapest_to_sell(table)
                return self.sell(card) if card else "wait 1\n"
            return "wait 1\n"
        if table.card_count >= table.limit:
            card = self.cheapest_to_sell(table)
            if card:
                return self.sell(card)
        for move in (self.craft, self.staff):
            command = move(table)
            if command:
                return command
        kind = self.strategy.buy(table)
        if kind is not None:
            return "click GameView.GameGoodIcons[%d]\n" % [pack for pack, _, _ in self.content.packs].index(kind)
        card = self.strategy.surplus(table)
        if card:
            return self.sell(card)
        return "wait 2\n"


def play(strategy_name, seed, content, binary, folder, content_dir):
    """One run; returns (run row, year rows)."""
    strategy = STRATEGIES[strategy_name](content)
    store = fresh_store(folder, "%s-%d.db" % (strategy_name, seed))
    game = Game(store, seed, binary=binary, extra=["--speed", "6", "--new-run"], content=content_dir)
    years = []
    run = {"strategy": strategy_name, "seed": seed, "years": 0, "realm": 0, "moves": 0, "end": ""}
    seconds = 0.0
    try:
        dump = game.dump()
        bot = Bot(strategy, content, dump["sellZone"])
        year = 1
        avoid = set()
        same_moves = 0
        last = None
        while True:
            table = Table(dump, content, avoid)
            user = table.user
            run["realm"] = max(run["realm"], realm_of(user["MaxhumanID"]))
            if user["year"] != year:
                years.append({"strategy": strategy_name, "seed": seed, "year": year, "stones": user["good3"],
                              "cards": table.card_count, "humans": len(table.humans()),
                              "realm": realm_of(user["MaxhumanID"])})
                year = user["year"]
                avoid.clear()
            if not table.humans() and (user["yearTime"] <= 0 or seconds > 30):
                run["end"] = "no human left"
                break
            if seconds > MAX_SECONDS or year > 200:
                run["end"] = "time limit"
                break
            command = bot.next_move(table)
            # A move that changes nothing (a card the HUD covers, a drop the table refuses) is not tried
            # again: the card it starts from is left alone for the rest of the year.
            same_moves = same_moves + 1 if command == last else 0
            last = command
            if same_moves >= 2 and command.startswith("drag"):
                x, y = (float(part) for part in command.split()[1:3])
                avoid.add((round(x, 1), round(y, 1)))
            seconds += float(command.split()[1]) if command.startswith("wait") else 1.0
            dump = game.dump(command)
            run["moves"] += 1
        run["years"] = year - 1
        game.close()
    except (GameEnded, TimeoutError) as error:
        game.kill()
        run["end"] = "game failed: " + str(error)[-200:]
        run["years"] = len(years)
    return run, years


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--strategies", default=",".join(STRATEGIES))
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--binary", default=str(ROOT / "build" / "release" / "xianxia"))
    parser.add_argument("--content", default=str(CONTENT))
    parser.add_argument("--out", default=str(ROOT / "build" / "balance"))
    args = parser.parse_args()

    content = Content(args.content)
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    games = [(name, seed) for name in args.strategies.split(",")
             for seed in range(args.first_seed, args.first_seed + args.seeds)]
    with tempfile.TemporaryDirectory(prefix="xianxia-balance-") as folder, ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda game: play(game[0], game[1], content, args.binary, folder, args.content),
                                games))
    runs = [run for run, _ in results]
    years = [row for _, rows in results for row in rows]
    for name, rows in (("runs.csv", runs), ("years.csv", years)):
        with open(out / name, "w", newline="") as sheet:
            writer = csv.DictWriter(sheet, fieldnames=list(rows[0]))
            writer.writeheader()
            writer.writerows(rows)
    for name in args.strategies.split(","):
        survived = sorted(run["years"] for run in runs if run["strategy"] == name)
        median = survived[len(survived) // 2] if survived else 0
        print("%-13s median %d years, best %d, top realm %d" % (
            name, median, survived[-1] if survived else 0,
            max(run["realm"] for run in runs if run["strategy"] == name)))
    failed = [run for run in runs if run["end"].startswith("game failed")]
    for run in failed:
        print("%(strategy)s seed %(seed)d: %(end)s" % run)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
