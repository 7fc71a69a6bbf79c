"""The driver's client: what it sends the game, how it reads the dumps back, and what it says when
the game ends before answering; against a stand-in game that answers with a real dump."""

import stat
import sys

import pytest

from tools.driver.cards import ENEMY, is_food, is_human, is_worker
from tools.driver.game import Game, GameEnded

from .dumps import WOLF_HUNTS, card, wolf_hunts

# Writes what it is sent to `heard`; answers each "dump -" with the dump line; "end N" writes a
# message and ends with exit code N, "cut N" the same after the start of a dump.
STAND_IN = """#!{python}
import sys
dump = open({dump!r}, "rb").read()
with open({heard!r}, "w") as heard:
    for line in sys.stdin:
        heard.write(line)
        heard.flush()
        if line == "dump -\\n":
            sys.stdout.buffer.write(dump)
            sys.stdout.flush()
        elif line.startswith(("end ", "cut ")):
            sys.stdout.write('{{"cut' if line.startswith("cut") else "")
            sys.stderr.write("stdin:3: the game stops here\\n")
            sys.exit(int(line.split()[1]))
"""


@pytest.fixture
def stand_in(tmp_path):
    program = tmp_path / "game"
    program.write_text(STAND_IN.format(python=sys.executable, dump=str(WOLF_HUNTS), heard=str(tmp_path / "heard")))
    program.chmod(program.stat().st_mode | stat.S_IXUSR)
    return program


def start(stand_in, tmp_path):
    return Game(tmp_path / "store.db", 5, binary=stand_in, content=tmp_path)


def test_a_dump_is_asked_for_after_the_commands_and_read_back_whole(stand_in, tmp_path):
    game = start(stand_in, tmp_path)
    assert game.dump("wait 1\n") == wolf_hunts()
    assert game.dump() == wolf_hunts()
    assert game.close() == 0
    assert (tmp_path / "heard").read_text() == "wait 1\ndump -\ndump -\n"


@pytest.mark.parametrize("ending", ["end 3\n", "cut 3\n"])
def test_a_game_that_ends_before_answering_says_its_exit_code_and_what_it_wrote(stand_in, tmp_path, ending):
    game = start(stand_in, tmp_path)
    game.send(ending)
    with pytest.raises(GameEnded) as ended:
        game.dump()
    assert ended.value.code == 3
    assert "stdin:3: the game stops here" in str(ended.value)
    assert game.complete_lines() == [], "the half line it left is no dump"


def test_what_a_tool_reads_of_the_real_dump():
    dump = wolf_hunts()
    stone, wolf, human = dump["cards"]
    assert [(each["id"], each["x"], each["y"]) for each in dump["cards"]] == [(202, -4.5, 0.0), (60101, 2.0, 0.0),
                                                                            (10101, -3.0, 0.0)]
    assert [is_human(each) for each in dump["cards"]] == [False, False, True]
    assert is_worker(human) and not is_worker(card(10100)), "a child is no worker"
    assert wolf["type"] == ENEMY and wolf["state"] == "searching" and dump["cards"][wolf["target"]] is human
    assert not is_food(stone) and is_food(card(30105))
