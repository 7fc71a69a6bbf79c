"""What a tool reads of a card in the state dump: its `type` is the type column of its Item row. The
type codes here are those the players and the planner need (the game keeps its own in
src/data/GameIds.h)."""

HUMAN, PRODUCER, SELF_PRODUCING, TOOL, FOOD, ENEMY = 101, 10, 11, 201, 301, 601
# The child: a human who eats but never counts among a recipe's workers.
CHILD = 10100


def is_human(card):
    return card["type"] == HUMAN


def is_worker(card):
    """A human a recipe counts: every human but a child (a child still works a producer)."""
    return is_human(card) and card["id"] != CHILD


def is_food(card):
    return card["type"] == FOOD
