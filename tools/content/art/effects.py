"""One-shot effects as short frame sequences: selling (spirit stones burst upwards),
eating (a warm ring closes in) and dying (the body dissolves into drifting smoke)."""
import math
import random

from PIL import ImageDraw, ImageFilter

from .draw import Canvas, glow
from .palette import GOLD, INK, WHITE, mix, rgb, with_alpha

FRAME_SIZE = 192
FRAMES = 8
CENTRE = FRAME_SIZE / 2
STONE_BLUE = rgb("#5fb3d6")
WARM = rgb("#f2b45a")
LEAF = rgb("#7cc46a")
SMOKE = rgb("#8a8f99")


def _sell_frame(t, sparks):
    canvas = Canvas(FRAME_SIZE, FRAME_SIZE)
    glow(canvas, (CENTRE, CENTRE), 30 + 50 * t, GOLD, alpha=int(200 * (1 - t)))
    layer = canvas.layer()
    draw = ImageDraw.Draw(layer)
    for angle, speed, size in sparks:
        distance = speed * t * 70
        x = CENTRE + distance * math.cos(angle)
        y = CENTRE + distance * math.sin(angle) - 40 * t
        r = size * (1 - 0.6 * t)
        colour = STONE_BLUE if size > 7 else GOLD
        draw.polygon([(canvas.s(x), canvas.s(y - r)), (canvas.s(x + r * 0.7), canvas.s(y)),
                      (canvas.s(x), canvas.s(y + r)), (canvas.s(x - r * 0.7), canvas.s(y))],
                     fill=with_alpha(mix(colour, WHITE, 0.2), int(255 * (1 - t * t))))
    canvas.paste(layer)
    return canvas.finish()


def _eat_frame(t, motes):
    canvas = Canvas(FRAME_SIZE, FRAME_SIZE)
    layer = canvas.layer()
    draw = ImageDraw.Draw(layer)
    radius = 80 * (1 - t) + 16
    alpha = int(230 * math.sin(math.pi * min(1.0, t * 1.1)) + 25)
    draw.ellipse(canvas.box(CENTRE - radius, CENTRE - radius, CENTRE + radius, CENTRE + radius),
                 outline=with_alpha(WARM, alpha), width=canvas.s(6))
    for angle, offset in motes:
        a = angle + t * 2.5
        d = (offset + 30) * (1 - t)
        x, y = CENTRE + d * math.cos(a), CENTRE + d * math.sin(a)
        draw.ellipse(canvas.box(x - 5, y - 5, x + 5, y + 5), fill=with_alpha(LEAF, alpha))
    canvas.paste(layer)
    glow(canvas, (CENTRE, CENTRE), 20 + 30 * t, WARM, alpha=int(180 * t))
    return canvas.finish()


def _die_frame(t, puffs):
    canvas = Canvas(FRAME_SIZE, FRAME_SIZE)
    layer = canvas.layer()
    draw = ImageDraw.Draw(layer)
    for dx, dy, size in puffs:
        x = CENTRE + dx * (0.3 + t)
        y = CENTRE + dy * (0.3 + t) - 20 * t
        r = size * (0.5 + t)
        shade = mix(SMOKE, INK, 0.4 * (1 - t))
        draw.ellipse(canvas.box(x - r, y - r, x + r, y + r), fill=with_alpha(shade, int(200 * (1 - t))))
    canvas.paste(layer.filter(ImageFilter.GaussianBlur(canvas.s(3 + 4 * t))))
    # The soul rises as a pale wisp.
    glow(canvas, (CENTRE, CENTRE - 60 * t), 14, WHITE, alpha=int(220 * (1 - t)))
    return canvas.finish()


def all_effect_frames():
    rng = random.Random(7)  # fixed seed: the same pictures on every run of the generator
    sparks = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.5, 1.2), rng.choice((7, 10, 13))) for _ in range(18)]
    motes = [(2 * math.pi * k / 10, rng.uniform(0, 40)) for k in range(10)]
    puffs = [(rng.uniform(-40, 40), rng.uniform(-35, 25), rng.uniform(8, 18)) for _ in range(12)]
    frames = {}
    for name, painter, data in (("fx_sell", _sell_frame, sparks), ("fx_eat", _eat_frame, motes),
                                ("fx_die", _die_frame, puffs)):
        for k in range(FRAMES):
            frames[f"{name}_{k}"] = painter(k / (FRAMES - 1), data)
    return frames
