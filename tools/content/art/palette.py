"""Colour families shared by the icons, the card frames and the UI."""

def rgb(hex_text):
    hex_text = hex_text.lstrip("#")
    return tuple(int(hex_text[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """Linear blend of two RGB(A) colours, t = 0 gives a."""
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def with_alpha(colour, alpha):
    return tuple(colour[:3]) + (alpha,)


INK = rgb("#2b2118")
PAPER = rgb("#f4ead2")
GOLD = rgb("#e0b84c")
WHITE = (255, 255, 255)

# One family per card frame; the frame each card type uses is fixed by the game rules
# (humans card1; materials, herbs and ores card2; food card3; producers and tools card4;
# enemies card7; pills card8; artefacts card9). card5 and card6 are spares in the same style.
FRAME_COLOURS = {
    "card1": rgb("#2f6f8f"),
    "card2": rgb("#8b6b4a"),
    "card3": rgb("#d07a22"),
    "card4": rgb("#4f8a3c"),
    "card5": rgb("#7a5aa8"),
    "card6": rgb("#5f6b78"),
    "card7": rgb("#a8302c"),
    "card8": rgb("#c9971f"),
    "card9": rgb("#3f58a8"),
}

# Icon background colour by card type code.
TYPE_COLOURS = {
    101: rgb("#3b7ea1"),
    10: rgb("#5a8f3c"),
    11: rgb("#2f9c98"),
    2: rgb("#8b6b4a"),
    302: rgb("#4c9a52"),
    401: rgb("#5a7a99"),
    301: rgb("#d98a2b"),
    303: rgb("#c8941c"),
    501: rgb("#4058a8"),
    201: rgb("#2f8577"),
    601: rgb("#b0302e"),
}

# Halo of a human icon by its quality column, so higher realms glow brighter.
REALM_HALOS = {
    1: rgb("#9fb4c0"),
    2: rgb("#7fd1c7"),
    3: rgb("#f0d37a"),
    4: rgb("#f2a65a"),
    5: rgb("#c99cf0"),
    6: rgb("#fff4c2"),
}

PACK_COLOURS = [rgb(c) for c in ("#a0826d", "#5f9e4f", "#3f9f7f", "#6a7f99", "#b9852a", "#8f4fa0", "#c2413b")]
