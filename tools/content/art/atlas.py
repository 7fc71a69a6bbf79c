"""Packs named pictures into one atlas page and writes NAME.png with its NAME.json index."""
import json
import os

MAX_PAGE = 2048
PADDING = 2


def pack_shelves(sizes, page_width):
    """Places rectangles row by row (tallest first); returns {name: (x, y)} and the page size."""
    order = sorted(sizes, key=lambda name: (-sizes[name][1], name))
    places, x, y, shelf = {}, 0, 0, 0
    for name in order:
        w, h = sizes[name]
        if x + w > page_width:
            x, y, shelf = 0, y + shelf + PADDING, 0
        places[name] = (x, y)
        x += w + PADDING
        shelf = max(shelf, h)
    return places, (page_width, y + shelf)


def write_atlas(out_dir, name, pictures, page_width):
    """pictures: {sprite name: RGBA image}, in the order the JSON should list them."""
    from PIL import Image

    places, (width, height) = pack_shelves({n: p.size for n, p in pictures.items()}, page_width)
    if width > MAX_PAGE or height > MAX_PAGE:
        raise SystemExit(f"atlas {name} is {width}x{height}, over {MAX_PAGE}")
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    sprites = []
    for sprite_name, picture in pictures.items():
        x, y = places[sprite_name]
        page.paste(picture, (x, y))
        sprites.append({"name": sprite_name, "x": x, "y": y, "w": picture.width, "h": picture.height})
    page.save(os.path.join(out_dir, name + ".png"), optimize=True)
    with open(os.path.join(out_dir, name + ".json"), "w", encoding="utf-8") as index:
        json.dump({"image": name + ".png", "sprites": sprites}, index, ensure_ascii=False, indent=1)
        index.write("\n")
    return width, height
