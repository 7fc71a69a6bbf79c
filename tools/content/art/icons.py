"""Item and pack pictures: a coloured emblem whose outline tells the card family at a glance,
with one large calligraphic character naming the card."""
import math

from PIL import ImageChops, ImageDraw

from .draw import Canvas, fill_mask, glow, outlined_text, polygon_points, radial_gradient, serif, shadow, shape_mask
from .palette import GOLD, INK, PACK_COLOURS, PAPER, REALM_HALOS, TYPE_COLOURS, WHITE, mix, with_alpha

ICON_SIZE = 160
CENTRE = ICON_SIZE / 2


def _circle(r):
    return lambda c, d, v: d.ellipse(c.box(CENTRE - r, CENTRE - r, CENTRE + r, CENTRE + r), fill=v)


def _polygon(r, corners, rotation=0.0, inner=None):
    def paint(c, d, v):
        d.polygon([(c.s(x), c.s(y)) for x, y in polygon_points(CENTRE, CENTRE, r, corners, rotation, inner)], fill=v)
    return paint


def _rounded(inset, radius):
    return lambda c, d, v: d.rounded_rectangle(c.box(inset, inset, ICON_SIZE - inset, ICON_SIZE - inset),
                                               radius=c.s(radius), fill=v)


def _leaf(c, d, v):
    # A leaf: two circle arcs meeting at the tips, turned 45 degrees.
    points = []
    for k in range(61):
        t = k / 60
        a = math.pi * t
        points.append((math.sin(a) * 62, (t - 0.5) * 158))
    outline = points + [(-x, y) for x, y in reversed(points)]
    turn = math.radians(45)
    d.polygon([(c.s(CENTRE + x * math.cos(turn) - y * math.sin(turn)),
                c.s(CENTRE + x * math.sin(turn) + y * math.cos(turn))) for x, y in outline], fill=v)


def _pouch(c, d, v):
    d.rounded_rectangle(c.box(24, 44, 136, 148), radius=c.s(30), fill=v)
    d.polygon([(c.s(x), c.s(y)) for x, y in ((50, 48), (40, 18), (80, 34), (120, 18), (110, 48))], fill=v)


# The emblem outline of each card type, so that a family reads before its character does.
OUTLINES = {
    101: _circle(66),
    10: _rounded(12, 26),
    11: _rounded(12, 26),
    2: _polygon(72, 8, math.pi / 8),
    302: _leaf,
    401: _polygon(70, 6, math.pi / 6),
    301: _circle(68),
    303: _circle(60),
    501: _polygon(74, 4),
    201: _polygon(70, 8),
    601: _polygon(74, 12, 0.0, inner=56),
}


def _emblem(canvas, outline, colour, rim):
    mask = shape_mask(canvas, lambda d, v: outline(canvas, d, v))
    shadow(canvas, mask)
    fill_mask(canvas, mask, radial_gradient(canvas.image.size, mix(colour, WHITE, 0.35), mix(colour, INK, 0.35)))
    rim_layer = canvas.layer()
    inner = mask.resize((mask.width - canvas.s(10), mask.height - canvas.s(10)))
    ring = mask.copy()
    ring.paste(0, (canvas.s(5), canvas.s(5)), inner)
    rim_layer.paste(with_alpha(rim, 255), (0, 0), ring)
    canvas.paste(rim_layer)
    return mask


def _mountains(canvas, colour, mask):
    # Producers are places: a row of ink-wash peaks along the bottom of the tile.
    layer = canvas.layer()
    draw = ImageDraw.Draw(layer)
    for offset, height, shade in ((10, 46, 0.45), (60, 60, 0.3), (104, 40, 0.5)):
        base = ICON_SIZE - 18
        draw.polygon([(canvas.s(offset), canvas.s(base)), (canvas.s(offset + 30), canvas.s(base - height)),
                      (canvas.s(offset + 62), canvas.s(base))], fill=with_alpha(mix(colour, INK, shade), 150))
    clipped = canvas.layer()
    clipped.paste(layer, (0, 0), ImageChops.multiply(layer.getchannel("A"), mask))
    canvas.paste(clipped)


def _pill_shine(canvas):
    layer = canvas.layer()
    ImageDraw.Draw(layer).ellipse(canvas.box(48, 34, 86, 58), fill=(255, 255, 255, 110))
    canvas.paste(layer)


def _halo_rays(canvas, colour):
    layer = canvas.layer()
    draw = ImageDraw.Draw(layer)
    for k in range(16):
        a = 2 * math.pi * k / 16
        draw.line([(canvas.s(CENTRE + 54 * math.cos(a)), canvas.s(CENTRE + 54 * math.sin(a))),
                   (canvas.s(CENTRE + 78 * math.cos(a)), canvas.s(CENTRE + 78 * math.sin(a)))],
                  fill=with_alpha(colour, 200), width=canvas.s(4))
    canvas.paste(layer)


def item_icon(glyph, type_code, quality):
    canvas = Canvas(ICON_SIZE, ICON_SIZE)
    colour = TYPE_COLOURS[type_code]
    rim = GOLD
    if type_code == 101:
        halo = REALM_HALOS[quality]
        glow(canvas, (CENTRE, CENTRE), 56, halo, alpha=190)
        _halo_rays(canvas, halo)
        rim = halo
    elif type_code == 601:
        rim = mix(colour, INK, 0.6)
    elif type_code == 303:
        # Pills of higher realms take on the glow of the realm they open.
        colour = mix(colour, REALM_HALOS[quality], 0.45)
    mask = _emblem(canvas, OUTLINES[type_code], colour, rim)
    if type_code in (10, 11):
        _mountains(canvas, colour, mask)
    if type_code == 303:
        _pill_shine(canvas)
    fill = PAPER if type_code != 601 else mix(GOLD, WHITE, 0.4)
    outlined_text(canvas, (CENTRE, CENTRE - 4), glyph, serif(canvas.s(84)), fill=fill, stroke=3)
    return canvas.finish()


def pack_icon(glyph, index):
    canvas = Canvas(ICON_SIZE, ICON_SIZE)
    colour = PACK_COLOURS[index % len(PACK_COLOURS)]
    glow(canvas, (CENTRE, CENTRE + 10), 48, GOLD, alpha=110)
    _emblem(canvas, _pouch, colour, GOLD)
    layer = canvas.layer()
    ImageDraw.Draw(layer).rectangle(canvas.box(44, 46, 116, 54), fill=with_alpha(GOLD, 255))
    canvas.paste(layer)
    outlined_text(canvas, (CENTRE, 98), glyph, serif(canvas.s(64)), fill=PAPER, stroke=3)
    return canvas.finish()
