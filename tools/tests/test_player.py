"""The soak's random player: what it knows of the tables, and that every move it makes is one a
player could make, on the real dump and on dumps made to order."""

import random

import pytest

from tools.faults.kill_trials import next_command
from tools.soak.player import ContentFacts, RandomPlayer, counted

from .dumps import TABLES, board, card, wolf_hunts

CHILD, MORTAL, FOREST, FIELD, WOOD, FRUIT, RICE = 10100, 10101, 1001, 1002, 201, 30101, 30105
HUNGRY = {"GameView.goodNum1": "<color=#C83434>需2/有1</color>"}
FED = {"GameView.goodNum1": "需1/有3"}


@pytest.fixture(scope="module")
def facts():
    return ContentFacts(TABLES)


def test_the_player_knows_the_food_producers_and_the_packs_that_feed(facts):
    assert facts.food_producers == {FOREST, FIELD}
    assert facts.packs == [(0, 3), (1, 8), (2, 15), (3, 40), (4, 60)]
    assert facts.food_packs == [(0, 3)], "only the first pack deals food or a food producer"
    assert facts.cheapest_pack == 3


@pytest.mark.parametrize("text, numbers", [
    ("<color=#ff0000>6/4</color>", [6, 4]),
    ("需9/有7", [9, 7]),
    ("", []),
    (None, []),
])
def test_a_hud_counter_is_read_without_its_colour(text, numbers):
    assert counted(text) == numbers


@pytest.mark.parametrize("texts, wares", [
    (FED, [FIELD, WOOD, FRUIT]),
    (HUNGRY, [FIELD, WOOD]),
])
def test_the_player_never_sells_a_human_nor_food_while_the_sect_would_go_hungry(facts, texts, wares):
    dump = board([card(MORTAL), card(CHILD), card(FIELD), card(WOOD), card(FRUIT)], texts=texts)
    player = RandomPlayer(random.Random(1), facts)
    assert [ware["id"] for ware in player.wares(dump)] == wares


@pytest.mark.parametrize("stones, buttons, affordable", [
    (10, ["GameView.GameGoodIcons[0]", "GameView.GameGoodIcons[1]"], [0, 1]),
    (5, ["GameView.GameGoodIcons[0]", "GameView.GameGoodIcons[1]"], [0]),
    # A shop entry the HUD does not show cannot be bought.
    (10, ["GameView.GameGoodIcons[1]"], [1]),
])
def test_the_player_buys_only_packs_it_can_pay_for_and_press(facts, stones, buttons, affordable):
    dump = board([card(MORTAL)], stones=stones, buttons=buttons)
    assert RandomPlayer(random.Random(1), facts).affordable_packs(dump) == affordable


def made_to_order():
    cards = [card(MORTAL), card(CHILD), card(RICE), card(FIELD), card(WOOD), card(FRUIT)]
    return board(cards, texts=HUNGRY, buttons=["GameView.speedBtn", "GameView.GameGoodIcons[0]"],
                 user={"year": 1, "yearTime": 50, "good3": 5, "bagInfos": [{"x": 1.5, "y": 2.0}]})


@pytest.mark.parametrize("dump", [wolf_hunts(), made_to_order()], ids=["real", "made to order"])
def test_every_move_presses_what_the_dump_shows_and_sells_no_human(facts, dump):
    places = {("%.3f" % card["x"], "%.3f" % card["y"]): card for card in dump["cards"]}
    packs = {("%.3f" % pack["x"], "%.3f" % pack["y"]) for pack in dump["user"]["bagInfos"]}
    zone = ("%.3f" % dump["sellZone"]["x"], "%.3f" % dump["sellZone"]["y"])
    for seed in range(300):
        command, seconds = RandomPlayer(random.Random(seed), facts).next_move(dump)
        word, *args = command.split()
        if word == "drag":
            taken = places[tuple(args[:2])]
            assert not (tuple(args[2:]) == zone and taken["type"] == 101), "a human sold: " + command
        elif word == "tap":
            assert tuple(args) in packs
        elif word == "click":
            assert args[0] in dump["buttons"]
        else:
            assert word == "wait" and float(args[0]) == seconds
        assert command.endswith("\n") and command.count("\n") == 1


@pytest.mark.parametrize("player", ["soak", "kill trials"])
def test_a_card_pushed_half_past_a_side_edge_is_pressed_where_the_screen_shows_it(facts, player):
    # Cards come to rest within the table's edges, but one pushed past them is eased back only in a moment.
    dump = board([card(MORTAL, x=-6.413), card(WOOD, x=6.9), card(FIELD, x=0.0)], texts=FED)
    for seed in range(300):
        rng = random.Random(seed)
        command = RandomPlayer(rng, facts).next_move(dump)[0] if player == "soak" else next_command(dump, rng)[0]
        if command.startswith("drag"):
            x, _, to_x, _ = (float(number) for number in command.split()[1:])
            assert abs(x) <= 6.3 and abs(to_x) <= 6.3, command


@pytest.mark.parametrize("video", ["playing", "rewarded"])
def test_while_a_video_plays_the_player_only_waits_or_closes_it(facts, video):
    dump = board([card(MORTAL)], ads={"video": video})
    moves = {RandomPlayer(random.Random(seed), facts).next_move(dump)[0] for seed in range(300)}
    assert moves <= {"wait 2\n", "click AdOverlayView.Close\n"}


def test_at_the_start_screen_the_player_presses_a_button_and_gives_the_loading_bar_time(facts):
    dump = {"buttons": ["LoginView.GameStart", "LoginView.GameAgainClick"]}
    for seed in range(50):
        command, _ = RandomPlayer(random.Random(seed), facts).click_towards_a_run(dump)
        press, wait = command.splitlines()
        assert press.split()[1] in dump["buttons"] and wait == "wait 2"
