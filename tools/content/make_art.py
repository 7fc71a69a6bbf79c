"""Draws every picture of the game and writes the four atlases to content/art/:
icons (one picture per `res` of the Item and BagPrice tables), cards (frames card1..card9),
ui (screen sprites) and effects (one-shot frame sequences).

Run with Debian's Python, which has Pillow:  /usr/bin/python3 -m tools.content.make_art
Needs fonts-noto-cjk."""
import csv
import os

from .art.atlas import write_atlas
from .art.cards import all_card_frames
from .art.effects import all_effect_frames
from .art.icons import item_icon, pack_icon
from .art.ui import all_ui_sprites

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TABLES = os.path.join(ROOT, "content", "tables")
ART = os.path.join(ROOT, "content", "art")
GLYPHS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icon_glyphs.csv")
# Icons are drawn at 160 pixels and stored at this size, so that every card's picture fits one atlas page
# (a phone's GPU is sure to take 2048 pixels a side); the card shows it at its own size either way.
ICON_PIXELS = 128


def read_rows(path):
    with open(path, encoding="utf-8-sig", newline="") as sheet:
        return list(csv.DictReader(sheet))


def stored(icon):
    from PIL import Image

    return icon.resize((ICON_PIXELS, ICON_PIXELS), Image.LANCZOS)


def icon_pictures():
    glyphs = {row["res"]: row["glyph"] for row in read_rows(GLYPHS)}
    pictures, missing = {}, []
    for row in read_rows(os.path.join(TABLES, "Item.csv")):
        if row["res"] not in glyphs:
            missing.append(row["res"])
        elif row["res"] not in pictures:
            pictures[row["res"]] = stored(item_icon(glyphs[row["res"]], int(row["type"]), int(row["quality"])))
    for index, row in enumerate(read_rows(os.path.join(TABLES, "BagPrice.csv"))):
        if row["res"] not in glyphs:
            missing.append(row["res"])
        else:
            pictures[row["res"]] = stored(pack_icon(glyphs[row["res"]], index))
    if missing:
        raise SystemExit("no glyph in icon_glyphs.csv for: " + ", ".join(missing))
    return pictures


def main():
    os.makedirs(ART, exist_ok=True)
    for name, pictures, width in (("icons", icon_pictures(), 1960), ("cards", all_card_frames(), 800),
                                  ("ui", all_ui_sprites(), 1024), ("effects", all_effect_frames(), 1560)):
        w, h = write_atlas(ART, name, pictures, width)
        print(f"{name}: {len(pictures)} sprites, {w}x{h}")


if __name__ == "__main__":
    main()
