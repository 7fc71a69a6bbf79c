"""Where a tool's finger may go on the driver's screen, in table units."""

# Half the width and the height of the table where cards are put down.
TABLE_HALF = (5.8, 2.9)
# Half the width the 16:9 screen shows, less a hair: a card pushed half past the table's side edge (it
# is eased back within a moment) is pressed on the part that shows, as a finger would.
SIDE_GRIP = 6.3


def shown(x):
    """The place across the table nearest to `x` that the screen shows."""
    return max(-SIDE_GRIP, min(SIDE_GRIP, x))
