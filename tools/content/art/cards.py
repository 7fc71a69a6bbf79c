"""Card frames card1..card9: a coloured border with a title band on top and a paper panel
for the picture and the numbers, which the game draws over the frame."""
import math

from PIL import ImageDraw

from .draw import Canvas, shadow, shape_mask, vertical_gradient, fill_mask
from .palette import FRAME_COLOURS, GOLD, INK, PAPER, WHITE, mix, with_alpha

CARD_WIDTH, CARD_HEIGHT = 264, 312
# The band holds the light title the game writes over it (canvas y 1..26 of 130), and stays within the
# top 25 canvas pixels that a stacked card leaves showing; no rule crosses it.
TITLE_BAND = (13, 8, 251, 62)
PANEL = (16, 66, 248, 298)


def _cloud_curl(draw, canvas, x, y, flip_x, flip_y, colour):
    # A small auspicious-cloud curl: three nested arcs in a corner of the panel.
    for k, radius in enumerate((16, 10, 5)):
        cx = x + flip_x * (radius - 2 * k)
        cy = y + flip_y * (radius - 2 * k)
        start = {(1, 1): 180, (-1, 1): 270, (1, -1): 90, (-1, -1): 0}[(flip_x, flip_y)]
        draw.arc(canvas.box(cx - radius, cy - radius, cx + radius, cy + radius), start, start + 270,
                 fill=colour, width=canvas.s(3))


def card_frame(frame_name):
    colour = FRAME_COLOURS[frame_name]
    canvas = Canvas(CARD_WIDTH, CARD_HEIGHT)
    outer = shape_mask(canvas, lambda d, v: d.rounded_rectangle(canvas.box(4, 4, CARD_WIDTH - 4, CARD_HEIGHT - 6),
                                                                radius=canvas.s(22), fill=v))
    shadow(canvas, outer, offset=3, blur=4, alpha=120)
    fill_mask(canvas, outer, vertical_gradient(canvas.image.size, mix(colour, WHITE, 0.25), mix(colour, INK, 0.3)))

    layer = canvas.layer()
    draw = ImageDraw.Draw(layer)
    draw.rounded_rectangle(canvas.box(9, 9, CARD_WIDTH - 9, CARD_HEIGHT - 11), radius=canvas.s(18),
                           outline=with_alpha(GOLD, 230), width=canvas.s(2))
    draw.rounded_rectangle(canvas.box(*TITLE_BAND), radius=canvas.s(12), fill=with_alpha(mix(colour, INK, 0.62), 255))
    panel_colour = mix(PAPER, colour, 0.12)
    draw.rounded_rectangle(canvas.box(*PANEL), radius=canvas.s(14), fill=with_alpha(panel_colour, 255),
                           outline=with_alpha(mix(colour, INK, 0.2), 255), width=canvas.s(2))
    # A faint ring behind the picture, like the seal of a sect.
    cx, cy = CARD_WIDTH / 2, (PANEL[1] + PANEL[3]) / 2 - 10
    for radius, alpha in ((86, 40), (78, 28)):
        draw.ellipse(canvas.box(cx - radius, cy - radius, cx + radius, cy + radius),
                     outline=with_alpha(colour, alpha), width=canvas.s(3))
    for k in range(8):
        a = k * math.pi / 4
        draw.line([(canvas.s(cx + 70 * math.cos(a)), canvas.s(cy + 70 * math.sin(a))),
                   (canvas.s(cx + 86 * math.cos(a)), canvas.s(cy + 86 * math.sin(a)))],
                  fill=with_alpha(colour, 40), width=canvas.s(3))
    curl = with_alpha(mix(colour, INK, 0.1), 150)
    inset = 10
    for x, y, fx, fy in ((PANEL[0] + inset, PANEL[1] + inset, 1, 1), (PANEL[2] - inset, PANEL[1] + inset, -1, 1),
                         (PANEL[0] + inset, PANEL[3] - inset, 1, -1), (PANEL[2] - inset, PANEL[3] - inset, -1, -1)):
        _cloud_curl(draw, canvas, x, y, fx, fy, curl)
    canvas.paste(layer)
    return canvas.finish()


def all_card_frames():
    return {name: card_frame(name) for name in FRAME_COLOURS}
