"""What the bot knows of the tables, and how it plans: which recipes lead to a wanted card from the
cards on the table, and which raw cards are still missing (to be bought or worked for)."""

import csv
from collections import Counter
from pathlib import Path

from ..driver.cards import CHILD, HUMAN

MORTAL, TOP_HUMAN = 10101, 10111
FIELD, FOREST, STOVE, RICE, GRAIN = 1002, 1001, 20102, 30105, 30102
WOOD, STONE, FRUIT, FRUIT_WINE = 201, 202, 30101, 30108
# Planning never goes deeper than this many recipes below a wanted card.
MAX_DEPTH = 12


def read_sheet(content, name):
    with open(Path(content) / "tables" / (name + ".csv"), encoding="utf-8-sig") as sheet:
        return list(csv.DictReader(sheet))


def ids(text):
    return [int(part) for part in text.split("|") if part and part != "0"]


class Content:
    """Every card kind, every recipe as the cards of its stack from top to bottom (a tool recipe's
    tool first), what each producer yields and what each pack can deal."""

    def __init__(self, content):
        self.items = {int(row["ID"]): row for row in read_sheet(content, "Item")}
        self.packs = [(int(row["ID"]), int(row["price"]), int(row["type"]), int(row["times"]))
                      for row in read_sheet(content, "BagPrice")]
        self.outputs = {}
        for row in read_sheet(content, "Output"):
            self.outputs[int(row["ID"])] = {int(row["item%d" % slot]): int(row["weight%d" % slot])
                                            for slot in range(1, 7) if int(row["item%d" % slot])}
        self.producers = set(self.outputs)
        self.bag = [(int(row["type"]), int(row["itemID"]), int(row["weight"]), int(row["stage"]))
                    for row in read_sheet(content, "Bag")]
        self.rations = []
        for row in read_sheet(content, "Year"):
            first, last = (int(part) for part in row["year"].split(";"))
            self.rations.append((first, last, int(row["satiety"]), int(row["card"])))
        self.recipes = []
        for row in read_sheet(content, "Compose1"):
            cards = ids(row["compose_data"])
            self.recipes.append({"id": int(row["ID"]), "product": int(row["compose_getID"]), "cards": cards,
                                 "tool": None, "consumed": cards, "humans": int(row["compose_human"])})
        for row in read_sheet(content, "Compose2"):
            tool, cards = int(row["needspecial"]), ids(row["needIDS"])
            self.recipes.append({"id": int(row["ID"]), "product": int(row["specialway_getID"]),
                                 "cards": [tool] + cards, "tool": tool,
                                 "consumed": cards if row["needisDestory"] == "1" else [],
                                 "humans": int(row["needhuman"])})
        # What trains a human when it lies on top of one: pills, manuals, weapons and wards.
        self.training = {int(row["compose_data"]) for row in read_sheet(content, "Compose3")}
        self.by_product = {}
        for recipe in self.recipes:
            self.by_product.setdefault(recipe["product"], []).append(recipe)

    def type_of(self, item):
        return int(self.items[item]["type"]) if item in self.items else 0

    def value(self, item):
        return int(self.items[item]["value1"]) if item in self.items else 0

    def name(self, item):
        return self.items[item]["name"] if item in self.items else str(item)

    def is_worker(self, item):
        """A card kind a recipe counts as a human (see driver/cards.py's is_worker for a card on the table)."""
        return self.type_of(item) == HUMAN and item != CHILD

    def ration(self, year):
        return next((satiety for first, last, satiety, _ in self.rations if first <= year <= last), 1)

    def price(self, pack):
        return next(price for kind, price, _, _ in self.packs if kind == pack)

    def pack_chance(self, pack, item, bought):
        """The expected number of `item` cards per pack of this kind bought from now on, after `bought`
        of them: a card the pack deals only at a later stage counts as spread over the packs until then."""
        _, _, pack_type, times = next(entry for entry in self.packs if entry[0] == pack)
        stages = [stage for row_type, got, _, stage in self.bag if row_type == pack_type and got == item]
        if not stages:
            return 0.0
        stage = max(min(stages), bought + 1)
        rows = [(got, weight) for row_type, got, weight, row_stage in self.bag
                if row_type == pack_type and row_stage <= stage]
        total = sum(weight for _, weight in rows)
        chance = times * sum(weight for got, weight in rows if got == item) / total if total else 0.0
        return chance / (stage - bought)

    def produced_by(self, item, share=0.0):
        """The producers that yield `item`, in at least `share` of their cycles."""
        return [producer for producer, items in self.outputs.items()
                if item in items and items[item] > 0 and items[item] >= share * sum(items.values())]


def plan(content, goals, free, tools):
    """The recipes to make, ingredients before what they go into, so that every card in `goals` ends
    up on the table; `free` counts the cards at hand (consumed as the plan uses them), `tools` is the
    set of tools on the table (tools are not used up). Returns (recipes, missing raw cards)."""
    free = Counter(free)
    tools = set(tools)
    steps, missing = [], Counter()

    def need(item, depth, chain):
        if free[item] > 0:
            free[item] -= 1
            return
        recipes = [recipe for recipe in content.by_product.get(item, []) if recipe["product"] not in chain]
        if not recipes or depth > MAX_DEPTH:
            missing[item] += 1
            return
        recipe = recipes[0]
        for card in recipe["consumed"]:
            need(card, depth + 1, chain | {item})
        if recipe["tool"] is not None and recipe["tool"] not in tools:
            need(recipe["tool"], depth + 1, chain | {item})
            tools.add(recipe["tool"])
        steps.append(recipe)

    for goal in goals:
        need(goal, 0, frozenset())
    return steps, missing
