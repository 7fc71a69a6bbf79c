"""The tools' test fixtures: a miniature of the tables (content/tables/, only the columns the tools
read), a real state dump of the game, and dumps made to order with only the members the tools read,
each card's type and numbers taken from the miniature Item table as the game takes them from its own."""

import csv
import json
from pathlib import Path

HERE = Path(__file__).resolve().parent
TABLES = HERE / "content"

with open(TABLES / "tables" / "Item.csv", encoding="utf-8") as sheet:
    ITEMS = {int(row["ID"]): row for row in csv.DictReader(sheet)}

# tests/fixtures/driver/fight-run.json continued with seed 5 and dumped at once: the wolf (60101) hunts
# the human (10101), a stone (202) lies apart, the pace is 1×.
WOLF_HUNTS = HERE / "fixtures" / "wolf-hunts.json"


def wolf_hunts():
    return json.loads(WOLF_HUNTS.read_text())


def card(item, stack=-1, state="normal", **fields):
    row = ITEMS[item]
    made = {"id": item, "x": None, "y": 0.0, "stack": stack, "index": 0, "attack": int(row["value1"]), "hp": 1,
            "state": state, "target": -1, "type": int(row["type"]),
            "layer": "enemy" if row["type"] == "601" else "gameCollider" if stack == -1 else "child", "sortingOrder": 0}
    made.update(fields)
    return made


def board(cards, stacks=(), year=1, year_time=100, stones=10, limit=20, buttons=(), texts=None, **members):
    """A dump of a table in play at the fastest pace; cards without a place lie in a row, a unit apart."""
    cards = [dict(each, x=-5.0 + index if each["x"] is None else each["x"]) for index, each in enumerate(cards)]
    dump = {"cards": cards, "stacks": list(stacks),
            "user": {"year": year, "yearTime": year_time, "good3": stones, "bagInfos": [], "bagtimes": {},
                     "MaxhumanID": max((each["id"] for each in cards if each["type"] == 101), default=0)},
            "texts": {"GameView.goodNum2": "%d/%d" % (len(cards), limit), "GameView.speedText": "3×"},
            "buttons": list(buttons), "packs": [], "sellZone": {"x": 5.2, "y": -2.4}, "isYearChange": False,
            "ads": {"video": "hidden"}, "views": ["GameView"], "killHuman": []}
    dump["texts"].update(texts or {})
    dump.update(members)
    return dump
