"""Balance bot: plays the real game through the interactive driver as a player would, with a few
strategies, over many seeds, and records per run the years survived, the highest realm and, per year,
spirit stones, cards and humans. Writes runs.csv and years.csv; plots.py turns them into the plots and
the summary in docs/balance/.

    /usr/bin/python3 -m tools.balance.bot --seeds 20 --out build/balance

Every move is one a player makes: drags of cards onto cards (a human under a producer, ingredients
under a tool, a pill on a human), drags onto the sell zone, taps on packs, and the HUD's and dialogs'
buttons (buying packs, claiming tasks). The bot reads only the state dump, never the game's internals.

Each strategy plays the same way at heart: it keeps every producer worked (children first, they can do
nothing else), cooks 灵谷 into 灵谷饭 at a 灶台, builds new 灵田 from 木材 and 石料, and sells what no plan
needs when the table is full. Strategies differ in the cards they plan towards (plan.py finds the
recipes and the raw cards still missing) and in the packs they buy."""

import argparse
import csv
import re
import statistics
import sys
import tempfile
from collections import Counter, deque
from concurrent.futures import ThreadPoolExecutor, as_completed
from pathlib import Path

from ..driver.cards import CHILD, ENEMY, PRODUCER, SELF_PRODUCING, TOOL, is_food, is_human, is_worker
from ..driver.game import CONTENT, ROOT, Game, GameEnded, fresh_store
from ..driver.screen import SIDE_GRIP, shown
from .plan import FIELD, FOREST, FRUIT, FRUIT_WINE, GRAIN, MORTAL, RICE, STONE, STOVE, TOP_HUMAN, WOOD, Content, plan

# The longest a run may take, in simulated seconds: beyond every strategy's reach.
MAX_SECONDS = 60 * 60 * 8
# Moves in one year beyond which the run counts as stuck (a year takes a few hundred).
MAX_MOVES_A_YEAR = 3000
# In the last seconds of a year the bot sells down to the card limit, so that the year end goes on.
YEAR_END_SECONDS = 6
FIRST_PACK = 101
# Cards whose centre lies below this are half under the shop list; they are pressed this much higher.
LOW_EDGE, LOW_EDGE_GRIP = -2.3, 0.5
# The upper edge of the shop list on the table; a pack pushed below LOW_EDGE - LOW_EDGE_GRIP shows only
# the strip of it above this.
SHOP_TOP = -2.57
# The bot plays at the HUD's fastest pace, as a player in a hurry would: a wait covers three times the
# game time, so a run takes a third of the frames and moves.
PACE = "3×"
# While an enemy is on the table a careful player plays at the normal pace: each drag then takes a
# third of the game time, and the sect gathers on the enemy before it has struck down the first.
FIGHT_PACE = "1×"
# Cards the table may hold over its limit while the year has time left (sold before it ends).
OVER_LIMIT_IN_YEAR = 6
# A drag made this often within this many moves goes round in a loop: its places are left alone.
LOOP_REPEATS, LOOP_WINDOW = 4, 12
# Below the limit by fewer cards than this, the table is crowded: spare cards are sold.
CROWDED = 3
# Spirit stones kept back when a strategy buys its dear packs.
RICH_RESERVE = 10
# Packs a careful strategy turns the stones it does not save for into: humans (宗门礼包), saved up for
# while the sect is under its cap, then the pills and furnaces that arm its champion (百宝礼包).
SURPLUS_PACKS = (106, 105)
# Humans the realm ladder buys its sect up to.
LADDER_SECT = 6
# The realm a careful sect raises its champion to: 筑基.
GUARDIAN = 10103
# A producer makes a card often when at least this share of its cycles yields it.
OFTEN = 0.15
# Runs stop after this year unless told otherwise.
YEAR_CAP = 80
# Enemy tiers by attack: beasts of the wild, demons, and the great demons of the late years.
TIER_ATTACKS = ((1, 1), (2, 5), (3, 10))
# A card's size and the step between the cards of a stack, in world units, and the layers a press
# can take a card from.
CARD_WIDTH, CARD_HEIGHT, STACK_STEP = 1.1, 1.3, 0.25
PICKABLE_LAYERS = ("gameCollider", "child", "parent")
# Where else on a card to press it when another card lies over its usual point.
PRESS_OFFSETS = ((0, 0.5), (0, -0.5), (-0.4, 0), (0.4, 0), (-0.4, 0.5), (0.4, 0.5), (-0.4, -0.5), (0.4, -0.5))
# What may be sold, least missed first.
JUNK, SPARE_FOOD, NEEDED, FOOD = range(4)


def grip(card):
    """Where to press a card: the point `Table` found where it is drawn in front, else its centre, or
    for a card at the table's lower edge, whose lower half the shop list covers, its upper strip, and
    for one half past a side edge, the half that shows."""
    if "press" in card:
        return card["press"]
    return (shown(card["x"]),
            card["y"] + (LOW_EDGE_GRIP if card["y"] < LOW_EDGE else 0))


def pickable_boxes(cards):
    """The boxes a press can take cards by, as the pointer tests them: (left, bottom, right, top,
    drawing order, card). A stack's top card holds the column of the whole stack; enemies and fighters
    lie on layers the pointer does not pick."""
    lengths = Counter(card["stack"] for card in cards if card["stack"] != -1)
    boxes = []
    for number, card in enumerate(cards):
        if card["layer"] not in PICKABLE_LAYERS:
            continue
        below = lengths[card["stack"]] - 1 if card["stack"] != -1 and card["index"] == 0 else 0
        half_width, half_height = CARD_WIDTH / 2, CARD_HEIGHT / 2
        bottom = card["y"] - half_height - STACK_STEP * below
        boxes.append((card["x"] - half_width, bottom, card["x"] + half_width, card["y"] + half_height,
                      (card["sortingOrder"], number), card))
    return boxes


def press_point(card, boxes):
    """A point on the card where the press takes it and not a card drawn over it, trying its usual grip
    first, then its upper and lower strips and its sides; None when other cards cover all of them."""
    x, y = grip(card)
    tries = [(x, y)] + [(x + dx, y + dy) for dx, dy in PRESS_OFFSETS]
    for px, py in tries:
        if abs(px) > SIDE_GRIP or (py < LOW_EDGE and (px, py) != (x, y)):
            continue
        if not (card["x"] - CARD_WIDTH / 2 < px < card["x"] + CARD_WIDTH / 2
                and card["y"] - CARD_HEIGHT / 2 < py < card["y"] + CARD_HEIGHT / 2):
            continue
        over = [box for box in boxes if box[0] < px < box[2] and box[1] < py < box[3]]
        if over and max(over, key=lambda box: box[4])[5] is card:
            return px, py
    return None


def pressed_at(card):
    """The place a press on the card starts from, rounded as the stuck-move guard keeps it."""
    x, y = grip(card)
    return round(x, 1), round(y, 1)


def same_place(command):
    """A move with its places rounded to a tenth of a unit, to tell a move tried again."""
    words = command.split()
    if words and words[0] in ("drag", "tap"):
        return " ".join([words[0]] + ["%.1f" % float(word) for word in words[1:]])
    return command.strip()


def realm_of(human_id):
    """0 for no human made yet, 1 for a plain 凡人 … 11 for 飞升真仙."""
    return max(0, human_id - 10100)


class Table:
    """One dump, read the way the bot needs it."""

    def __init__(self, dump, content, avoid=frozenset()):
        self.dump = dump
        # Places (and buttons) where a move changed nothing this year.
        self.avoid = avoid
        self.content = content
        self.cards = dump["cards"]
        # Each card is pressed where it is drawn in front; one that others cover wholly cannot be taken.
        self.boxes = boxes = pickable_boxes(self.cards)
        for card in self.cards:
            card.pop("press", None)
            point = press_point(card, boxes)
            card["covered"] = point is None
            if point is not None:
                card["press"] = point
        self.stacks = dump["stacks"]
        self.user = dump["user"]
        self.year = self.user["year"]
        counts = re.findall(r"(\d+)/(\d+)", dump["texts"].get("GameView.goodNum2") or "")
        self.card_count, self.limit = (int(counts[0][0]), int(counts[0][1])) if counts else (len(self.cards), 20)
        # What a press can take alone: a lone card, or the lowest card of an idle stack (cards of a kind
        # gather in stacks of their own). Cards under the HUD at the table's lower edge cannot be taken.
        self.lone = [card for card in self.cards if card["stack"] == -1 and card["state"] == "normal"
                     and not card["covered"]]
        for stack in self.idle_stacks():
            lowest = self.cards[stack["cards"][-1]]
            if lowest["state"] == "normal" and not lowest["covered"]:
                self.lone.append(lowest)
        self.lone = [card for card in self.lone if pressed_at(card) not in avoid]
        # Every card a press can take (with what lies beneath it), bar those the bot gave up on.
        self.pressable = [card for card in self.cards if card["state"] == "normal" and not card["covered"]
                          and pressed_at(card) not in avoid]

    def idle_stacks(self):
        return [stack for stack in self.stacks if stack["state"] == "normal"]

    def working_stacks(self):
        return [stack for stack in self.stacks if stack["state"] == "output"]

    def crafting_stacks(self):
        return [stack for stack in self.stacks if stack["state"].startswith("compose")]

    def lone_of(self, item):
        return [card for card in self.lone if card["id"] == item]

    def lone_workers(self):
        workers = [card for card in self.lone if is_worker(card)]
        # Lowest realm first: the strong stay free for fights and breakthroughs.
        return sorted(workers, key=lambda card: card["id"])

    def humans(self):
        return [card for card in self.cards if is_human(card)]

    def count(self, item):
        return sum(card["id"] == item for card in self.cards)

    def food(self):
        return sum(max(0, card["attack"]) for card in self.cards if is_food(card))

    def best_human(self):
        return max((card["id"] for card in self.humans()), default=0)

    def available(self):
        """The cards a plan may use: all but those a craft is using, plus what those crafts will make."""
        busy = set()
        making = Counter()
        recipes = {recipe["id"]: recipe for recipe in self.content.recipes}
        for stack in self.crafting_stacks():
            busy.update(stack["cards"])
            if stack["row"] in recipes:
                making[recipes[stack["row"]]["product"]] += 1
        free = Counter(card["id"] for index, card in enumerate(self.cards) if index not in busy)
        return free + making


class Strategy:
    """A way to play: which cards to plan towards, which packs to buy, how freely to sell."""

    name = "base"
    # Packs bought whenever there are stones for them, in order of preference.
    packs = [FIRST_PACK]
    # Dear packs bought when the sect is fed and the stones pile up: 宗门礼包 brings humans and food.
    rich_packs = [106]
    # The highest realm (a human's Item ID) the strategy plans breakthroughs towards and buys the packs
    # of their raw cards for; 0: it never breaks through.
    climbs_to = 0
    # Whether to sell every card no plan needs, not only when the table is full.
    sells_surplus = False
    # Food kept in hand beyond the coming year end before anything is sold for stones, in rations.
    food_reserve = 1
    # Adults the sect keeps: a child is grown up (灵谷饭 on it) while the sect has fewer.
    adults = 1
    # Whether spare stones are spent on humans and counters, as a careful player readies the sect
    # for the demons to come; the trader spends on packs of every kind instead.
    spends_hoard = True
    # Whether it plays a fight at the normal pace (FIGHT_PACE), not the hurried one.
    calm_in_fights = True

    def __init__(self, content):
        self.content = content

    def goals(self, table):
        """The cards to plan towards now, most urgent first: a 灶台, a 灵田 for every human (and one
        more, as fields wear out), then the next realm."""
        goals = []
        if not table.count(STOVE):
            goals.append(STOVE)
        goals += [FIELD] * max(0, len(table.humans()) + 1 - table.count(FIELD))
        if table.best_human() and table.best_human() < self.climbs_to:
            goals.append(table.best_human() + 1)
        return goals

    def sect_cap(self, table):
        """Humans the sect may grow to by buying them: a third of the card limit."""
        return table.limit // 3


class FoodFirst(Strategy):
    """Keeps the sect fed: works and builds the spirit fields, cooks rice, buys the cheap pack."""

    name = "food-first"
    food_reserve = 2
    # A guardian of 筑基 holds off the beasts and the first demons; the realms beyond are the ladder's.
    climbs_to = GUARDIAN


class RealmLadder(Strategy):
    """Climbs the realms: furnace, breakthrough pills, breakthroughs, while the fields feed the sect;
    saves up for the pack that brings the next missing ingredient."""

    name = "realm-ladder"
    climbs_to = TOP_HUMAN
    sells_surplus = True
    # The last four pills take two humans at the furnace, and the one who breaks through is a third.
    adults = 3

    def sect_cap(self, table):
        """A small sect: every mouth more is food the fields must grow instead of stones for packs."""
        return min(LADDER_SECT, table.limit // 3)


class SellSurplus(Strategy):
    """Trades: works every producer, sells whatever no plan needs and buys packs of every kind."""

    name = "sell-surplus"
    # The dearest it can pay for: a 凡尘礼包 first would spend every stone before the others.
    packs = [103, 102, FIRST_PACK]
    sells_surplus = True
    spends_hoard = False
    # The trader plays every year in a hurry, fights too.
    calm_in_fights = False


STRATEGIES = {strategy.name: strategy for strategy in (FoodFirst, RealmLadder, SellSurplus)}


class Bot:
    def __init__(self, strategy, content, sell_zone):
        self.strategy = strategy
        self.content = content
        self.zone = sell_zone

    def drag(self, card, onto):
        return "drag %.3f %.3f %.3f %.3f\n" % (grip(card) + grip(onto))

    def sell(self, card):
        return "drag %.3f %.3f %.3f %.3f\n" % (grip(card) + (self.zone["x"], self.zone["y"]))

    # --- what to keep and what to sell -------------------------------------------------------------

    def sellable(self, table, keep, worst):
        """Cards that may go to the sell zone, the least missed first, up to the class `worst`: JUNK (no
        plan needs it), SPARE_FOOD (food beyond the coming year end and the reserve), NEEDED (a plan
        needs it, or an idle producer), FOOD (the sect's next meal). A pile of one kind sells at once
        through its top card (a pile at the table's lower edge, whose lowest card the HUD covers, can
        be taken no other way)."""
        content = self.content
        tools = Counter()
        wares = []
        for card in table.lone:
            kind = card["type"]
            if kind in (SELF_PRODUCING, ENEMY) or is_human(card):
                continue
            if kind == TOOL:
                # One of each tool stays, two 灶台 (cooking keeps up with the fields).
                tools[card["id"]] += 1
                if tools[card["id"]] <= (2 if card["id"] == STOVE else 1):
                    continue
            wares.append((card, 1))
        for stack in table.idle_stacks():
            kinds = {table.cards[index]["id"] for index in stack["cards"]}
            top = table.cards[stack["cards"][0]]
            if len(kinds) == 1 and top in table.pressable and top["type"] not in (
                    SELF_PRODUCING, ENEMY, TOOL, PRODUCER) and not is_human(top):
                wares.append((top, len(stack["cards"])))
        spare = Counter(keep)
        food_spare = table.food() - self.food_needed(table)
        ranked = []
        for card, cards in sorted(wares, key=lambda ware: (content.value(ware[0]["id"]), -ware[1])):
            if card["type"] == PRODUCER:
                # An idle producer pays nothing; it goes only when the table must shrink.
                rank = NEEDED
            elif is_food(card):
                worth = max(0, card["attack"]) * cards
                rank = SPARE_FOOD if worth <= food_spare else FOOD
                food_spare -= worth if rank == SPARE_FOOD else 0
            elif spare[card["id"]] > 0:
                spare[card["id"]] -= cards
                rank = NEEDED
            else:
                rank = JUNK
            if rank <= worst:
                ranked.append(((rank, content.value(card["id"])), card))
        ranked.sort(key=lambda entry: entry[0])
        return [card for _, card in ranked]

    def food_needed(self, table, reserve=None):
        """Food to hold for the coming year end, with the strategy's reserve (in rations) or `reserve`."""
        ration = self.content.ration(table.year)
        return (len(table.humans()) + (self.strategy.food_reserve if reserve is None else reserve)) * ration

    # --- crafting ----------------------------------------------------------------------------------

    def workers_for(self, table):
        """Workers a craft can take: free ones, else one taken off a producer (pressing him takes him
        out of the stack)."""
        return table.lone_workers() or self.borrowable(table)

    def borrowable(self, table):
        """Workers at the bottom of a producer's stack, who leave it when pressed."""
        workers = []
        for stack in table.working_stacks():
            lowest = table.cards[stack["cards"][-1]]
            if is_worker(lowest) and lowest["state"] == "normal":
                workers.append(lowest)
        return workers

    def bases(self, recipe, table):
        """Stacks (or lone cards) a recipe can be built on: a tool recipe on its tool, others on cards of
        its own ingredients only. Each as (top card, item IDs top first without the workers, workers)."""
        tool = recipe["tool"]
        kinds = set(recipe["cards"])
        found = []
        for stack in table.idle_stacks():
            cards = [table.cards[index] for index in stack["cards"]]
            if pressed_at(cards[0]) in table.avoid:
                continue
            held = [card["id"] for card in cards if not is_worker(card) or card["id"] in kinds]
            if held and (tool is None or held[0] == tool) and set(held) <= kinds:
                found.append((cards[0], held, len(cards) - len(held)))
        for card in table.lone:
            if card["stack"] == -1 and card["id"] in kinds and (tool is None or card["id"] == tool) \
                    and not is_worker(card):
                found.append((card, [card["id"]], 0))
        return found

    def ready(self, recipe, table, workers):
        """Whether every card of the recipe can be had now, so that a stack started for it gets done."""
        have = Counter(card["id"] for card in table.lone + self.borrowable(table))
        for stack in table.idle_stacks():
            have.update(table.cards[index]["id"] for index in stack["cards"][:-1])
        need = Counter(recipe["cards"])
        if any(have[item] < count for item, count in need.items()):
            return False
        # A recipe of two humans waits until two adults can be had: one alone would stand idle under it.
        adults = sum(count for item, count in have.items() if self.content.is_worker(item))
        return recipe["humans"] == 0 or (bool(workers) and adults >= recipe["humans"])

    def towards(self, recipe, table, workers):
        """The next drag towards a recipe: an ingredient onto a stack that holds the others, or a worker
        under a stack whose lowest cards are the whole recipe."""
        needed = list(recipe["cards"])
        for top, held, present in self.bases(recipe, table):
            missing = list(needed)
            for item in held:
                if item in missing:
                    missing.remove(item)
            if missing:
                for item in missing:
                    if self.content.is_worker(item):
                        # The human a breakthrough needs may be working a producer: he is called off it.
                        free = [worker for worker in table.lone_workers() + self.borrowable(table)
                                if worker["id"] == item]
                    else:
                        free = [card for card in table.lone_of(item) if card is not top and
                                (card["stack"] == -1 or card["stack"] != top["stack"])]
                    if free:
                        return self.drag(free[0], top)
                continue
            # Every ingredient is there; the lowest must be exactly them, extras of a kind stand on top.
            body = held[1:] if recipe["tool"] is not None else held
            ingredients = needed[1:] if recipe["tool"] is not None else needed
            if sorted(body[len(body) - len(ingredients):]) != sorted(ingredients):
                continue
            if present < recipe["humans"] and workers:
                return self.drag(workers[0], top)
        return None

    def craft(self, table, steps):
        workers = self.workers_for(table)
        for recipe in steps:
            if self.ready(recipe, table, workers):
                move = self.towards(recipe, table, workers)
                if move:
                    return move
        return None

    def plan(self, table, goals):
        """The recipes towards the goals (cooking first: rice feeds more and takes fewer cards), and
        what the plans hold back from sale."""
        free = table.available()
        tools = {card["id"] for card in table.cards if card["type"] == TOOL}
        cook = []
        if STOVE in tools:
            cook = [RICE] * (free[GRAIN] // 2) + [FRUIT_WINE] * (free[FRUIT] // 3)
        # A child grows up (灵谷饭 on the child) only when the sect lacks the adults its recipes need.
        adults = sum(is_worker(card) for card in table.humans())
        grow = [MORTAL] if table.count(CHILD) and adults < self.strategy.adults else []
        steps, missing = plan(self.content, cook + grow + goals, free, tools)
        return steps, missing

    def food_spare(self, table):
        """Whether the food on the table feeds everyone at the coming year end, with the reserve."""
        return table.food() >= self.food_needed(table)

    # --- producers ---------------------------------------------------------------------------------

    def staff(self, table, missing=()):
        """A free human onto an idle producer: children first (they can do nothing else), visitors and
        the trader first (they leave), then a producer of a card a plan misses, the fields, the forest
        and the rest."""
        humans = [card for card in table.lone if is_human(card)]
        if not humans:
            return None
        humans.sort(key=lambda card: (card["id"] != CHILD, card["id"]))
        idle = [card for card in table.lone if card["id"] in self.content.producers
                and card["type"] == PRODUCER]
        if not idle:
            return None

        wanted = {producer for item in missing for producer in self.content.produced_by(item)}

        def order(card):
            item = card["id"]
            return (item not in (1004, 1005, 1006, 1007), item not in wanted, item != FIELD, item != FOREST, item)
        idle.sort(key=order)
        return self.drag(humans[0], idle[0])

    # --- buying ------------------------------------------------------------------------------------

    def wanted_pack(self, table, missing):
        """The pack most likely to bring a missing raw card per spirit stone, or None."""
        bought = table.user.get("bagtimes") or {}
        best, best_score = None, 0.0
        producers = {card["id"] for card in table.cards if card["type"] == PRODUCER}
        for item in missing:
            # The cards of it on the table are counted already: `missing` is what the plans still lack.
            # What a producer on the table often makes (wood and stone from the forest) is worked for.
            if producers & set(self.content.produced_by(item, OFTEN)):
                continue
            for pack, price, _, _ in self.content.packs:
                chance = self.content.pack_chance(pack, item, int(bought.get(str(pack), 0)))
                if chance / price > best_score:
                    best, best_score = pack, chance / price
        return best

    def buy(self, table, missing):
        """The pack to buy now, or None. While the year has time left the table may run over its limit
        a little: what no plan needs is sold before the year ends."""
        stones = table.user["good3"]
        if table.user["yearTime"] < 3 * YEAR_END_SECONDS:
            return None
        target = self.wanted_pack(table, missing) if self.strategy.climbs_to else None
        # The pack a plan waits for is bought even on a full table: what no plan needs goes instead.
        if target is not None and stones >= self.content.price(target) and not table.dump["packs"]:
            return target
        if table.card_count + 4 * len(table.dump["packs"]) > table.limit + OVER_LIMIT_IN_YEAR:
            return None
        surplus = self.surplus_pack(table, stones - (self.content.price(target) if target is not None else 0))
        if surplus is not None:
            return surplus
        if target is not None:
            # Saving up for the target: only the cheap pack, and only when a small sect would go hungry
            # at the year end without it (each one bought puts the target further off, and its humans
            # are more mouths).
            if table.food() >= self.food_needed(table, reserve=0) or \
                    len(table.humans()) >= self.strategy.sect_cap(table):
                return None
            stones = min(stones, self.content.price(FIRST_PACK))
        rich = [pack for pack in self.strategy.rich_packs if stones >= self.content.price(pack) + RICH_RESERVE]
        if rich and self.food_spare(table) and len(table.humans()) < self.strategy.sect_cap(table):
            return rich[0]
        return next((pack for pack in self.strategy.packs if stones >= self.content.price(pack)), None)

    def surplus_pack(self, table, spare):
        """The pack a careful strategy turns `spare` stones into, keeping RICH_RESERVE: humans while the
        sect is under its cap and fed, else the champion's pills and furnaces; None for the trader, who spends
        as it goes."""
        if not self.strategy.spends_hoard:
            return None
        humans_pack, counters_pack = SURPLUS_PACKS
        # More mouths only while the food on the table feeds the sect there is.
        grows = len(table.humans()) < self.strategy.sect_cap(table) and self.food_spare(table)
        pack = humans_pack if grows else counters_pack
        return pack if spare >= self.content.price(pack) + RICH_RESERVE else None

    # --- one move ----------------------------------------------------------------------------------

    def next_move(self, table):
        dump = table.dump
        buttons = dump["buttons"]
        if "CardEndView.CardSell" in buttons:
            return "click CardEndView.CardSell\n"
        # A press that lands on a card explanation's recipe button opens the recipe book, which stops
        # the year while it is open.
        if "PeifangView.closeBtn" in buttons:
            return "click PeifangView.closeBtn\n"
        if "GameView.getBtn" in buttons:
            return "click GameView.getBtn\n"
        pace = FIGHT_PACE if self.strategy.calm_in_fights and any(
            card["type"] == ENEMY for card in table.cards) else PACE
        if "GameView.speedBtn" in buttons and dump["texts"].get("GameView.speedText") not in (None, pace):
            return "click GameView.speedBtn\n"
        for pack in dump["packs"]:
            if pack["isClick"]:
                continue
            if pack["y"] < LOW_EDGE - LOW_EDGE_GRIP:
                # Pushed under the shop list, a pack shows only its top strip: it is pulled up by that
                # strip first, then tapped.
                x = shown(pack["x"])
                strip = [SHOP_TOP + step * 0.03 for step in range(1, 40) if SHOP_TOP + step * 0.03 < pack["y"] + CARD_HEIGHT / 2]
                bare = [y for y in strip if not any(box[0] < x < box[2] and box[1] < y < box[3] for box in table.boxes)]
                if bare and (round(x, 1), round(bare[0], 1)) not in table.avoid:
                    return "drag %.3f %.3f %.3f %.3f\n" % (x, bare[0], x, LOW_EDGE + LOW_EDGE_GRIP)
            elif same_place("tap %.3f %.3f" % grip(pack)) not in table.avoid:
                return "tap %.3f %.3f\n" % grip(pack)
        command = self.defend(table)
        if command:
            return command
        steps, missing = self.plan(table, self.strategy.goals(table))
        keep = self.kept(steps) + Counter({WOOD: 1, STONE: 1})
        over = table.card_count > table.limit
        if dump.get("isYearChange"):
            if not over:
                return "wait 1\n"
            wares = self.sellable(table, keep, FOOD)
            if wares:
                return self.sell(wares[0])
            # Nothing to take alone: a producer with its worker goes to the sell zone, the worker stays.
            stacks = [stack for stack in table.idle_stacks() + table.working_stacks()
                      if table.cards[stack["cards"][0]]["type"] == PRODUCER]
            return self.sell(table.cards[stacks[0]["cards"][0]]) if stacks else "wait 1\n"
        if over and table.user["yearTime"] <= YEAR_END_SECONDS:
            wares = self.sellable(table, keep, FOOD)
            if wares:
                return self.sell(wares[0])
        for move in (lambda: self.train(table), lambda: self.craft(table, steps), lambda: self.staff(table, missing)):
            command = move()
            if command:
                return command
        kind = self.buy(table, missing)
        if kind is not None:
            command = "click GameView.GameGoodIcons[%d]\n" % [pack for pack, _, _, _ in self.content.packs].index(kind)
            if same_place(command) not in table.avoid:
                return command
        crowded = table.card_count > table.limit - CROWDED
        if crowded or self.strategy.sells_surplus or self.short_of_stones(table, missing):
            wares = self.sellable(table, keep, SPARE_FOOD if crowded or self.strategy.sells_surplus else JUNK)
            if wares:
                return self.sell(wares[0])
        return "wait 2\n"

    def defend(self, table):
        """An enemy hunts the nearest human, however weak; a careful player sends the strongest adult
        against it first, and more of the sect onto an enemy that would win its fight (the enemy turns
        to each newcomer, and the others strike on)."""
        enemies = [card for card in table.cards if card["type"] == ENEMY]
        fighters = [card for card in table.pressable if is_worker(card)]
        if not enemies or not fighters:
            return None
        champion = max(fighters, key=lambda card: (card["attack"], card["hp"]))
        hunters = [card for card in enemies if card["state"] == "searching"]
        if hunters:
            enemy = min(hunters, key=lambda card: (card["x"] - champion["x"]) ** 2 + (card["y"] - champion["y"]) ** 2)
            return self.engage(champion, enemy)
        for enemy in enemies:
            if enemy["state"] == "attack" and self.losing(table, enemy):
                return self.engage(champion, enemy)
        return None

    def engage(self, fighter, enemy):
        """The drag that sets `fighter` on `enemy`. A fight starts when the two touch, so one lying on
        the enemy already (the fight began beside it) is first drawn a card's length aside."""
        (x, y), (to_x, to_y) = grip(fighter), grip(enemy)
        if abs(x - to_x) < CARD_WIDTH and abs(y - to_y) < CARD_HEIGHT:
            aside = to_x - CARD_WIDTH * 1.5 if to_x > 0 else to_x + CARD_WIDTH * 1.5
            return "drag %.3f %.3f %.3f %.3f\n" % (x, y, aside, y)
        return self.drag(fighter, enemy)

    def train(self, table):
        """A pill, manual, weapon or ward the sect holds goes to its champion: one strong fighter wins
        the fights that the many would lose one by one."""
        items = [card for card in table.lone if card["id"] in self.content.training and card["stack"] == -1]
        fighters = [card for card in table.pressable if is_worker(card)]
        if not items or not fighters:
            return None
        champion = max(fighters, key=lambda card: (card["attack"], card["hp"]))
        return self.drag(champion, items[0])

    @staticmethod
    def losing(table, enemy):
        """Whether the humans fighting `enemy` fall before it does: the one it strikes lasts as many of
        its blows (one each 1.5 s) as its health takes, while all of them strike (one each 1.2 s)."""
        number = table.cards.index(enemy)
        side = [card for card in table.cards if card["state"] == "attack" and card["target"] == number]
        struck = table.cards[enemy["target"]] if 0 <= enemy["target"] < len(table.cards) else None
        if not side or struck is None or enemy["attack"] <= 0:
            return False
        lasts = -(-max(1, struck["hp"]) // enemy["attack"]) * 1.5
        return sum(card["attack"] for card in side) * (lasts // 1.2 + 1) < enemy["hp"]

    @staticmethod
    def kept(steps):
        """The cards the planned recipes use, counted."""
        keep = Counter()
        for recipe in steps:
            keep.update(recipe["cards"])
        return keep

    def short_of_stones(self, table, missing):
        target = self.wanted_pack(table, missing) if self.strategy.climbs_to else FIRST_PACK
        return target is not None and table.user["good3"] < self.content.price(target)


def enemy_tier(content, card):
    """1, 2 or 3 for an enemy by its kind's attack (see TIER_ATTACKS); 0 for any other card."""
    if card["type"] != ENEMY:
        return 0
    attack = int(content.items[card["id"]]["value1"])
    return max(tier for tier, least in TIER_ATTACKS if attack >= least)


def describe(table, missing):
    """One line of what the table holds and what the plans still miss, for following a run year by year."""
    name = table.content.name
    kinds = Counter(name(card["id"]) for card in table.cards)
    return "year %d: %d stones, %d/%d cards, food %d for %d humans; %s; missing %s" % (
        table.year, table.user["good3"], table.card_count, table.limit, table.food(), len(table.humans()),
        " ".join("%s×%d" % (kind, count) for kind, count in kinds.most_common()),
        " ".join("%s×%d" % (name(item), count) for item, count in missing.items()) or "nothing")


def play(strategy_name, seed, content, binary, folder, content_dir, follow=False, last_year=0):
    """One run; returns (run row, year rows). With `follow`, writes each year's table to stderr; with
    `last_year`, the run stops once that year is over."""
    strategy = STRATEGIES[strategy_name](content)
    store = fresh_store(folder, "%s-%d.db" % (strategy_name, seed))
    game = Game(store, seed, binary=binary, extra=["--speed", "6", "--new-run"], content=content_dir)
    years = []
    run = {"strategy": strategy_name, "seed": seed, "years": 0, "realm": 0, "moves": 0, "end": ""}
    run.update({"tier%d" % tier: "" for tier, _ in TIER_ATTACKS})
    seconds = 0.0
    try:
        dump = game.dump()
        bot = Bot(strategy, content, dump["sellZone"])
        year = 1
        year_moves = 0
        avoid = set()
        same_moves = 0
        last = None
        # The latest moves, named in the run's end when it gets stuck, to show what it kept doing.
        recent = deque(maxlen=60)
        while True:
            table = Table(dump, content, avoid)
            user = table.user
            run["realm"] = max(run["realm"], realm_of(user["MaxhumanID"]))
            for card in table.cards:
                tier = enemy_tier(content, card)
                if tier and not run["tier%d" % tier]:
                    run["tier%d" % tier] = user["year"]
            if user["year"] != year:
                if follow:
                    _, missing = bot.plan(table, strategy.goals(table))
                    print("%s %d %s" % (strategy_name, seed, describe(table, missing)), file=sys.stderr)
                years.append({"strategy": strategy_name, "seed": seed, "year": year, "stones": user["good3"],
                              "cards": table.card_count, "humans": len(table.humans()),
                              "realm": realm_of(user["MaxhumanID"])})
                year = user["year"]
                avoid.clear()
                year_moves = 0
            year_moves += 1
            if year_moves > MAX_MOVES_A_YEAR:
                run["end"] = "stuck in year %d (%s; buttons %s)" % (year, "; ".join(
                    "%d× %s" % (times, move.strip()) for move, times in Counter(recent).most_common(2)),
                    " ".join(sorted(dump["buttons"])))
                break
            if not table.humans() and (user["yearTime"] <= 0 or seconds > 30):
                # The last human fell in a fight while the year ran, or starved at its end.
                run["end"] = "fight" if user["yearTime"] > 0 else "hunger"
                break
            if seconds > MAX_SECONDS or year > (last_year or 200):
                run["end"] = "year limit" if last_year else "time limit"
                break
            command = bot.next_move(table)
            # A move that changes nothing (a card the HUD covers, a drop the table refuses, a pack the
            # shop will not sell) is not tried again: the cards it starts from and ends on, or the
            # button, are left alone for the rest of the year. Places are compared to a tenth of a unit
            # (a card pushed aside drifts a little), and a drag that keeps coming back between other
            # moves (two drags undoing each other) counts as well as one repeated at once.
            move = same_place(command)
            same_moves = same_moves + 1 if move == last else 0
            last = move
            recent.append(command)
            if command.startswith("drag") and (same_moves >= 2 or [same_place(earlier) for earlier in list(
                    recent)[-LOOP_WINDOW:]].count(move) >= LOOP_REPEATS):
                x, y, to_x, to_y = (float(part) for part in command.split()[1:5])
                avoid.update({(round(x, 1), round(y, 1)), (round(to_x, 1), round(to_y, 1))})
            elif same_moves >= 2 and command.startswith(("click", "tap")):
                avoid.add(move)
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


class Sheets:
    """runs.csv and years.csv, written a run at a time, so that what is played is kept if the job stops."""

    RUN_FIELDS = ["strategy", "seed", "years", "realm", "moves", "end"] + ["tier%d" % tier for tier, _ in TIER_ATTACKS]
    YEAR_FIELDS = ["strategy", "seed", "year", "stones", "cards", "humans", "realm"]

    def __init__(self, out):
        self.files = [open(out / name, "w", newline="") for name in ("runs.csv", "years.csv")]
        self.runs, self.years = (csv.DictWriter(sheet, fieldnames=fields) for sheet, fields in
                                 zip(self.files, (self.RUN_FIELDS, self.YEAR_FIELDS)))
        self.runs.writeheader()
        self.years.writeheader()

    def add(self, run, years):
        self.runs.writerow(run)
        self.years.writerows(years)
        for sheet in self.files:
            sheet.flush()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        for sheet in self.files:
            sheet.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--strategies", default=",".join(STRATEGIES))
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--binary", default=str(ROOT / "build" / "release" / "xianxia"))
    parser.add_argument("--content", default=str(CONTENT))
    parser.add_argument("--out", default=str(ROOT / "build" / "balance"))
    parser.add_argument("--follow", action="store_true", help="write each year's table to stderr")
    parser.add_argument("--years", type=int, default=YEAR_CAP, help="stop a run after this many years (0: never)")
    args = parser.parse_args()

    content = Content(args.content)
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    # Seed by seed, every strategy in turn, so that a job stopped early leaves as many runs of each.
    games = [(name, seed) for seed in range(args.first_seed, args.first_seed + args.seeds)
             for name in args.strategies.split(",")]
    runs = []
    with tempfile.TemporaryDirectory(prefix="xianxia-balance-") as folder, ThreadPoolExecutor(args.jobs) as pool, \
            Sheets(out) as sheets:
        for future in as_completed([pool.submit(play, name, seed, content, args.binary, folder, args.content,
                                                args.follow, args.years) for name, seed in games]):
            run, years = future.result()
            sheets.add(run, years)
            runs.append(run)
    for name in args.strategies.split(","):
        survived = sorted(run["years"] for run in runs if run["strategy"] == name)
        median = statistics.median(survived) if survived else 0
        print("%-13s median %g years, best %d, top realm %d" % (
            name, median, survived[-1] if survived else 0,
            max(run["realm"] for run in runs if run["strategy"] == name)))
    failed = [run for run in runs if run["end"].startswith("game failed")]
    for run in failed:
        print("%(strategy)s seed %(seed)d: %(end)s" % run)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
