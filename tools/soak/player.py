"""The soak's random player: chooses each move from the state dump, and every move is one a player
could make through the pointer and the buttons. It plays as a restless player who means to go on:
mostly at random, but it keeps the pace at its fastest, sends idle humans to the food producers,
feeds children, buys food-bearing packs while the sect would go hungry, sells when the year end asks
it to sell down to the card limit, takes the card-limit video and resumes from the pause dialog far more
often than it leaves, takes the revival video two times in three, and never sells a human."""

import csv
import re
from collections import Counter
from pathlib import Path

from ..driver.cards import CHILD, FOOD, HUMAN, is_human
from ..driver.screen import TABLE_HALF, shown

RICE_BOWL = 30105
FASTEST_PACE = "3×"
# How much likelier than others a button is pressed. A player who means to go on watches the card-limit
# video and resumes from the pause dialog far more often than leaving, claims finished tasks, and seldom
# pauses or closes a video before its reward. When the whole sect has fallen, it watches the revival
# video two times in three and lets the run end the third: a first run teaches and ends.
BUTTON_WEIGHTS = {"HumanRecover": 2, "GameOver": 1, "VideoCard": 4, "CardSell": 2, "AgainClick": 6, "GameEnd": 0.2,
                  "getBtn": 4, "stopBtn": 0.5, "speedBtn": 0.2, "Close": 0.2}
# How much likelier than others the start-screen buttons that lead back into a run are pressed:
# accepting an agreement, logging in and continuing most, starting afresh and the agreement toggle
# (pressed twice it is off again) a little, unless no run is offered to continue.
TOWARDS_A_RUN = {"OkClick": 10, "Authorise": 10, "TapLogin": 10, "GameAgainClick": 10, "GameStart": 0.5, "isTongyi": 3}
ONLY_A_NEW_RUN = dict(TOWARDS_A_RUN, GameStart=10)


def read_sheet(content, name):
    with open(Path(content) / "tables" / (name + ".csv"), encoding="utf-8-sig") as sheet:
        return list(csv.DictReader(sheet))


class ContentFacts:
    """What a player learns of the shipped tables by playing: which producers yield food, and which
    shop entries sell packs with food or food producers in them (what a card on the table is, the
    dump says)."""

    def __init__(self, content):
        food = {int(row["ID"]) for row in read_sheet(content, "Item") if int(row["type"]) == FOOD}
        self.food_producers = set()
        for row in read_sheet(content, "Output"):
            yields = {int(row["item%d" % n]) for n in range(1, 7) if row.get("item%d" % n, "0") not in ("", "0")}
            if yields & food:
                self.food_producers.add(int(row["ID"]))
        feeding = food | self.food_producers
        feeding_kinds = {row["type"] for row in read_sheet(content, "Bag") if int(row["itemID"]) in feeding}
        prices = read_sheet(content, "BagPrice")
        # (shop entry, price) in the shop's order, which is the table's.
        self.packs = [(index, int(row["price"])) for index, row in enumerate(prices)]
        self.food_packs = [(index, int(row["price"])) for index, row in enumerate(prices) if row["type"] in feeding_kinds]
        self.cheapest_pack = min(int(row["price"]) for row in prices)


def counted(text):
    """The numbers of a HUD counter such as "<color=#ff0000>6/4</color>"."""
    return [int(number) for number in re.findall(r"\d+", re.sub(r"<[^>]*>", "", text or ""))]


class RandomPlayer:
    def __init__(self, rng, facts):
        self.rng = rng
        self.facts = facts
        self.kinds = Counter()

    def next_move(self, dump):
        """The next commands and the simulated seconds they wait."""
        kind, (command, seconds) = self.choose(dump)
        self.kinds[kind] += 1
        return command, seconds

    def choose(self, dump):
        ads = dump.get("ads") or {}
        if ads.get("video") in ("playing", "rewarded"):
            # Watching a video: wait for its reward, now and then close it before the end.
            return self.pick([(10, "watch the video", self.wait_for_video), (0.05, "close the video", self.close_video)], dump)
        cards = dump["cards"]
        user = dump["user"]
        buttons = dump.get("buttons", [])
        texts = dump.get("texts", {})
        moves = [(3, "wait", self.wait)]
        if cards:
            moves += [(5, "drag onto a card", self.drag_onto_card), (1, "drag to a free spot", self.drag_to_spot)]
        if self.wares(dump):
            # Told to sell down to the card limit before the year can end, a player sells.
            selling_to_the_limit = bool(texts.get("GameView.cardtipText")) and dump.get("isYearChange")
            moves.append((8 if selling_to_the_limit else 0.7, "sell", self.sell))
        if user["bagInfos"]:
            moves.append((3, "open a pack", self.open_pack))
        if buttons:
            moves.append((2.5, "press a button", self.click))
        if "GameView.speedBtn" in buttons and texts.get("GameView.speedText") != FASTEST_PACE:
            moves.append((2, "speed up", self.speed_up))
        if self.idle_humans(dump) and self.food_producers(dump):
            moves.append((2, "send a human to food", self.send_to_food))
        if self.lone(dump, CHILD) and self.lone(dump, RICE_BOWL):
            moves.append((3, "feed a child", self.feed_child))
        if self.affordable_packs(dump):
            moves.append((1.5, "buy a pack", self.buy_pack))
        if self.hungry(texts) and self.affordable_packs(dump, self.facts.food_packs):
            moves.append((4, "buy a food pack", self.buy_food_pack))
        return self.pick(moves, dump)

    def pick(self, moves, dump):
        weight, kind, move = self.rng.choices(moves, [weight for weight, _, _ in moves])[0]
        return kind, move(dump)

    # What the table holds.

    def lone(self, dump, item):
        return [card for card in dump["cards"] if card["id"] == item and card["stack"] == -1]

    def idle_humans(self, dump):
        return [card for card in dump["cards"] if is_human(card) and card["stack"] == -1]

    def food_producers(self, dump):
        return [card for card in dump["cards"] if card["id"] in self.facts.food_producers]

    def wares(self, dump):
        """What may be sold: never a human, and no food while the sect would go hungry."""
        keep = {HUMAN, FOOD} if self.hungry(dump.get("texts", {})) else {HUMAN}
        return [card for card in dump["cards"] if card["type"] not in keep]

    @staticmethod
    def hungry(texts):
        numbers = counted(texts.get("GameView.goodNum1"))
        return len(numbers) == 2 and numbers[1] < numbers[0]

    def affordable_packs(self, dump, packs=None):
        """The shop entries whose pack the stones pay for, of `packs` or of all."""
        stones = dump["user"]["good3"]
        buttons = dump.get("buttons", [])
        return [index for index, price in (self.facts.packs if packs is None else packs)
                if price <= stones and "GameView.GameGoodIcons[%d]" % index in buttons]

    # The moves.

    def wait(self, dump):
        seconds = self.rng.choice([0.5, 1, 2, 5, 10, 20])
        return "wait %s\n" % seconds, seconds

    def wait_for_video(self, dump):
        return "wait 2\n", 2

    def close_video(self, dump):
        return "click AdOverlayView.Close\n", 0

    def drag_onto_card(self, dump):
        card, target = self.rng.choice(dump["cards"]), self.rng.choice(dump["cards"])
        return self.drag(card, target)

    def drag_to_spot(self, dump):
        return self.drag_to(self.rng.choice(dump["cards"]),
                            (self.rng.uniform(-TABLE_HALF[0], TABLE_HALF[0]), self.rng.uniform(-TABLE_HALF[1], TABLE_HALF[1])))

    def sell(self, dump):
        zone = dump["sellZone"]
        return self.drag_to(self.rng.choice(self.wares(dump)), (zone["x"], zone["y"]))

    def open_pack(self, dump):
        pack = self.rng.choice(dump["user"]["bagInfos"])
        return "tap %.3f %.3f\n" % (pack["x"], pack["y"]), 0

    def click(self, dump):
        buttons = dump.get("buttons", [])
        weights = [BUTTON_WEIGHTS.get(name.split(".")[-1], 1) for name in buttons]
        return "click %s\n" % self.rng.choices(buttons, weights)[0], 0

    def speed_up(self, dump):
        return "click GameView.speedBtn\n", 0

    def send_to_food(self, dump):
        return self.drag(self.rng.choice(self.idle_humans(dump)), self.rng.choice(self.food_producers(dump)))

    def feed_child(self, dump):
        return self.drag(self.rng.choice(self.lone(dump, RICE_BOWL)), self.rng.choice(self.lone(dump, CHILD)))

    def buy_pack(self, dump):
        return "click GameView.GameGoodIcons[%d]\n" % self.rng.choice(self.affordable_packs(dump)), 0

    def buy_food_pack(self, dump):
        return "click GameView.GameGoodIcons[%d]\n" % self.rng.choice(self.affordable_packs(dump, self.facts.food_packs)), 0

    def click_towards_a_run(self, dump):
        """At the start screen: any button, but mostly those that accept, log in and start or continue,
        then the wait a player gives the loading bar."""
        self.kinds["press at the start screen"] += 1
        buttons = dump.get("buttons", [])
        towards = TOWARDS_A_RUN if "LoginView.GameAgainClick" in dump["buttons"] else ONLY_A_NEW_RUN
        weights = [towards.get(name.split(".")[-1], 1) for name in buttons]
        return "click %s\nwait 2\n" % self.rng.choices(buttons, weights)[0], 0

    def drag(self, card, onto):
        return self.drag_to(card, (onto["x"], onto["y"] - 0.25))

    @staticmethod
    def drag_to(card, to):
        """A drag from the card to `to`, both on the part of the table the screen shows."""
        return "drag %.3f %.3f %.3f %.3f\n" % (shown(card["x"]), card["y"], shown(to[0]), to[1]), 0
