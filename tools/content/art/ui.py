"""Sprites of the screens: buttons, panels, counter icons, the sell zone, the fight marker,
progress bars, recipe-book parts and the start-screen title. Labels are drawn by the game."""
from PIL import ImageDraw, ImageFilter

from .draw import Canvas, fill_mask, glow, outlined_text, polygon_points, serif, shadow, shape_mask, vertical_gradient
from .palette import GOLD, INK, PAPER, WHITE, mix, rgb, with_alpha

CINNABAR = rgb("#b8432f")
JADE = rgb("#3f8f7a")
SLATE = rgb("#4a4f5a")
FOOD = rgb("#d98a2b")
STONE_BLUE = rgb("#5fb3d6")


def _plate(width, height, colour, radius, rim=GOLD, rim_width=3, glyph=None, glyph_size=0.6):
    canvas = Canvas(width, height)
    m = 4
    mask = shape_mask(canvas, lambda d, v: d.rounded_rectangle(canvas.box(m, m, width - m, height - m - 2),
                                                               radius=canvas.s(radius), fill=v))
    shadow(canvas, mask, offset=2, blur=3)
    fill_mask(canvas, mask, vertical_gradient(canvas.image.size, mix(colour, WHITE, 0.3), mix(colour, INK, 0.25)))
    layer = canvas.layer()
    ImageDraw.Draw(layer).rounded_rectangle(canvas.box(m + 3, m + 3, width - m - 3, height - m - 5),
                                            radius=canvas.s(max(2, radius - 3)), outline=with_alpha(rim, 230),
                                            width=canvas.s(rim_width))
    canvas.paste(layer)
    if glyph:
        outlined_text(canvas, (width / 2, height / 2 - 2), glyph, serif(canvas.s(int(min(width, height) * glyph_size))),
                      fill=PAPER, stroke=2)
    return canvas


def _round_button(size, colour, painter=None, glyph=None):
    canvas = _plate(size, size, colour, size // 2 - 4, glyph=glyph, glyph_size=0.5)
    if painter:
        layer = canvas.layer()
        painter(canvas, ImageDraw.Draw(layer), size)
        canvas.paste(layer)
    return canvas.finish()


def _pause_bars(canvas, draw, size):
    for x in (0.36, 0.56):
        draw.rounded_rectangle(canvas.box(size * x, size * 0.3, size * (x + 0.1), size * 0.68),
                               radius=canvas.s(2), fill=with_alpha(PAPER, 255))


def _play_triangle(canvas, draw, size):
    draw.polygon([(canvas.s(size * 0.4), canvas.s(size * 0.28)), (canvas.s(size * 0.4), canvas.s(size * 0.7)),
                  (canvas.s(size * 0.72), canvas.s(size * 0.49))], fill=with_alpha(PAPER, 255))


def _cross(canvas, draw, size):
    for a, b in (((0.32, 0.3), (0.68, 0.66)), ((0.68, 0.3), (0.32, 0.66))):
        draw.line([(canvas.s(size * a[0]), canvas.s(size * a[1])), (canvas.s(size * b[0]), canvas.s(size * b[1]))],
                  fill=with_alpha(PAPER, 255), width=round(canvas.s(size * 0.1)))


def _counter_icon(painter):
    canvas = Canvas(64, 64)
    layer = canvas.layer()
    painter(canvas, ImageDraw.Draw(layer))
    mask = layer.getchannel("A")
    shadow(canvas, mask, offset=2, blur=2)
    canvas.paste(layer)
    return canvas.finish()


def _food_bowl(canvas, draw):
    draw.ellipse(canvas.box(10, 14, 54, 36), fill=with_alpha(PAPER, 255))
    for x in (20, 30, 40):
        draw.ellipse(canvas.box(x - 5, 14, x + 7, 26), fill=with_alpha(mix(PAPER, WHITE, 0.5), 255))
    draw.chord(canvas.box(6, 6, 58, 56), 0, 180, fill=with_alpha(FOOD, 255), outline=with_alpha(INK, 255),
               width=canvas.s(2))
    draw.rectangle(canvas.box(24, 54, 40, 58), fill=with_alpha(mix(FOOD, INK, 0.3), 255))


def _card_stack(canvas, draw):
    for k, colour in enumerate((rgb("#8b6b4a"), rgb("#4f8a3c"), rgb("#2f6f8f"))):
        x = 12 + k * 6
        y = 18 - k * 5
        draw.rounded_rectangle(canvas.box(x, y, x + 30, y + 38), radius=canvas.s(5), fill=with_alpha(colour, 255),
                               outline=with_alpha(GOLD, 255), width=canvas.s(2))


def _spirit_stone(canvas, draw):
    points = [(32, 4), (54, 20), (46, 58), (18, 58), (10, 20)]
    draw.polygon([(canvas.s(x), canvas.s(y)) for x, y in points], fill=with_alpha(STONE_BLUE, 255),
                 outline=with_alpha(mix(STONE_BLUE, INK, 0.5), 255), width=canvas.s(2))
    draw.polygon([(canvas.s(x), canvas.s(y)) for x, y in ((32, 4), (40, 24), (24, 24), (10, 20))],
                 fill=with_alpha(mix(STONE_BLUE, WHITE, 0.6), 255))
    draw.line([(canvas.s(24), canvas.s(24)), (canvas.s(18), canvas.s(58))], fill=with_alpha(WHITE, 160), width=canvas.s(2))


def _hourglass(canvas, draw):
    draw.rectangle(canvas.box(14, 6, 50, 10), fill=with_alpha(GOLD, 255))
    draw.rectangle(canvas.box(14, 54, 50, 58), fill=with_alpha(GOLD, 255))
    draw.polygon([(canvas.s(x), canvas.s(y)) for x, y in ((18, 10), (46, 10), (34, 32), (46, 54), (18, 54), (30, 32))],
                 fill=with_alpha(PAPER, 255), outline=with_alpha(INK, 255), width=canvas.s(2))
    draw.polygon([(canvas.s(x), canvas.s(y)) for x, y in ((24, 50), (40, 50), (32, 40))], fill=with_alpha(FOOD, 255))


def _sell_zone():
    width, height = 300, 220
    canvas = _plate(width, height, mix(CINNABAR, INK, 0.2), 26)
    layer = canvas.layer()
    draw = ImageDraw.Draw(layer)
    # A dashed inner border says "drop here".
    inset, dash = 22, 18
    for x in range(inset, width - inset, dash * 2):
        for y in (inset, height - inset):
            draw.line([(canvas.s(x), canvas.s(y)), (canvas.s(min(x + dash, width - inset)), canvas.s(y))],
                      fill=with_alpha(GOLD, 220), width=canvas.s(3))
    for y in range(inset, height - inset, dash * 2):
        for x in (inset, width - inset):
            draw.line([(canvas.s(x), canvas.s(y)), (canvas.s(x), canvas.s(min(y + dash, height - inset)))],
                      fill=with_alpha(GOLD, 220), width=canvas.s(3))
    canvas.paste(layer)
    glow(canvas, (width / 2, height / 2), 60, GOLD, alpha=90)
    outlined_text(canvas, (width / 2, height / 2 - 6), "售", serif(canvas.s(110)), fill=PAPER, stroke=3)
    return canvas.finish()


def _fight_marker():
    size = 96
    canvas = Canvas(size, size)
    glow(canvas, (48, 48), 44, CINNABAR, alpha=200)
    layer = canvas.layer()
    draw = ImageDraw.Draw(layer)
    draw.polygon([(canvas.s(x), canvas.s(y)) for x, y in polygon_points(48, 48, 44, 10, 0.0, inner=30)],
                 fill=with_alpha(mix(CINNABAR, GOLD, 0.3), 255), outline=with_alpha(INK, 255), width=canvas.s(2))
    for flip in (1, -1):
        # Two crossed swords: blade, guard and hilt.
        cx = 48
        blade = [(cx - flip * 26, 22), (cx + flip * 18, 66)]
        draw.line([(canvas.s(x), canvas.s(y)) for x, y in blade], fill=with_alpha(WHITE, 255), width=canvas.s(7))
        draw.line([(canvas.s(cx + flip * 10), canvas.s(70)), (canvas.s(cx + flip * 26), canvas.s(56))],
                  fill=with_alpha(GOLD, 255), width=canvas.s(6))
        draw.line([(canvas.s(cx + flip * 18), canvas.s(66)), (canvas.s(cx + flip * 28), canvas.s(76))],
                  fill=with_alpha(INK, 255), width=canvas.s(7))
    canvas.paste(layer)
    return canvas.finish()


def _bar(width, height, colour, empty):
    canvas = Canvas(width, height)
    layer = canvas.layer()
    fill = mix(colour, INK, 0.55) if empty else colour
    ImageDraw.Draw(layer).rounded_rectangle(canvas.box(1, 1, width - 1, height - 1), radius=canvas.s(height / 2 - 1),
                                            fill=with_alpha(fill, 235 if empty else 255),
                                            outline=with_alpha(GOLD if empty else mix(colour, WHITE, 0.4), 255),
                                            width=canvas.s(2))
    canvas.paste(layer)
    return canvas.finish()


def _number_box(colour):
    size = 60
    canvas = Canvas(size, size)
    mask = shape_mask(canvas, lambda d, v: d.ellipse(canvas.box(4, 4, size - 4, size - 4), fill=v))
    shadow(canvas, mask, offset=2, blur=2)
    fill_mask(canvas, mask, vertical_gradient(canvas.image.size, mix(colour, WHITE, 0.25), mix(colour, INK, 0.3)))
    layer = canvas.layer()
    ImageDraw.Draw(layer).ellipse(canvas.box(7, 7, size - 7, size - 7), outline=with_alpha(GOLD, 255), width=canvas.s(3))
    canvas.paste(layer)
    return canvas.finish()


def _lock():
    size = 96
    canvas = Canvas(size, size)
    layer = canvas.layer()
    draw = ImageDraw.Draw(layer)
    draw.arc(canvas.box(28, 14, 68, 56), 180, 360, fill=with_alpha(SLATE, 255), width=canvas.s(9))
    draw.line([(canvas.s(32.5), canvas.s(35)), (canvas.s(32.5), canvas.s(48))], fill=with_alpha(SLATE, 255), width=canvas.s(9))
    draw.line([(canvas.s(63.5), canvas.s(35)), (canvas.s(63.5), canvas.s(48))], fill=with_alpha(SLATE, 255), width=canvas.s(9))
    draw.rounded_rectangle(canvas.box(20, 44, 76, 86), radius=canvas.s(8), fill=with_alpha(GOLD, 255),
                           outline=with_alpha(INK, 255), width=canvas.s(2))
    draw.ellipse(canvas.box(42, 56, 54, 68), fill=with_alpha(INK, 255))
    draw.rectangle(canvas.box(46, 64, 50, 76), fill=with_alpha(INK, 255))
    shadow(canvas, layer.getchannel("A"), offset=2, blur=3)
    canvas.paste(layer)
    return canvas.finish()


def _toggle(checked):
    size = 72
    canvas = _plate(size, size, JADE if checked else SLATE, 14)
    if checked:
        layer = canvas.layer()
        ImageDraw.Draw(layer).line([(canvas.s(20), canvas.s(36)), (canvas.s(32), canvas.s(49)), (canvas.s(53), canvas.s(22))],
                                   fill=with_alpha(PAPER, 255), width=canvas.s(8), joint="curve")
        canvas.paste(layer)
    return canvas.finish()


def _arrow(open_):
    size = 48
    canvas = Canvas(size, size)
    layer = canvas.layer()
    points = ((12, 16), (36, 16), (24, 34)) if open_ else ((16, 12), (34, 24), (16, 36))
    ImageDraw.Draw(layer).polygon([(canvas.s(x), canvas.s(y)) for x, y in points], fill=with_alpha(GOLD, 255),
                                  outline=with_alpha(INK, 255), width=canvas.s(2))
    canvas.paste(layer)
    return canvas.finish()


def _scroll_banner():
    width, height = 800, 180
    canvas = Canvas(width, height)
    layer = canvas.layer()
    draw = ImageDraw.Draw(layer)
    draw.rectangle(canvas.box(60, 24, width - 60, height - 24), fill=with_alpha(PAPER, 245),
                   outline=with_alpha(mix(CINNABAR, INK, 0.2), 255), width=canvas.s(4))
    for x in (30, width - 30):
        draw.rounded_rectangle(canvas.box(x - 22, 10, x + 22, height - 10), radius=canvas.s(16),
                               fill=with_alpha(mix(CINNABAR, INK, 0.3), 255), outline=with_alpha(GOLD, 255),
                               width=canvas.s(3))
    draw.rectangle(canvas.box(76, 36, width - 76, height - 36), outline=with_alpha(GOLD, 200), width=canvas.s(2))
    shadow(canvas, layer.getchannel("A"), offset=4, blur=6)
    canvas.paste(layer)
    return canvas.finish()


def _table_tile():
    # A tileable pale ink-wash paper for the table, with soft cloud blots and no hard edges.
    size = 256
    canvas = Canvas(size, size)
    base = vertical_gradient(canvas.image.size, rgb("#e9dcc0"), rgb("#e2d2b2"))
    canvas.paste(base)
    layer = canvas.layer()
    draw = ImageDraw.Draw(layer)
    for cx, cy, r in ((40, 60, 40), (180, 40, 30), (120, 170, 50), (230, 210, 36), (10, 220, 26)):
        for dx in (-size, 0, size):
            for dy in (-size, 0, size):
                draw.ellipse(canvas.box(cx + dx - r, cy + dy - r, cx + dx + r, cy + dy + r),
                             fill=with_alpha(rgb("#cdb992"), 40))
    canvas.paste(layer.filter(ImageFilter.GaussianBlur(canvas.s(10))))
    return canvas.finish()


def _title_logo():
    width, height = 640, 220
    canvas = Canvas(width, height)
    glow(canvas, (width / 2, height / 2), 150, GOLD, alpha=80)
    outlined_text(canvas, (width / 2, height / 2 - 6), "修仙卡牌", serif(canvas.s(120)), fill=PAPER,
                  outline=mix(CINNABAR, INK, 0.4), stroke=5)
    return canvas.finish()


def _badge():
    return _plate(360, 80, mix(GOLD, CINNABAR, 0.35), 36).finish()


def _dim():
    canvas = Canvas(16, 16)
    canvas.paste(vertical_gradient(canvas.image.size, INK, INK))
    picture = canvas.finish()
    picture.putalpha(150)
    return picture


def all_ui_sprites():
    return {
        "btn_primary": _plate(240, 88, CINNABAR, 24).finish(),
        "btn_secondary": _plate(240, 88, JADE, 24).finish(),
        "btn_disabled": _plate(240, 88, SLATE, 24, rim=mix(SLATE, WHITE, 0.3)).finish(),
        "btn_small": _plate(150, 64, CINNABAR, 18).finish(),
        "btn_close": _round_button(72, SLATE, _cross),
        "btn_pause": _round_button(88, JADE, _pause_bars),
        "btn_play": _round_button(88, JADE, _play_triangle),
        "btn_book": _round_button(96, CINNABAR, glyph="书"),
        "btn_settings": _round_button(88, SLATE, glyph="设"),
        "panel": _plate(480, 360, PAPER, 24, rim=mix(CINNABAR, INK, 0.2)).finish(),
        "panel_dark": _plate(480, 360, mix(INK, SLATE, 0.4), 24).finish(),
        "panel_task": _plate(600, 150, mix(PAPER, GOLD, 0.15), 20, rim=mix(CINNABAR, INK, 0.2)).finish(),
        "panel_toast": _plate(520, 96, mix(INK, SLATE, 0.3), 40).finish(),
        "shop_entry": _plate(200, 110, mix(PAPER, GOLD, 0.25), 18, rim=mix(CINNABAR, INK, 0.2)).finish(),
        "book_header": _plate(420, 64, mix(CINNABAR, INK, 0.15), 14).finish(),
        "book_entry": _plate(400, 60, PAPER, 12, rim=mix(GOLD, INK, 0.3), rim_width=2).finish(),
        "book_entry_selected": _plate(400, 60, mix(PAPER, GOLD, 0.5), 12, rim=CINNABAR, rim_width=3).finish(),
        "banner_year": _scroll_banner(),
        "badge_recipe": _badge(),
        "icon_food": _counter_icon(_food_bowl),
        "icon_card": _counter_icon(_card_stack),
        "icon_stone": _counter_icon(_spirit_stone),
        "icon_time": _counter_icon(_hourglass),
        "num_attack": _number_box(mix(GOLD, CINNABAR, 0.2)),
        "num_hp": _number_box(CINNABAR),
        "sell_zone": _sell_zone(),
        "fight_marker": _fight_marker(),
        "bar_year_bg": _bar(320, 28, JADE, empty=True),
        "bar_year_fill": _bar(320, 28, mix(JADE, GOLD, 0.3), empty=False),
        "bar_craft_bg": _bar(200, 18, GOLD, empty=True),
        "bar_craft_fill": _bar(200, 18, GOLD, empty=False),
        "lock": _lock(),
        "toggle_on": _toggle(True),
        "toggle_off": _toggle(False),
        "arrow_open": _arrow(True),
        "arrow_closed": _arrow(False),
        "table_tile": _table_tile(),
        "title_logo": _title_logo(),
        "dim": _dim(),
    }
