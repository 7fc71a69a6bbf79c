"""The planner: which recipes lead to the wanted cards from the cards at hand, and what is missing."""

from collections import Counter

import pytest

from tools.balance.plan import Content, plan

from .dumps import TABLES

CHILD, MORTAL, CULTIVATOR, FIELD, STOVE, FURNACE = 10100, 10101, 10102, 1002, 20102, 20101
WOOD, STONE, GRAIN, HERB, PILL, RICE = 201, 202, 30102, 30201, 30311, 30105


def planned(content, goals, free=(), tools=()):
    steps, missing = plan(content, goals, Counter(free), set(tools))
    return [recipe["product"] for recipe in steps], dict(missing)


@pytest.mark.parametrize("goals, free, tools, steps, missing", [
    # Everything at hand: the pill first, then the breakthrough it goes into; the furnace stays.
    ([CULTIVATOR], [MORTAL, HERB, HERB], [FURNACE], [PILL, CULTIVATOR], {}),
    # Nothing at hand: the mortal too is made (a child fed rice, cooked at a stove built first), and
    # every raw card of the chain is missing, each tool once.
    ([CULTIVATOR], [], [], [PILL, STOVE, RICE, MORTAL, CULTIVATOR],
     {HERB: 2, FURNACE: 1, GRAIN: 2, STONE: 2, WOOD: 1, CHILD: 1}),
    # Cards at hand are used up: the second field lacks its wood and stone.
    ([FIELD, FIELD], [WOOD, STONE], [], [FIELD, FIELD], {WOOD: 1, STONE: 1}),
    # A tool is made once and not used up: the stove before the first rice, none before the second.
    ([RICE, RICE], [GRAIN] * 4 + [STONE, STONE, WOOD], [], [STOVE, RICE, RICE], {}),
    # A card at hand is taken as it is, not made again.
    ([STOVE], [STOVE], [], [], {}),
])
def test_the_plan_makes_ingredients_before_what_they_go_into(content, goals, free, tools, steps, missing):
    assert planned(content, goals, free, tools) == (steps, missing)


def test_a_recipe_that_needs_its_own_product_further_down_ends_as_missing():
    # Wood made from a field, and a field from wood: the loop stops at the second field.
    content = Content(TABLES)
    content.by_product[WOOD] = [{"id": 1, "product": WOOD, "cards": [FIELD], "tool": None, "consumed": [FIELD],
                                 "humans": 0}]
    assert planned(content, [FIELD], [STONE]) == ([WOOD, FIELD], {FIELD: 1})


@pytest.mark.parametrize("pack, item, bought, chance", [
    (101, 30101, 0, 3 * 20 / 30),
    # Dealt only from the second pack on: the chance of the second spread over the first two.
    (102, FURNACE, 0, 4 * 5 / 10 / 2),
    (102, FURNACE, 1, 4 * 5 / 10),
    (102, STONE, 0, 4.0),
    (102, STONE, 3, 4 * 5 / 10),
    (101, STONE, 0, 0.0),
])
def test_a_pack_brings_a_card_by_its_weight_from_its_stage_on(content, pack, item, bought, chance):
    assert content.pack_chance(pack, item, bought) == pytest.approx(chance)


def test_the_tables_are_read_as_the_game_reads_them(content):
    assert content.is_worker(MORTAL) and not content.is_worker(CHILD), "a child never counts"
    assert not content.is_worker(STONE)
    assert content.produced_by(GRAIN) == [FIELD]
    assert content.produced_by(60101, share=0.15) == [], "the forest's wolves are too rare to work for"
    assert [content.ration(year) for year in (1, 3, 4, 9)] == [1, 1, 3, 1], "a year no row covers eats 1"
    assert content.price(102) == 8
