"""The balance bot's strategies: what each plans towards, what it keeps and sells, and which move comes
first, on dumps made to order and on a real one."""

import pytest

from tools.balance.bot import (FIRST_PACK, FOOD, JUNK, NEEDED, SPARE_FOOD, Bot, FoodFirst, RealmLadder, SellSurplus, Table,
                               grip)

from .dumps import board, card, wolf_hunts

CHILD, MORTAL, CULTIVATOR, FOUNDATION, TOP_HUMAN = 10100, 10101, 10102, 10103, 10111
FOREST, FIELD, INVASION, STOVE, FURNACE, WOLF = 1001, 1002, 1014, 20102, 20101, 60101
WOOD, STONE, FRUIT, GRAIN, RICE, HERB, PILL = 201, 202, 30101, 30102, 30105, 30201, 30311


def table_of(content, *items, **dump):
    return Table(board([card(item) for item in items], **dump), content)


def bot(strategy, content, dump=None):
    return Bot(strategy(content), content, (dump or board([]))["sellZone"])


@pytest.mark.parametrize("strategy, items, goals", [
    (FoodFirst, [MORTAL], [STOVE, FIELD, FIELD, CULTIVATOR]),
    (FoodFirst, [MORTAL, CHILD, STOVE, FIELD], [FIELD, FIELD, CULTIVATOR]),
    # The careful sect raises a guardian to 筑基 and no further; the trader never breaks through.
    (FoodFirst, [CULTIVATOR, STOVE, FIELD, FIELD], [FOUNDATION]),
    (FoodFirst, [FOUNDATION, STOVE, FIELD, FIELD, FIELD], []),
    (SellSurplus, [CULTIVATOR, STOVE, FIELD, FIELD], []),
    # The ladder climbs one realm above its best human, up to the top.
    (RealmLadder, [MORTAL, STOVE, FIELD, FIELD], [CULTIVATOR]),
    (RealmLadder, [TOP_HUMAN, STOVE, FIELD, FIELD], []),
])
def test_a_strategy_plans_a_stove_a_field_a_head_and_one_more_and_the_ladder_the_next_realm(
        content, strategy, items, goals):
    assert strategy(content).goals(table_of(content, *items)) == goals


@pytest.mark.parametrize("strategy, items, steps, missing", [
    # With a stove, every two grains are cooked first.
    (SellSurplus, [MORTAL, STOVE, FIELD, FIELD] + [GRAIN] * 5, [RICE, RICE], {}),
    # The ladder wants three adults: its child is fed the rice, and the grown child is the one who
    # breaks through (the adult it has counts for the growing); the trader keeps the rice.
    (RealmLadder, [CHILD, MORTAL, STOVE, FIELD, FIELD, FIELD, RICE], [PILL, MORTAL, CULTIVATOR],
     {HERB: 2, FURNACE: 1}),
    (SellSurplus, [CHILD, MORTAL, STOVE, FIELD, FIELD, FIELD, RICE], [], {}),
])
def test_the_bot_cooks_grows_a_child_when_short_of_adults_then_plans_its_goals(
        content, strategy, items, steps, missing):
    table = table_of(content, *items)
    planned, lacking = bot(strategy, content).plan(table, strategy(content).goals(table))
    assert ([recipe["product"] for recipe in planned], dict(lacking)) == (steps, missing)


def test_what_a_craft_uses_is_not_at_hand_but_what_it_makes_is(content):
    cards = [card(STOVE, stack=0), card(GRAIN, stack=0), card(GRAIN, stack=0), card(MORTAL, stack=0), card(GRAIN)]
    crafting = {"cards": [0, 1, 2, 3], "state": "compose2", "row": 3201}
    available = Table(board(cards, stacks=[crafting]), content).available()
    assert +available == {GRAIN: 1, RICE: 1}


@pytest.mark.parametrize("items, keep, worst, sold", [
    # Never a human, an enemy or a self-producing card; one tool of a kind stays, two stoves.
    ([MORTAL, WOLF, INVASION, STOVE, STOVE, STOVE, FURNACE, WOOD, STONE], {STONE: 1}, JUNK, [WOOD, STOVE]),
    # What a plan keeps goes after the junk, cheapest first.
    ([MORTAL, WOLF, INVASION, STOVE, STOVE, STOVE, FURNACE, WOOD, STONE], {STONE: 1}, NEEDED, [WOOD, STOVE, STONE]),
    # Food beyond the year end's need and the reserve ((1 human + 2) × 1) is spare, the cheapest first.
    ([MORTAL, FRUIT, FRUIT, FRUIT, RICE], {}, SPARE_FOOD, [FRUIT, FRUIT, FRUIT]),
    ([MORTAL, FRUIT, FRUIT, FRUIT, RICE], {}, FOOD, [FRUIT, FRUIT, FRUIT, RICE]),
    # An idle producer goes only when the table must shrink.
    ([MORTAL, FOREST, WOOD], {}, JUNK, [WOOD]),
    ([MORTAL, FOREST, WOOD], {}, NEEDED, [WOOD, FOREST]),
])
def test_the_bot_sells_the_least_missed_first_and_never_a_human(content, items, keep, worst, sold):
    table = table_of(content, *items)
    wares = bot(FoodFirst, content).sellable(table, keep, worst)
    assert [ware["id"] for ware in wares] == sold
    if sold and sold[-1] == STOVE:
        assert wares[-1] is table.cards[5], "the third stove goes"


@pytest.mark.parametrize("strategy, change, move", [
    # The real dump plays at 1× with a wolf hunting the human: the careful bot meets it with him (the
    # strongest worker) at that pace ...
    (FoodFirst, {}, "drag -3.000 0.000 2.000 0.000\n"),
    # ... and slows down to it first; the trader, in a hurry, speeds up.
    (FoodFirst, {"texts": {"GameView.speedText": "3×"}}, "click GameView.speedBtn\n"),
    (SellSurplus, {}, "click GameView.speedBtn\n"),
    (SellSurplus, {"texts": {"GameView.speedText": "3×"}}, "drag -3.000 0.000 2.000 0.000\n"),
    # A card-limit dialog, the recipe book and a claimable task come before anything else.
    (FoodFirst, {"buttons": ["CardEndView.CardSell"]}, "click CardEndView.CardSell\n"),
    (FoodFirst, {"buttons": ["PeifangView.closeBtn"]}, "click PeifangView.closeBtn\n"),
    (FoodFirst, {"buttons": ["GameView.getBtn"]}, "click GameView.getBtn\n"),
])
def test_the_bot_first_clears_dialogs_and_sets_its_pace_then_defends(content, strategy, change, move):
    dump = wolf_hunts()
    for member, value in change.items():
        dump[member] = dict(dump[member], **value) if isinstance(value, dict) else dump[member] + value
    assert bot(strategy, content, dump).next_move(Table(dump, content)) == move


@pytest.mark.parametrize("limit, move", [
    # The herb no plan needs goes first, onto the sell zone.
    (4, "drag -4.000 0.000 5.200 -2.400\n"),
    (5, "wait 1\n"),
])
def test_at_the_year_end_the_bot_sells_down_to_the_limit_then_waits(content, limit, move):
    dump = board([card(MORTAL), card(HERB), card(STOVE), card(FIELD), card(FIELD)], limit=limit, isYearChange=True)
    assert bot(SellSurplus, content, dump).next_move(Table(dump, content)) == move


@pytest.mark.parametrize("strategy, humans, food, stones, pack", [
    # The careful sect turns spare stones into humans (宗门礼包, 60) while under its cap of a third of the
    # card limit and fed (a ration of 1 a head and 2 in reserve), keeping ten back ...
    (FoodFirst, 2, 4, 70, 106),
    (FoodFirst, 2, 4, 69, FIRST_PACK),
    # ... and, the sect full or short of food, into its champion's pills (百宝礼包, 40).
    (FoodFirst, 2, 3, 70, 105),
    (FoodFirst, 7, 9, 50, 105),
    (FoodFirst, 7, 9, 49, FIRST_PACK),
    (RealmLadder, 2, 4, 70, 106),
    # The trader spends as it goes, on the dearest pack it can pay for.
    (SellSurplus, 2, 0, 100, 103),
    (SellSurplus, 2, 0, 14, 102),
])
def test_a_careful_strategy_spends_spare_stones_on_humans_then_counters(content, strategy, humans, food, stones,
                                                                        pack):
    table = Table(board([card(MORTAL)] * humans + [card(FRUIT)] * food, stones=stones), content)
    assert bot(strategy, content).buy(table, {}) == pack


@pytest.mark.parametrize("x, y, pressed", [
    (1.0, 0.0, (1.0, 0.0)),
    # Half under the shop list: pressed on its upper strip.
    (1.0, -2.5, (1.0, -2.0)),
    # Half past a side edge: pressed on the half that shows.
    (7.0, 0.0, (6.3, 0.0)),
    (-7.0, -2.5, (-6.3, -2.0)),
])
def test_a_card_is_pressed_where_it_shows(x, y, pressed):
    assert grip({"x": x, "y": y}) == pytest.approx(pressed)


@pytest.mark.parametrize("below_y, pressed", [
    # The newer card drawn over the lower half of the older: the older is pressed on its upper strip.
    (-0.5, (0.0, 0.5)),
    # Lying wholly over it: the older cannot be taken at all.
    (0.0, None),
])
def test_a_card_another_lies_over_is_pressed_where_it_is_in_front(content, below_y, pressed):
    table = Table(board([card(STONE, x=0.0), card(WOOD, x=0.0, y=below_y)]), content)
    older = table.cards[0]
    assert (grip(older) if not older["covered"] else None) == (pytest.approx(pressed) if pressed else None)
    assert (older in table.lone) == (pressed is not None)


@pytest.mark.parametrize("enemy_hp, move", [
    # The wolf would outlast the wounded mortal it fights: the strongest free adult joins the fight.
    (20, "drag 0.000 0.000 3.000 0.000\n"),
    # It falls at the mortal's next blow: nobody else is sent.
    (1, None),
])
def test_more_of_the_sect_joins_a_fight_its_fighter_would_lose(content, enemy_hp, move):
    cards = [card(MORTAL, x=-3.0, state="attack", target=2, hp=2), card(CULTIVATOR, x=0.0, hp=12),
             card(WOLF, x=3.0, state="attack", target=0, hp=enemy_hp)]
    dump = board(cards)
    assert bot(FoodFirst, content, dump).defend(Table(dump, content)) == move


@pytest.mark.parametrize("fighter_x, move", [
    # A fight starts when the two touch: one lying on the enemy already is first drawn aside.
    (2.9, "drag 2.900 0.000 1.350 0.000\n"),
    (0.0, "drag 0.000 0.000 3.000 0.000\n"),
])
def test_a_fighter_lying_on_the_enemy_is_drawn_aside_before_it_is_set_on_it(content, fighter_x, move):
    cards = [card(CULTIVATOR, x=fighter_x, hp=12), card(WOLF, x=3.0, state="searching")]
    dump = board(cards)
    assert bot(FoodFirst, content, dump).defend(Table(dump, content)) == move
