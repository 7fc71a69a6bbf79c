"""Cuts Noto Sans CJK SC down to the characters the game shows and writes
content/fonts/NotoSansSC-Game.otf.

Kept: printable ASCII, common CJK punctuation, every character of content/tables/*.csv and
content/text/*.txt, every
non-ASCII character in the string literals of src/**/*.cpp and src/**/*.h, the characters of
tools/content/extra_chars.txt and the 3755 common characters of GB2312 level 1.

    /usr/bin/python3 -m tools.content.make_font           # build the font
    /usr/bin/python3 -m tools.content.make_font --check   # exit 1 naming any character it lacks

Needs fonts-noto-cjk and python3-fonttools."""
import argparse
import glob
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOURCE_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
SIMPLIFIED_CHINESE_FACE = 2
GAME_FONT = os.path.join(ROOT, "content", "fonts", "NotoSansSC-Game.otf")
EXTRA_CHARS = os.path.join(ROOT, "tools", "content", "extra_chars.txt")
PUNCTUATION = "，。！？：；、“”‘’（）《》【】「」『』…—·～％＋－×÷"

RAW_STRING = re.compile(r'R"([^(\s]*)\((.*?)\)\1"', re.S)
STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def ascii_chars():
    return {chr(c) for c in range(0x20, 0x7F)}


def gb2312_level1():
    chars = set()
    for high in range(0xB0, 0xD8):
        for low in range(0xA1, 0xFF):
            try:
                chars.add(bytes((high, low)).decode("gb2312"))
            except UnicodeDecodeError:
                pass  # the last row of level 1 is not full
    return chars


def content_chars():
    chars = set()
    for pattern in (("tables", "*.csv"), ("text", "*.txt")):
        for path in glob.glob(os.path.join(ROOT, "content", *pattern)):
            with open(path, encoding="utf-8-sig") as content:
                chars.update(content.read())
    return chars


def source_literal_chars():
    chars = set()
    for pattern in ("*.cpp", "*.h"):
        for path in glob.glob(os.path.join(ROOT, "src", "**", pattern), recursive=True):
            with open(path, encoding="utf-8", errors="replace") as source:
                text = source.read()
            for _, body in RAW_STRING.findall(text):
                chars.update(c for c in body if ord(c) > 0x7F)
            for body in STRING.findall(RAW_STRING.sub("", text)):
                chars.update(c for c in body if ord(c) > 0x7F)
    return chars


def extra_chars():
    with open(EXTRA_CHARS, encoding="utf-8") as extra:
        return {c for line in extra if not line.startswith("#") for c in line.strip()}


def needed_chars():
    chars = ascii_chars() | set(PUNCTUATION) | gb2312_level1() | content_chars() | source_literal_chars() | extra_chars()
    return {c for c in chars if c.isprintable() and c != "\ufeff"}


def covered(font_path, chars, font_number=-1):
    font = TTFont(font_path, fontNumber=font_number, lazy=True)
    cmap = font.getBestCmap()
    return {c for c in chars if ord(c) in cmap}


def build(chars):
    available = covered(SOURCE_FONT, chars, SIMPLIFIED_CHINESE_FACE)
    lacking = chars - available
    if lacking:
        sys.exit("the source font has no glyph for: " + "".join(sorted(lacking)))
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.layout_features = ["*"]
    # Keeping the source timestamp makes the output byte-identical when nothing changed.
    font = TTFont(SOURCE_FONT, fontNumber=SIMPLIFIED_CHINESE_FACE, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(chars)))
    subsetter.subset(font)
    os.makedirs(os.path.dirname(GAME_FONT), exist_ok=True)
    font.save(GAME_FONT)
    print(f"{GAME_FONT}: {len(chars)} characters, {os.path.getsize(GAME_FONT)} bytes")


def check(chars):
    if not os.path.exists(GAME_FONT):
        sys.exit(f"{GAME_FONT} is missing; run python3 -m tools.content.make_font")
    missing = chars - covered(GAME_FONT, chars)
    if missing:
        sys.exit(f"{len(missing)} characters missing from the game font, run python3 -m tools.content.make_font: "
                 + "".join(sorted(missing)))
    print(f"the game font covers all {len(chars)} characters")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only verify the committed font")
    chars = needed_chars()
    if parser.parse_args().check:
        check(chars)
    else:
        build(chars)


if __name__ == "__main__":
    main()
