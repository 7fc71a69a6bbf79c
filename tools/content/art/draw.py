"""Drawing helpers: fonts, supersampled canvases, gradients, shapes and outlined glyphs."""
import math
from functools import lru_cache

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from .palette import INK, WHITE, mix, with_alpha

FONT_DIR = "/usr/share/fonts/opentype/noto/"
SIMPLIFIED_CHINESE_FACE = 2  # index of the SC face in the Noto CJK collections
SUPERSAMPLE = 3


@lru_cache(maxsize=None)
def serif(size):
    return ImageFont.truetype(FONT_DIR + "NotoSerifCJK-Bold.ttc", size, index=SIMPLIFIED_CHINESE_FACE)


class Canvas:
    """An RGBA picture drawn at SUPERSAMPLE times its size and scaled down when finished,
    which gives smooth edges to every shape."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.image = Image.new("RGBA", (width * SUPERSAMPLE, height * SUPERSAMPLE), (0, 0, 0, 0))

    def s(self, value):
        return value * SUPERSAMPLE

    def box(self, x0, y0, x1, y1):
        return [self.s(x0), self.s(y0), self.s(x1), self.s(y1)]

    def layer(self):
        return Image.new("RGBA", self.image.size, (0, 0, 0, 0))

    def paste(self, layer):
        self.image = Image.alpha_composite(self.image, layer)

    def finish(self):
        return self.image.resize((self.width, self.height), Image.LANCZOS)


def vertical_gradient(size, top, bottom):
    width, height = size
    column = Image.new("RGBA", (1, height))
    for y in range(height):
        column.putpixel((0, y), with_alpha(mix(top, bottom, y / max(1, height - 1)), 255))
    return column.resize((width, height))


def radial_gradient(size, inner, outer):
    width, height = size
    small = Image.new("RGBA", (64, 64))
    for y in range(64):
        for x in range(64):
            d = min(1.0, math.hypot(x - 31.5, y - 26) / 40)
            small.putpixel((x, y), with_alpha(mix(inner, outer, d), 255))
    return small.resize((width, height), Image.BICUBIC)


def fill_mask(canvas, mask, fill_image):
    """Paint fill_image through a greyscale mask onto the canvas."""
    layer = canvas.layer()
    layer.paste(fill_image, (0, 0), mask)
    canvas.paste(layer)


def shape_mask(canvas, painter):
    mask = Image.new("L", canvas.image.size, 0)
    painter(ImageDraw.Draw(mask), 255)
    return mask


def polygon_points(cx, cy, radius, corners, rotation=0.0, inner=None):
    """A regular polygon, or a star when an inner radius is given."""
    points = []
    steps = corners * (2 if inner else 1)
    for k in range(steps):
        r = inner if inner and k % 2 else radius
        a = rotation + 2 * math.pi * k / steps - math.pi / 2
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def shadow(canvas, mask, offset=4, blur=6, alpha=110):
    layer = canvas.layer()
    dark = Image.new("RGBA", canvas.image.size, with_alpha(INK, alpha))
    shifted = Image.new("L", mask.size, 0)
    shifted.paste(mask, (0, canvas.s(offset)))
    layer.paste(dark, (0, 0), shifted.filter(ImageFilter.GaussianBlur(canvas.s(blur))))
    canvas.paste(layer)


def outlined_text(canvas, centre, text, font, fill=WHITE, outline=INK, stroke=3):
    """Text centred on a point with a dark outline and a soft drop shadow, readable on any colour."""
    draw_layer = canvas.layer()
    draw = ImageDraw.Draw(draw_layer)
    cx, cy = canvas.s(centre[0]), canvas.s(centre[1])
    shadow_layer = canvas.layer()
    ImageDraw.Draw(shadow_layer).text((cx + canvas.s(2), cy + canvas.s(3)), text, font=font, anchor="mm",
                                      fill=with_alpha(INK, 150), stroke_width=canvas.s(stroke),
                                      stroke_fill=with_alpha(INK, 150))
    canvas.paste(shadow_layer.filter(ImageFilter.GaussianBlur(canvas.s(2))))
    draw.text((cx, cy), text, font=font, anchor="mm", fill=fill, stroke_width=canvas.s(stroke), stroke_fill=outline)
    canvas.paste(draw_layer)


def glow(canvas, centre, radius, colour, alpha=160):
    """A soft halo that fades to nothing at 1.6 times the radius, so it never meets the picture's edge."""
    size = 128
    falloff = Image.new("L", (size, size), 0)
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5) / (size / 2)
            falloff.putpixel((x, y), round(alpha * max(0.0, 1 - d) ** 2))
    extent = canvas.s(radius * 1.6)
    mask = falloff.resize((round(2 * extent), round(2 * extent)), Image.BICUBIC)
    layer = canvas.layer()
    layer.paste(with_alpha(colour, 255), (round(canvas.s(centre[0]) - extent), round(canvas.s(centre[1]) - extent)), mask)
    canvas.paste(layer)
