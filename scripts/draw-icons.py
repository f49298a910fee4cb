#!/usr/bin/env python3
"""Draws the game's small pictures (content/images/*.png) from shapes, with no outside files.

Run from the repository root: scripts/draw-icons.py. Each picture is a list of filled shapes,
painted in order and anti-aliased by 4 x 4 supersampling.
"""
import math
import struct
import zlib

SIZE = 128
SS = 4


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width, start=0, end=360):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        in_arc = start <= a <= end if start <= end else (a >= start or a <= end)
        return abs(d - r) <= width / 2 and in_arc
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        qx = max(x0 + r - x, 0, x - (x1 - r))
        qy = max(y0 + r - y, 0, y - (y1 - r))
        return x0 <= x <= x1 and y0 <= y <= y1 and qx * qx + qy * qy <= r * r
    return inside


def line(ax, ay, bx, by, width):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= width / 2
    return inside


def star(cx, cy, outer, inner, points=5):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return polygon(pts)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def flag(stripes, vertical=False):
    """Flat stripes over the whole picture, first stripe at the top (or the left)."""
    n = len(stripes)
    layers = []
    for i, colour in enumerate(stripes):
        a, b = i * SIZE / n, (i + 1) * SIZE / n
        layers.append((rect(a, 0, b, SIZE) if vertical else rect(0, a, SIZE, b), colour))
    return layers


def prize(shapes, locked):
    """A prize on a round plate; the locked version is the same picture in greys."""
    grey = lambda c: (0.35 + 0.25 * (c[0] + c[1] + c[2]) / 3,) * 3 + (c[3],)
    plate = (0.3, 0.32, 0.4, 1) if locked else (0.2, 0.5, 0.85, 1)
    layers = [(circle(64, 64, 60), plate)]
    layers += [(inside, grey(colour) if locked else colour) for inside, colour in shapes]
    return layers


def paint(layers):
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    c = [0.0, 0.0, 0.0, 0.0]
                    for inside, colour in layers:
                        if inside(x, y):
                            a = colour[3]
                            c = [colour[k] * a + c[k] * (1 - a) for k in range(3)] + [a + c[3] * (1 - a)]
                    for k in range(3):
                        acc[k] += c[k] * c[3]
                    acc[3] += c[3]
            n = SS * SS
            alpha = acc[3] / n
            rgb = [acc[k] / acc[3] if acc[3] else 0 for k in range(3)]
            row += bytes(int(round(v * 255)) for v in rgb + [alpha])
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    raw = b"".join(b"\x00" + r for r in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


WHITE = (1, 1, 1, 1)
BACK = (0.16, 0.2, 0.32, 0.95)
RED = (0.95, 0.25, 0.2, 1)
GOLD = (1, 0.78, 0.15, 1)
GOLD_DARK = (0.8, 0.55, 0.05, 1)
METAL = (0.85, 0.87, 0.9, 1)

speaker = [(polygon([(30, 52), (46, 52), (66, 34), (66, 94), (46, 76), (30, 76)]), WHITE)]
waves = [(ring(64, 64, 18, 7, 300, 60), WHITE), (ring(64, 64, 32, 7, 305, 55), WHITE)]
cross = [(line(76, 48, 100, 80, 9), RED), (line(100, 48, 76, 80, 9), RED)]
phone = [(rounded(46, 24, 82, 104, 8), WHITE), (rounded(52, 34, 76, 88, 3), BACK),
         (circle(64, 96, 3), BACK)]
buzz = [(line(34, 44, 28, 56, 5), WHITE), (line(28, 56, 34, 68, 5), WHITE),
        (line(34, 68, 28, 80, 5), WHITE), (line(94, 44, 100, 56, 5), WHITE),
        (line(100, 56, 94, 68, 5), WHITE), (line(94, 68, 100, 80, 5), WHITE)]
backdrop = [(circle(64, 64, 62), BACK)]
phone_cross = [(line(28, 28, 100, 100, 9), RED)]

PICTURES = {
    "sound_on": backdrop + speaker + waves,
    "sound_off": backdrop + speaker + cross,
    "vibration_on": backdrop + phone + buzz,
    "vibration_off": backdrop + phone + phone_cross,
    "congrats_cup": [(polygon([(30, 22), (98, 22), (90, 60), (64, 76), (38, 60)]), GOLD),
                     (ring(30, 40, 14, 7, 90, 270), GOLD), (ring(98, 40, 14, 7, 270, 90), GOLD),
                     (rounded(58, 72, 70, 96, 2), GOLD_DARK), (rounded(40, 94, 88, 106, 4), GOLD),
                     (star(64, 42, 12, 5), (1, 1, 0.8, 1))],
    "congrats_star": [(star(64, 66, 58, 24), GOLD), (star(64, 66, 40, 17), (1, 0.9, 0.4, 1))],
    "congrats_crown": [(polygon([(18, 96), (18, 40), (42, 66), (64, 28), (86, 66), (110, 40),
                                 (110, 96)]), GOLD), (rounded(18, 92, 110, 108, 3), GOLD_DARK),
                       (circle(18, 38, 7), GOLD), (circle(64, 26, 7), GOLD),
                       (circle(110, 38, 7), GOLD), (circle(64, 78, 8), RED)],
    "gun_pistol": [(rounded(16, 38, 112, 60, 5), (0.85, 0.87, 0.9, 1)),
                   (polygon([(60, 56), (90, 56), (84, 104), (62, 104)]), (0.85, 0.87, 0.9, 1)),
                   (rounded(100, 30, 108, 40, 2), (0.85, 0.87, 0.9, 1)),
                   (ring(58, 66, 9, 5, 180, 360), (0.85, 0.87, 0.9, 1))],
    "gun_smg": [(rounded(20, 40, 104, 62, 5), METAL), (rounded(100, 44, 116, 54, 2), METAL),
                (polygon([(64, 58), (80, 58), (76, 100), (64, 100)]), METAL),
                (polygon([(40, 58), (52, 58), (50, 88), (40, 88)]), METAL),
                (rounded(8, 44, 24, 56, 2), METAL)],
    "gun_shotgun": [(rounded(8, 44, 120, 56, 4), METAL), (rounded(56, 56, 104, 64, 3), METAL),
                    (polygon([(8, 50), (30, 50), (26, 84), (6, 78)]), METAL)],
    "gun_rifle": [(rounded(14, 44, 100, 60, 4), METAL), (rounded(96, 48, 124, 54, 2), METAL),
                  (polygon([(60, 58), (72, 58), (78, 92), (66, 94)]), METAL),
                  (polygon([(36, 58), (48, 58), (44, 80), (34, 80)]), METAL),
                  (polygon([(14, 46), (2, 50), (2, 72), (14, 62)]), METAL),
                  (rounded(46, 36, 72, 44, 2), METAL)],
    "gun_sniper": [(rounded(12, 50, 98, 62, 4), METAL), (rounded(94, 53, 126, 58, 2), METAL),
                   (rounded(40, 34, 80, 44, 4), METAL), (line(52, 44, 52, 50, 4), METAL),
                   (line(70, 44, 70, 50, 4), METAL),
                   (polygon([(38, 60), (48, 60), (46, 84), (36, 84)]), METAL),
                   (polygon([(12, 52), (2, 54), (2, 76), (12, 68)]), METAL)],
    "weapon_slot": [(rounded(6, 6, 122, 122, 18), (0.14, 0.16, 0.22, 0.85)),
                    (ring(64, 64, 54, 3), (0.5, 0.55, 0.65, 0.6)),
                    (line(64, 44, 64, 84, 6), (0.5, 0.55, 0.65, 0.8)),
                    (line(44, 64, 84, 64, 6), (0.5, 0.55, 0.65, 0.8))],
    "joystick_ring": [(circle(64, 64, 62), (1, 1, 1, 0.08)), (ring(64, 64, 58, 5), (1, 1, 1, 0.5)),
                      (circle(64, 64, 20), (1, 1, 1, 0.35)),
                      (polygon([(64, 14), (56, 24), (72, 24)]), (1, 1, 1, 0.5)),
                      (polygon([(64, 114), (56, 104), (72, 104)]), (1, 1, 1, 0.5)),
                      (polygon([(14, 64), (24, 56), (24, 72)]), (1, 1, 1, 0.5)),
                      (polygon([(114, 64), (104, 56), (104, 72)]), (1, 1, 1, 0.5))],
    "skull": [(circle(64, 54, 36), WHITE), (rounded(44, 70, 84, 100, 8), WHITE),
              (circle(50, 54, 10), BACK), (circle(78, 54, 10), BACK),
              (polygon([(64, 66), (58, 78), (70, 78)]), BACK),
              (line(56, 88, 56, 100, 4), BACK), (line(72, 88, 72, 100, 4), BACK)],
}

GREEN = (0.1, 0.6, 0.3, 1)
BLUE = (0.15, 0.3, 0.75, 1)
BLACK = (0.08, 0.08, 0.1, 1)
YELLOW = (1, 0.85, 0.1, 1)
ORANGE = (1, 0.55, 0.1, 1)
PINK = (1, 0.4, 0.6, 1)

FLAGS = {
    "flag_0": flag([RED, WHITE, RED]),
    "flag_1": flag([BLUE, WHITE, RED], vertical=True),
    "flag_2": flag([BLACK, RED, YELLOW]),
    "flag_3": flag([GREEN, WHITE, ORANGE], vertical=True),
    "flag_4": flag([WHITE, RED]) + [(circle(64, 64, 26), RED)],
    "flag_5": flag([BLUE, YELLOW]),
}

GEM = [(polygon([(34, 48), (50, 30), (78, 30), (94, 48), (64, 100)]), (0.3, 0.9, 1, 1)),
       (polygon([(50, 30), (64, 48), (78, 30)]), (0.7, 1, 1, 1)),
       (line(34, 48, 94, 48, 3), (0.1, 0.5, 0.7, 1))]
ROCKET = [(polygon([(64, 18), (80, 44), (80, 84), (48, 84), (48, 44)]), WHITE),
          (circle(64, 54, 8), BLUE), (polygon([(48, 66), (34, 92), (48, 84)]), RED),
          (polygon([(80, 66), (94, 92), (80, 84)]), RED),
          (polygon([(54, 84), (74, 84), (64, 110)]), ORANGE)]
HEART = [(circle(48, 54, 18), PINK), (circle(80, 54, 18), PINK),
         (polygon([(31, 60), (97, 60), (64, 100)]), PINK), (circle(44, 48, 5), WHITE)]
TROPHY = [(polygon([(38, 28), (90, 28), (84, 62), (64, 74), (44, 62)]), GOLD),
          (rounded(58, 72, 70, 90, 2), GOLD_DARK), (rounded(44, 90, 84, 102, 4), GOLD),
          (star(64, 44, 10, 4), (1, 1, 0.8, 1))]
PRIZES = {"gem": GEM, "rocket": ROCKET, "heart": HEART, "trophy": TROPHY}

PICTURES.update(FLAGS)
for prize_name, prize_shapes in PRIZES.items():
    PICTURES[f"prize_{prize_name}"] = prize(prize_shapes, locked=False)
    PICTURES[f"prize_{prize_name}_locked"] = prize(prize_shapes, locked=True)
PICTURES["prize_light"] = [(star(64, 64, 63, 30, points=12), (1, 0.95, 0.6, 0.55)),
                           (circle(64, 64, 34), (1, 1, 0.85, 0.5))]
ARROW = [(line(40, 64, 84, 64, 14), WHITE), (polygon([(76, 40), (100, 64), (76, 88)]), WHITE)]
GIFT = [(rounded(36, 56, 92, 100, 4), WHITE), (rounded(30, 44, 98, 58, 3), WHITE),
        (rect(60, 44, 68, 100), RED), (ring(54, 38, 9, 5), WHITE), (ring(74, 38, 9, 5), WHITE)]
PICTURES["button_next"] = [(rounded(6, 22, 122, 106, 20), GREEN)] + ARROW
PICTURES["button_get"] = [(rounded(6, 22, 122, 106, 20), ORANGE)] + GIFT

SKIN = (1, 0.86, 0.7, 1)
INK = (0.12, 0.12, 0.16, 1)
# A hand whose forefinger points down at a weapon button.
PICTURES["tutorial_hand"] = [
    (rounded(30, 8, 102, 76, 20), INK), (rounded(36, 52, 68, 124, 14), INK),
    (rounded(34, 12, 98, 72, 16), SKIN), (rounded(40, 56, 64, 120, 11), SKIN),
    (line(62, 40, 96, 40, 3), INK), (line(62, 56, 96, 56, 3), INK),
    (circle(52, 108, 5), (1, 0.95, 0.9, 1))]

if __name__ == "__main__":
    for name, layers in PICTURES.items():
        write_png(f"content/images/{name}.png", paint(layers))
        print(f"content/images/{name}.png")
