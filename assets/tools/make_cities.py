#!/usr/bin/env python3
"""Writes the twelve city pictures of the picture swap puzzle.

    python3 assets/tools/make_cities.py [output-dir]

Each picture is an 840x840 SVG (assets/svg/imagepuzzle/city_<n>.svg by
default) in the game's flat vector style: a sky with its own weather, a
skyline or town, and water, a street or a park in front. The puzzle cuts a
picture into as many as 7x7 tiles of 120 px, so every scene is filled with
small things (windows, clouds, birds, boats, waves, lamps, people, trees)
everywhere, and the sky is topped up wherever a 120 px cell would otherwise
hold only gradient.

Only the Python standard library is used, and every picture has its own
fixed random seed, so the output is the same on every run. The SVGs are
committed; the build renders them to PNG.
"""

import math
import os
import random
import sys

W = H = 840
CELL = 120


# --------------------------------------------------------------------------
# Numbers and colours


def n(v):
    s = '%.1f' % v
    if s.endswith('.0'):
        s = s[:-2]
    return '0' if s == '-0' else s


def rgb(c):
    c = c.lstrip('#')
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def hexc(v):
    return '#%02X%02X%02X' % tuple(max(0, min(255, int(round(x)))) for x in v)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return hexc([a[i] + (b[i] - a[i]) * t for i in range(3)])


def dark(c, t=0.18):
    return mix(c, '#1E2147', t)


def light(c, t=0.25):
    return mix(c, '#FFFFFF', t)


# --------------------------------------------------------------------------
# SVG element strings


def _a(fill=None, op=None, extra=''):
    s = ''
    if fill is not None:
        s += ' fill="%s"' % fill
    if op is not None and op < 1:
        s += ' opacity="%s"' % ('%.2f' % op).rstrip('0').rstrip('.')
    if extra:
        s += ' ' + extra
    return s


def R(x, y, w, h, fill=None, rx=0, op=None, extra=''):
    r = ' rx="%s"' % n(rx) if rx else ''
    return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
        n(x), n(y), n(w), n(h), r, _a(fill, op, extra))


def C(cx, cy, r, fill=None, op=None, extra=''):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (n(cx), n(cy), n(r), _a(fill, op, extra))


def E(cx, cy, rx, ry, fill=None, op=None, extra=''):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
        n(cx), n(cy), n(rx), n(ry), _a(fill, op, extra))


def P(d, fill=None, op=None, extra=''):
    return '<path d="%s"%s/>' % (d, _a(fill, op, extra))


def poly(pts):
    return 'M' + 'L'.join('%s %s' % (n(x), n(y)) for x, y in pts) + 'Z'


def S(d, col, width, op=None, extra=''):
    """A round-capped stroked path."""
    return P(d, 'none', op, 'stroke="%s" stroke-width="%s" stroke-linecap="round" '
             'stroke-linejoin="round"%s' % (col, n(width), (' ' + extra) if extra else ''))


def circ_d(cx, cy, r):
    """A circle as a clockwise sub-path, so that many of them fill as a union."""
    return 'M%s %sa%s %s 0 1 1 %s 0a%s %s 0 1 1 %s 0' % (
        n(cx - r), n(cy), n(r), n(r), n(2 * r), n(r), n(r), n(-2 * r))


def G(items, extra=''):
    return '<g%s>%s</g>' % ((' ' + extra) if extra else '', ''.join(items))


# --------------------------------------------------------------------------
# A picture under construction


class Pic:
    def __init__(self, seed, note):
        self.r = random.Random(seed)
        self.note = note
        self.defs = []
        self.out = []
        self.nid = 0
        self.boxes = []     # areas that already carry detail
        self.refl = []      # buildings to mirror in water

    def uid(self, p):
        self.nid += 1
        return '%s%d' % (p, self.nid)

    def add(self, *s):
        self.out.extend(s)

    def box(self, x0, y0, x1, y1):
        self.boxes.append((x0, y0, x1, y1))

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        i = self.uid('l')
        st = ''
        for s in stops:
            op = '' if len(s) < 3 else ' stop-opacity="%s"' % n(s[2])
            st += '<stop offset="%s" stop-color="%s"%s/>' % (n(s[0]), s[1], op)
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s'
                         '</linearGradient>' % (i, n(x1), n(y1), n(x2), n(y2), units, st))
        return 'url(#%s)' % i

    def rad(self, cx, cy, r, stops):
        i = self.uid('r')
        st = ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (
            n(s[0]), s[1], n(s[2] if len(s) > 2 else 1)) for s in stops)
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s" '
                         'gradientUnits="userSpaceOnUse">%s</radialGradient>'
                         % (i, n(cx), n(cy), n(r), st))
        return 'url(#%s)' % i

    def svg(self):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<!-- Picture swap puzzle: %s 840x840, written by '
                'assets/tools/make_cities.py. -->\n'
                '<svg xmlns="http://www.w3.org/2000/svg" '
                'xmlns:xlink="http://www.w3.org/1999/xlink" width="840" height="840" '
                'viewBox="0 0 840 840">\n<defs>%s</defs>\n%s\n</svg>\n'
                % (self.note, CLOUD_DEFS + ''.join(self.defs), '\n'.join(self.out)))

    # Cells of the 7x7 grid whose area is mostly free of detail.
    def empty_cells(self, y0, y1, need=0.3):
        cells = []
        for ty in range(int(y0 // CELL), int(math.ceil(y1 / CELL))):
            for tx in range(W // CELL):
                cx0, cy0 = tx * CELL, ty * CELL
                cov = 0
                for (x0, yy0, x1, yy1) in self.boxes:
                    ox = max(0, min(x1, cx0 + CELL) - max(x0, cx0))
                    oy = max(0, min(yy1, cy0 + CELL) - max(yy0, cy0))
                    cov += ox * oy
                if cov < need * CELL * CELL:
                    cells.append((cx0, cy0))
        return cells


# --------------------------------------------------------------------------
# Sky things

# Unit clouds 100 wide with their flat bottom at y = 0.
CLOUDS = [
    [(0, 100, 26), (30, -22, 20), (56, -30, 26), (80, -18, 16)],
    [(0, 100, 22), (24, -16, 14), (46, -28, 22), (72, -24, 17)],
    [(0, 100, 16), (34, -16, 14), (60, -14, 12)],
]


def _cloud_d(shape):
    (_, w, h) = shape[0]
    r = h / 2
    d = 'M%s 0A%s %s 0 0 1 %s %sH%sA%s %s 0 0 1 %s 0Z' % (
        n(r), n(r), n(r), n(r), n(-h), n(w - r), n(r), n(r), n(w - r))
    for (cx, cy, cr) in shape[1:]:
        d += circ_d(cx, cy, cr)
    return d


CLOUD_DEFS = ''.join('<path id="cl%d" d="%s"/>' % (i, _cloud_d(c)) for i, c in enumerate(CLOUDS))


def cloud(p, x, y, w, col, shade, kind=None, op=None, flip=False):
    """A flat cloud w wide whose bottom is at y, with a darker underside."""
    if kind is None:
        kind = p.r.randrange(len(CLOUDS))
    s = w / 100.0
    sx = -s if flip else s
    tx = x + w if flip else x
    g = ('<use xlink:href="#cl%d" transform="translate(%s %s) scale(%s %s)" fill="%s"/>'
         % (kind, n(tx), n(y + 4 * s), n(sx), n(s), shade))
    g += ('<use xlink:href="#cl%d" transform="translate(%s %s) scale(%s %s)" fill="%s"/>'
          % (kind, n(tx), n(y), n(sx), n(s), col))
    p.add(G([g], _a(None, op)))
    p.box(x + 0.1 * w, y - 0.42 * w, x + 0.9 * w, y + 4 * s)


def birds(p, x, y, count, size, col, spread=40):
    d = ''
    for _ in range(count):
        bx = x + p.r.uniform(-spread, spread)
        by = y + p.r.uniform(-spread * 0.5, spread * 0.5)
        s = size * p.r.uniform(0.75, 1.15)
        d += 'M%s %sQ%s %s %s %sQ%s %s %s %s' % (
            n(bx - s), n(by - s * 0.3), n(bx - s * 0.5), n(by - s * 0.75), n(bx), n(by),
            n(bx + s * 0.5), n(by - s * 0.75), n(bx + s), n(by - s * 0.3))
    p.add(S(d, col, max(3, size * 0.3)))
    p.box(x - spread - size, y - spread * 0.5 - size, x + spread + size, y + spread * 0.5)


def sun(p, x, y, r, col, glow, rays=True):
    g = [C(x, y, r * 2.2, glow, 0.12), C(x, y, r * 1.65, glow, 0.2), C(x, y, r * 1.28, glow, 0.35)]
    if rays:
        d = ''
        for i in range(12):
            a = i * math.pi / 6 + 0.13
            d += 'M%s %sL%s %s' % (n(x + math.cos(a) * r * 1.42), n(y + math.sin(a) * r * 1.42),
                                   n(x + math.cos(a) * r * 1.75), n(y + math.sin(a) * r * 1.75))
        g.append(S(d, col, r * 0.17, 0.9))
    g.append(C(x, y, r, col))
    g.append(C(x - r * 0.25, y - r * 0.25, r * 0.55, light(col, 0.35), 0.6))
    p.add(G(g))
    p.box(x - r * 1.15, y - r * 1.15, x + r * 1.15, y + r * 1.15)


def moon(p, x, y, r, col, glow):
    p.add(C(x, y, r * 2.4, glow, 0.1), C(x, y, r * 1.6, glow, 0.16),
          P('M%s %sA%s %s 0 1 0 %s %sA%s %s 0 1 1 %s %sZ' % (
              n(x + r * 0.3), n(y - r * 0.95), n(r), n(r), n(x + r * 0.3), n(y + r * 0.95),
              n(r * 0.78), n(r * 0.78), n(x + r * 0.3), n(y - r * 0.95)), col),
          C(x - r * 0.45, y - r * 0.1, r * 0.13, dark(col, 0.12), 0.5),
          C(x - r * 0.3, y + r * 0.4, r * 0.09, dark(col, 0.12), 0.5))
    p.box(x - r * 2.6, y - r * 2.6, x + r * 2.6, y + r * 2.6)


def sparkle_d(x, y, s):
    return 'M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ' % (
        n(x), n(y - s), n(x), n(y), n(x + s), n(y), n(x), n(y), n(x), n(y + s),
        n(x), n(y), n(x - s), n(y), n(x), n(y), n(x), n(y - s))


def stars(p, x0, y0, x1, y1, count, col, big=0.3, mark=False):
    dots = ''
    sp = ''
    for _ in range(count):
        x = p.r.uniform(x0, x1)
        y = p.r.uniform(y0, y1)
        if p.r.random() < big:
            sp += sparkle_d(x, y, p.r.uniform(6, 10))
        else:
            dots += circ_d(x, y, p.r.uniform(1.6, 3))
    p.add(P(dots, col, 0.8), P(sp, col))
    if mark:
        p.box(x0, y0, x1, y1)


def shooting_star(p, x, y, col):
    p.add(S('M%s %sL%s %s' % (n(x - 44), n(y - 22), n(x), n(y)), p.lin([(0, col, 0), (1, col, 0.9)], 0, 0, 1, 0),
            5), P(sparkle_d(x, y, 10), col))
    p.box(x - 44, y - 30, x + 10, y + 10)


def plane_lights(p, x, y):
    """A plane far away at night: a dark body with blinking lights."""
    p.add(P('M%s %sH%sQ%s %s %s %sH%sZ' % (n(x - 26), n(y - 3), n(x + 18), n(x + 26), n(y), n(x + 18), n(y + 3),
                                          n(x - 26)), '#3D5596'),
          P(poly([(x - 6, y), (x + 4, y), (x - 10, y + 14), (x - 16, y + 14)]), '#3D5596'),
          C(x - 26, y, 6, '#FF6F5E', 0.35), C(x - 26, y, 2.5, '#FF9A8A'),
          C(x - 13, y + 14, 6, '#7CE07C', 0.35), C(x - 13, y + 14, 2.5, '#B8F5B8'),
          C(x + 26, y, 3, '#FFFFFF'))
    stars(p, x - 50, y - 50, x + 50, y + 50, 4, '#FFF4C9', 0.5)
    p.box(x - 30, y - 8, x + 30, y + 16)


def lightning(p, x, y, s):
    """A zig-zag flash coming down from a cloud at (x, y)."""
    pts = [(0, 0), (22, 0), (10, 40), (30, 40), (-6, 110), (4, 58), (-16, 58)]
    d = poly([(x + a * s, y + b * s) for a, b in pts])
    p.add(P(d, '#FFF4C9', 0.35, 'transform="translate(%s %s) scale(1.25) translate(%s %s)"' % (
        n(x + 7 * s), n(y + 55 * s), n(-x - 7 * s), n(-y - 55 * s))), P(d, '#FFE46B'))
    p.box(x - 20 * s, y, x + 34 * s, y + 110 * s)


def balloon(p, x, y, r, a, b):
    """A hot-air balloon with its envelope centred at (x, y)."""
    env = 'M%s %sA%s %s 0 1 1 %s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ' % (
        n(x - r), n(y), n(r), n(r), n(x + r), n(y), n(x + r * 0.95), n(y + r * 0.8),
        n(x + r * 0.32), n(y + r * 1.3), n(x - r * 0.32), n(y + r * 1.3),
        n(x - r * 0.95), n(y + r * 0.8), n(x - r), n(y))
    mid = 'M%s %sA%s %s 0 1 1 %s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ' % (
        n(x - r * 0.4), n(y), n(r * 0.4), n(r), n(x + r * 0.4), n(y), n(x + r * 0.38),
        n(y + r * 0.8), n(x + r * 0.14), n(y + r * 1.3), n(x - r * 0.14), n(y + r * 1.3),
        n(x - r * 0.38), n(y + r * 0.8), n(x - r * 0.4), n(y))
    ropes = 'M%s %sL%s %sM%s %sL%s %s' % (
        n(x - r * 0.3), n(y + r * 1.3), n(x - r * 0.22), n(y + r * 1.6),
        n(x + r * 0.3), n(y + r * 1.3), n(x + r * 0.22), n(y + r * 1.6))
    p.add(G([P(env, a), P(mid, b), S(ropes, '#6B4A2B', max(2, r * 0.06)),
             R(x - r * 0.25, y + r * 1.55, r * 0.5, r * 0.36, '#A0652E', r * 0.08),
             E(x - r * 0.38, y - r * 0.45, r * 0.16, r * 0.3, '#FFFFFF', 0.35)]))
    p.box(x - r, y - r, x + r, y + r * 1.9)


def kite(p, x, y, s, a, b, ang=0):
    g = [P(poly([(x, y - s), (x + s * 0.7, y), (x, y + s * 1.1), (x - s * 0.7, y)]), a),
         P(poly([(x, y - s), (x + s * 0.7, y), (x, y)]), b),
         P(poly([(x, y + s * 1.1), (x - s * 0.7, y), (x, y)]), b)]
    tail = 'M%s %s' % (n(x), n(y + s * 1.1))
    d = ''
    for i in range(3):
        tx = x + math.sin(i * 1.4 + 1) * s * 0.35
        ty = y + s * (1.5 + i * 0.5)
        tail += 'L%s %s' % (n(tx), n(ty))
        d += poly([(tx - s * 0.2, ty - s * 0.12), (tx + s * 0.2, ty + s * 0.12),
                   (tx + s * 0.2, ty - s * 0.12), (tx - s * 0.2, ty + s * 0.12)])
    g.insert(0, S(tail, '#FFFFFF', 2.5, 0.9))
    g.append(P(d, b))
    p.add(G(g, 'transform="rotate(%s %s %s)"' % (n(ang), n(x), n(y))))
    p.box(x - s, y - s, x + s, y + s * 2.8)


def plane(p, x, y, s, col, trail):
    p.add(S('M%s %sH%s' % (n(x + s * 0.9), n(y), n(x + s * 4.5)), trail, s * 0.22, 0.6),
          G([P('M%s %sH%s Q%s %s %s %sH%sZ' % (n(x - s), n(y - s * 0.12), n(x + s * 0.6),
                                                n(x + s * 0.9), n(y), n(x + s * 0.6),
                                                n(y + s * 0.12), n(x - s)), col),
             P(poly([(x - s * 0.1, y), (x + s * 0.25, y), (x - s * 0.35, y + s * 0.55),
                     (x - s * 0.55, y + s * 0.55)]), dark(col, 0.15)),
             P(poly([(x + s * 0.55, y), (x + s * 0.75, y - s * 0.4), (x + s * 0.95, y - s * 0.4),
                     (x + s * 0.85, y)]), dark(col, 0.15))]))
    p.box(x - s, y - s * 0.5, x + s * 4.5, y + s * 0.6)


# --------------------------------------------------------------------------
# Buildings

WIN = {
    #        column pitch, width, height, row pitch, top margin, bottom margin
    'grid': (22, 11, 14, 26, 16, 20),
    'tall': (17, 8, 24, 36, 18, 22),
    'wide': (34, 22, 13, 25, 16, 20),
    'dots': (12, 6, 7, 14, 10, 8),
    'arch': (26, 12, 20, 38, 20, 26),
    'band': (0, 0, 9, 20, 14, 14),
}


def windows(p, x, top, w, h, style, glass, litc, lit, extra=None, frame=None):
    """Window rectangles grouped by colour. extra: list of (colour, chance)."""
    groups = {}
    if style == 'band':
        _, _, wh, rp, mt, mb = WIN['band']
        rows = max(1, int((h - mt - mb + rp - wh) // rp))
        for i in range(rows):
            c = litc if p.r.random() < lit else glass
            groups.setdefault(c, []).append(R(x + 6, top + mt + i * rp, w - 12, wh, rx=2))
    else:
        cw, ww, wh, rp, mt, mb = WIN[style]
        cols = max(1, int((w - 6) // cw))
        gap = (w - cols * ww) / (cols + 1.0)
        rows = max(1, int((h - mt - mb + rp - wh) // rp))
        rx = ww / 2 if style == 'arch' else 2
        for i in range(rows):
            y = top + mt + i * rp
            for j in range(cols):
                wx = x + gap + j * (ww + gap)
                c = glass
                if p.r.random() < lit:
                    c = litc
                elif extra:
                    for (ec, ch) in extra:
                        if p.r.random() < ch:
                            c = ec
                            break
                if frame:
                    groups.setdefault(frame, []).append(R(wx - 2.5, y - 2.5, ww + 5, wh + 5, rx=3))
                groups.setdefault(c, []).append(
                    P('M%s %sV%sA%s %s 0 0 1 %s %sV%sZ' % (
                        n(wx), n(y + wh), n(y + rx), n(rx), n(rx), n(wx + ww), n(y + rx),
                        n(y + wh))) if style == 'arch' else R(wx, y, ww, wh, rx=rx))
    order = [frame] if frame else []
    order += [c for c in groups if c != frame]
    return [G(groups[c], 'fill="%s"' % c) for c in order]


def building(p, x, base, w, h, body, roof='flat', roof_col=None, win='grid',
             glass='#CFEFFF', litc='#FFE08A', lit=0.15, extra=None, frame=None,
             snow=False, shop=None, door=False, shade=0.14, reflect=True, glow=None):
    r = p.r
    top = base - h
    rc = roof_col or dark(body, 0.3)
    g = []
    rh = 0
    # Roof shapes that sit behind the body outline.
    if roof == 'gable':
        rh = w * 0.42
        g.append(P(poly([(x - 6, top + 1), (x + w / 2, top - rh), (x + w / 2, top + 1)]), rc))
        g.append(P(poly([(x + w / 2, top - rh), (x + w + 6, top + 1), (x + w / 2, top + 1)]),
                   dark(rc, 0.15)))
        if r.random() < 0.7:
            cx = x + w * r.choice([0.22, 0.7])
            g.insert(0, R(cx, top - rh * 0.75, w * 0.12, rh * 0.75, dark(body, 0.35)))
        if snow:
            g.append(S('M%s %sL%s %sL%s %s' % (n(x - 4), n(top - 1), n(x + w / 2), n(top - rh + 2),
                                              n(x + w + 4), n(top - 1)), '#FFFFFF', 7))
    elif roof == 'hip':
        rh = w * 0.3
        g.append(P(poly([(x - 5, top + 1), (x + w * 0.3, top - rh), (x + w * 0.7, top - rh),
                         (x + w + 5, top + 1)]), rc))
        if snow:
            g.append(S('M%s %sL%s %sL%s %sL%s %s' % (
                n(x - 3), n(top - 1), n(x + w * 0.3), n(top - rh + 2), n(x + w * 0.7),
                n(top - rh + 2), n(x + w + 3), n(top - 1)), '#FFFFFF', 7))
    elif roof == 'step':
        st = 4
        sw = w / (2 * st + 1)
        sh = 13
        pts = [(x, top + 1)]
        for i in range(st):
            pts += [(x + i * sw, top - i * sh), (x + i * sw, top - (i + 1) * sh),
                    (x + (i + 1) * sw, top - (i + 1) * sh)]
        pts += [(x + (st + 1) * sw, top - st * sh)]
        for i in range(st, 0, -1):
            xr = x + w - (i - 1) * sw - sw
            pts += [(xr, top - i * sh), (xr + sw, top - i * sh), (xr + sw, top - (i - 1) * sh)]
        pts += [(x + w, top + 1)]
        rh = st * sh
        g.append(P(poly(pts), body))
        g.append(C(x + w / 2, top - sh * 1.6, w * 0.09, glass if lit < 0.5 else litc))
        if snow:
            d = ''
            for i in range(st):
                d += 'M%s %sH%s' % (n(x + i * sw + 2), n(top - (i + 1) * sh), n(x + (i + 1) * sw))
                d += 'M%s %sH%s' % (n(x + w - (i + 1) * sw), n(top - (i + 1) * sh), n(x + w - i * sw - 2))
            g.append(S(d, '#FFFFFF', 6))
    elif roof == 'bell':
        rh = w * 0.55
        d = 'M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ' % (
            n(x), n(top + 1), n(x), n(top - rh * 0.45), n(x + w * 0.28), n(top - rh * 0.35),
            n(x + w * 0.3), n(top - rh * 0.75), n(x + w * 0.35), n(top - rh * 1.05),
            n(x + w * 0.65), n(top - rh * 1.05), n(x + w * 0.7), n(top - rh * 0.75),
            n(x + w * 0.72), n(top - rh * 0.35), n(x + w), n(top - rh * 0.45), n(x + w),
            n(top + 1))
        g.append(P(d, body))
        g.append(S('M%s %sQ%s %s %s %s' % (n(x + w * 0.32), n(top - rh * 0.86), n(x + w / 2),
                                          n(top - rh * 1.16), n(x + w * 0.68), n(top - rh * 0.86)),
                   '#FFFFFF', 5))
        g.append(R(x + w * 0.42, top - rh * 0.62, w * 0.16, rh * 0.32, glass, w * 0.08))
        if snow:
            g.append(S('M%s %sQ%s %s %s %s' % (n(x + w * 0.3), n(top - rh * 0.9), n(x + w / 2),
                                              n(top - rh * 1.2), n(x + w * 0.7), n(top - rh * 0.9)),
                       '#FFFFFF', 7))
    g.append(R(x, top, w, h, body))
    if shade:
        g.append(R(x + w * (1 - shade), top, w * shade, h, dark(body, 0.14)))
    wx, ww = x, w * (1 - shade) if shade else w
    wtop, wh = top, h
    if shop:
        wh = h - 40
    if win:
        g.extend(windows(p, wx, wtop, ww, wh, win, glass, litc, lit, extra, frame))
    if shop:
        # Ground floor with a shop window and a striped awning.
        a, b = shop
        g.append(R(x + 6, base - 30, w * 0.55, 24, litc if lit > 0.4 else glass, 3))
        g.append(R(x + w * 0.66, base - 30, w * 0.18, 30, dark(body, 0.45), 3))
        n_str = max(3, int(w // 14))
        sw = (w + 6) / n_str
        for i in range(n_str):
            g.append(R(x - 3 + i * sw, base - 44, sw + 0.5, 10, a if i % 2 == 0 else b))
            g.append(C(x - 3 + i * sw + sw / 2, base - 34, sw / 2, a if i % 2 == 0 else b))
    elif door:
        g.append(R(x + w * 0.38, base - 26, w * 0.24, 26, dark(body, 0.45), 5))
    # Roof shapes on top of the body.
    if roof == 'flat':
        g.append(R(x - 3, top - 6, w + 6, 8, dark(body, 0.28), 2))
        if snow:
            g.append(R(x - 4, top - 10, w + 8, 9, '#FFFFFF', 4.5))
        rh = 6
        if r.random() < 0.35 and w > 50:
            tx = x + w * r.uniform(0.15, 0.55)
            g.append(R(tx, top - 22, 18, 14, dark(body, 0.35), 3))
            g.append(P(poly([(tx - 2, top - 22), (tx + 9, top - 30), (tx + 20, top - 22)]),
                       dark(body, 0.45)))
            rh = 30
    elif roof == 'dome':
        dw = w * 0.7
        g.append(R(x + (w - dw) / 2, top - 12, dw, 13, dark(body, 0.1)))
        g.append(P('M%s %sA%s %s 0 0 1 %s %sZ' % (n(x + (w - dw) / 2), n(top - 11), n(dw / 2),
                                                 n(dw * 0.55), n(x + (w + dw) / 2), n(top - 11)), rc))
        g.append(P('M%s %sA%s %s 0 0 1 %s %sZ' % (n(x + w / 2 - dw * 0.28), n(top - 14),
                                                 n(dw * 0.2), n(dw * 0.35), n(x + w / 2 - dw * 0.05),
                                                 n(top - 14)), light(rc, 0.3), 0.6))
        g.append(R(x + w / 2 - 2, top - 11 - dw * 0.55 - 16, 4, 18, dark(rc, 0.2), 2))
        g.append(C(x + w / 2, top - 11 - dw * 0.55 - 16, 4.5, '#FFC93C'))
        if snow:
            g.append(P('M%s %sA%s %s 0 0 1 %s %sQ%s %s %s %sZ' % (
                n(x + w / 2 - dw * 0.42), n(top - 11 - dw * 0.3), n(dw / 2), n(dw * 0.55),
                n(x + w / 2 + dw * 0.42), n(top - 11 - dw * 0.3), n(x + w / 2),
                n(top - 11 - dw * 0.4), n(x + w / 2 - dw * 0.42), n(top - 11 - dw * 0.3)), '#FFFFFF'))
        rh = dw * 0.55 + 32
    elif roof == 'spire':
        sh = max(40, h * 0.22)
        g.append(R(x + w * 0.15, top - 10, w * 0.7, 11, dark(body, 0.2)))
        g.append(P(poly([(x + w * 0.22, top - 9), (x + w / 2, top - 10 - sh),
                         (x + w * 0.78, top - 9)]), rc))
        g.append(P(poly([(x + w / 2, top - 10 - sh), (x + w * 0.78, top - 9), (x + w / 2, top - 9)]),
                   dark(rc, 0.15)))
        g.append(R(x + w / 2 - 1.5, top - sh - 34, 3, 26, dark(rc, 0.3)))
        g.append(C(x + w / 2, top - sh - 34, 4, '#FF6F5E'))
        rh = sh + 38
    elif roof == 'antenna':
        g.append(R(x - 2, top - 6, w + 4, 8, dark(body, 0.28), 2))
        g.append(R(x + w * 0.3, top - 18, w * 0.4, 13, dark(body, 0.2), 2))
        g.append(R(x + w / 2 - 2, top - 62, 4, 46, dark(body, 0.35), 2))
        g.append(C(x + w / 2, top - 62, 5, '#FF6F5E'))
        if glow:
            g.append(C(x + w / 2, top - 62, 12, '#FF6F5E', 0.3))
        rh = 66
    elif roof == 'crown':
        c = light(body, 0.2)
        g.append(P(poly([(x, top + 1), (x + w * 0.12, top - 14), (x + w * 0.88, top - 14),
                         (x + w, top + 1)]), c))
        g.append(P(poly([(x + w * 0.18, top - 13), (x + w * 0.3, top - 30), (x + w * 0.7, top - 30),
                         (x + w * 0.82, top - 13)]), body))
        g.append(P(poly([(x + w * 0.35, top - 29), (x + w / 2, top - 60), (x + w * 0.65, top - 29)]),
                   c))
        g.append(R(x + w / 2 - 1.5, top - 84, 3, 26, dark(body, 0.3)))
        rh = 84
    elif roof == 'slant':
        g.append(P(poly([(x - 2, top + 1), (x - 2, top - w * 0.45), (x + w + 2, top + 1)]), body))
        g.append(P(poly([(x + w * 0.15, top - w * 0.22), (x + w * 0.15, top - w * 0.3),
                         (x + w * 0.7, top)]), light(body, 0.35), 0.7))
        rh = w * 0.45
    p.add(G(g))
    p.box(x, top - rh, x + w, base)
    if reflect:
        p.refl.append((x, w, h, body))
    return top


def house_row(p, x0, x1, base, hmin, hmax, colors, roofs, wmin=52, wmax=96, gap=(0, 6),
              **kw):
    x = x0
    tops = []
    while x < x1:
        w = p.r.uniform(wmin, wmax)
        h = p.r.uniform(hmin, hmax)
        col = p.r.choice(colors)
        roof = p.r.choice(roofs)
        tops.append((x, w, building(p, x, base, w, h, col, roof=roof, **kw)))
        x += w + p.r.uniform(*gap)
    return tops


def far_skyline(p, x0, x1, base, hmin, hmax, col, win=None, lit=0.0, litc='#FFE08A',
                shade=0.1, roofs=('flat', 'flat', 'antenna', 'spire', 'dome')):
    x = x0
    while x < x1:
        w = p.r.uniform(34, 70)
        h = p.r.uniform(hmin, hmax)
        roof = p.r.choice(roofs)
        building(p, x, base, w, h, col, roof=roof, roof_col=dark(col, 0.08), win='dots' if win else None,
                 glass=win, litc=litc, lit=lit, shade=shade, reflect=False)
        x += w + p.r.uniform(-6, 4)


# --------------------------------------------------------------------------
# Landmarks


def suspension_bridge(p, x0, x1, deck, towers, top, col, cable, deck_col, cars=None, lights=None):
    g = []
    t0, t1 = towers
    mid = (t0 + t1) / 2.0
    half = (t1 - t0) / 2.0
    low = deck - 22

    def cy(x):
        if t0 <= x <= t1:
            return low + (top + 12 - low) * ((x - mid) / half) ** 2
        if x < t0:
            k = (t0 - x) / (t0 - x0 + 1e-9)
            return top + 12 + (deck - 6 - top - 12) * (2 * k - k * k)
        k = (x - t1) / (x1 - t1 + 1e-9)
        return top + 12 + (deck - 6 - top - 12) * (2 * k - k * k)

    hang = ''
    xx = x0 + 12
    while xx < x1 - 6:
        if abs(xx - t0) > 14 and abs(xx - t1) > 14:
            hang += 'M%s %sV%s' % (n(xx), n(cy(xx)), n(deck))
        xx += 20
    g.append(S(hang, cable, 2.5, 0.9))
    pts = []
    xx = x0
    while xx <= x1:
        pts.append((xx, cy(xx)))
        xx += 10
    g.append(S('M' + 'L'.join('%s %s' % (n(a), n(b)) for a, b in pts), cable, 6))
    # Deck
    g.append(R(x0 - 20, deck, x1 - x0 + 40, 16, deck_col))
    g.append(R(x0 - 20, deck + 16, x1 - x0 + 40, 8, dark(deck_col, 0.3)))
    rail = ''
    xx = x0 - 16
    while xx < x1 + 20:
        rail += 'M%s %sV%s' % (n(xx), n(deck - 10), n(deck))
        xx += 12
    g.append(S(rail + 'M%s %sH%s' % (n(x0 - 20), n(deck - 10), n(x1 + 20)), dark(deck_col, 0.2), 2.5))
    p.add(G(g))
    if cars:
        xx = x0 + 10
        while xx < x1 - 40:
            car(p, xx, deck, p.r.choice(cars), s=0.55, lights=lights, flip=p.r.random() < 0.5)
            xx += p.r.uniform(50, 110)
    # Towers
    for tx in towers:
        tw = 34
        tg = [R(tx - tw / 2, top, 10, deck + 70 - top, col, 2),
              R(tx + tw / 2 - 10, top, 10, deck + 70 - top, dark(col, 0.15), 2)]
        for k in range(3):
            yy = top + 16 + k * (deck - top - 40) / 2.6
            tg.append(R(tx - tw / 2, yy, tw, 9, col, 2))
        tg.append(R(tx - tw / 2 - 4, top - 6, tw + 8, 10, dark(col, 0.2), 3))
        if lights:
            tg.append(C(tx, top - 8, 10, '#FF6F5E', 0.35))
            tg.append(C(tx, top - 8, 4, '#FF9A8A'))
        p.add(G(tg))
    for tx in towers:
        p.box(tx - 20, top, tx + 20, deck + 70)
    p.box(x0, deck - 12, x1, deck + 24)


def ferris_wheel(p, cx, cy, r, rim, legs, cabins, base, lights=None):
    g = [S('M%s %sL%s %sL%s %s' % (n(cx - r * 0.55), n(base), n(cx), n(cy), n(cx + r * 0.55),
                                   n(base)), legs, 12),
         S('M%s %sL%s %s' % (n(cx - r * 0.3), n(base - (base - cy) * 0.45), n(cx + r * 0.3),
                             n(base - (base - cy) * 0.45)), legs, 7)]
    spokes = ''
    for i in range(16):
        a = i * math.pi / 8
        spokes += 'M%s %sL%s %s' % (n(cx), n(cy), n(cx + math.cos(a) * r), n(cy + math.sin(a) * r))
    g.append(S(spokes, rim, 3, 0.85))
    g.append(C(cx, cy, r, 'none', extra='stroke="%s" stroke-width="8"' % rim))
    g.append(C(cx, cy, r * 0.62, 'none', extra='stroke="%s" stroke-width="4"' % rim))
    g.append(C(cx, cy, 14, dark(rim, 0.3)))
    if lights:
        d = ''
        for i in range(48):
            a = i * math.pi / 24
            d += circ_d(cx + math.cos(a) * r, cy + math.sin(a) * r, 3)
        g.append(P(d, lights))
    for i in range(16):
        a = i * math.pi / 8 + math.pi / 16
        gx, gy = cx + math.cos(a) * r, cy + math.sin(a) * r
        c = cabins[i % len(cabins)]
        g.append(S('M%s %sV%s' % (n(gx), n(gy), n(gy + 8)), dark(rim, 0.3), 3))
        g.append(R(gx - 10, gy + 6, 20, 18, c, 7))
        g.append(R(gx - 6, gy + 10, 12, 6, '#FFF4C9' if lights else light(c, 0.6), 2))
    p.add(G(g))
    p.box(cx - r - 12, cy - r - 12, cx + r + 12, base)


def tv_tower(p, x, base, top, col, pod, lights=False):
    h = base - top
    g = [P(poly([(x - 20, base), (x - 9, top + h * 0.25), (x + 9, top + h * 0.25), (x + 20, base)]), col),
         P(poly([(x + 2, base), (x + 2, top + h * 0.25), (x + 9, top + h * 0.25), (x + 20, base)]),
           dark(col, 0.12))]
    py = top + h * 0.27
    g.append(E(x, py, 50, 30, pod))
    g.append(E(x, py + 8, 50, 22, dark(pod, 0.15)))
    g.append(R(x - 46, py - 6, 92, 12, '#FFE08A' if lights else '#CFEFFF', 6))
    d = ''
    for k in range(9):
        d += R(x - 40 + k * 10, py - 4, 5, 8, rx=1.5)
    g.append(G([d], 'fill="%s"' % dark(pod, 0.3)))
    g.append(E(x, py - 28, 26, 12, pod))
    g.append(R(x - 6, top + 28, 12, h * 0.27 - 50, col))
    d = ''
    for k in range(4):
        d += R(x - 3, top + k * 14, 6, 7)
    g.append(R(x - 3, top, 6, 56, '#FFFFFF'))
    g.append(G([d], 'fill="#FF6F5E"'))
    g.append(C(x, top - 2, 5, '#FF6F5E'))
    if lights:
        g.append(C(x, top - 2, 14, '#FF6F5E', 0.3))
    # ring of decks
    for k in range(3):
        yy = top + h * (0.5 + k * 0.14)
        g.append(R(x - 16 - k * 1.5, yy, 32 + k * 3, 6, dark(col, 0.2), 3))
    p.add(G(g))
    p.box(x - 50, top, x + 50, base)


def lighthouse(p, x, base, h, a='#FF6F5E', b='#FFFFFF', beam=None):
    g = []
    w0, w1 = 46, 30
    top = base - h
    bands = 5
    for i in range(bands):
        y0 = top + h * i / bands
        y1 = top + h * (i + 1) / bands
        k0 = w1 + (w0 - w1) * i / bands
        k1 = w1 + (w0 - w1) * (i + 1) / bands
        g.append(P(poly([(x - k0 / 2, y0), (x + k0 / 2, y0), (x + k1 / 2, y1), (x - k1 / 2, y1)]),
                   a if i % 2 == 0 else b))
    g.append(P(poly([(x + 4, top), (x + w1 / 2, top), (x + w0 / 2, base), (x + 6, base)]), '#1E2147', 0.12))
    g.append(R(x - 24, top - 8, 48, 9, '#2F4A6D', 3))
    g.append(R(x - 14, top - 34, 28, 26, '#FFE08A' if beam else '#CFEFFF', 4))
    g.append(R(x - 2, top - 34, 4, 26, '#2F4A6D'))
    g.append(P('M%s %sQ%s %s %s %sZ' % (n(x - 18), n(top - 33), n(x), n(top - 60), n(x + 18), n(top - 33)), a))
    g.append(R(x - 7, top + h * 0.45, 14, 20, '#2F4A6D', 7))
    if beam:
        g.insert(0, P(poly([(x, top - 22), (x - 260, top - 80), (x - 260, top + 30)]), beam, 0.25))
        g.insert(0, P(poly([(x, top - 22), (x + 200, top - 70), (x + 200, top + 20)]), beam, 0.18))
    p.add(G(g))
    p.box(x - 24, top - 60, x + 24, base)


def crane(p, x, base, top, col, boom_l, boom_r, cabin='#FFFFFF'):
    g = []
    leg = 'M%s %sL%s %sM%s %sL%s %s' % (n(x - 34), n(base), n(x - 20), n(top + 50), n(x + 34), n(base),
                                        n(x + 20), n(top + 50))
    g.append(S(leg, col, 10))
    brace = ''
    for k in range(4):
        y0 = top + 60 + k * (base - top - 60) / 4.0
        y1 = y0 + (base - top - 60) / 4.0
        brace += 'M%s %sL%s %s' % (n(x - 20 - k * 3.5), n(y0), n(x + 22 + k * 3.5), n(y1))
        brace += 'M%s %sH%s' % (n(x - 22 - k * 3.5), n(y1), n(x + 24 + k * 3.5))
    g.append(S(brace, dark(col, 0.15), 5))
    # boom and lattice
    by = top + 40
    g.append(R(x - boom_l, by, boom_l + boom_r, 14, col, 4))
    lat = ''
    xx = x - boom_l + 8
    k = 0
    while xx < x + boom_r - 10:
        lat += 'M%s %sL%s %s' % (n(xx), n(by + (14 if k % 2 else 0)), n(xx + 14), n(by + (0 if k % 2 else 14)))
        xx += 14
        k += 1
    g.append(S(lat, dark(col, 0.25), 3))
    g.append(P(poly([(x - 10, by), (x, top), (x + 10, by)]), dark(col, 0.1)))
    g.append(S('M%s %sL%s %sL%s %s' % (n(x - boom_l + 10), n(by), n(x), n(top + 2), n(x + boom_r - 10), n(by)),
               dark(col, 0.2), 3))
    g.append(R(x - 16, by + 14, 32, 22, cabin, 4))
    g.append(R(x - 12, by + 18, 24, 9, '#9FD3EE', 2))
    hx = x - boom_l * 0.55
    g.append(S('M%s %sV%s' % (n(hx), n(by + 14), n(by + 110)), '#2F4A6D', 3))
    g.append(R(hx - 12, by + 108, 24, 10, '#2F4A6D', 3))
    p.add(G(g))
    p.box(x - boom_l, top, x + boom_r, base)


CONTAINER = ['#FF6F5E', '#2A8A93', '#FFC93C', '#35B08A', '#3E6FB0', '#E8834A', '#8C5FB0', '#D94A5A']


def containers(p, x, base, cols, rows, cw=54, ch=24, colors=CONTAINER, missing=0.15):
    g = []
    ribs = ''
    for j in range(cols):
        hgt = rows if p.r.random() > missing else p.r.randint(1, rows)
        for i in range(hgt):
            cx = x + j * (cw + 2)
            cy = base - (i + 1) * (ch + 1)
            c = p.r.choice(colors)
            g.append(R(cx, cy, cw, ch, c, 2))
            g.append(R(cx, cy + ch - 5, cw, 5, dark(c, 0.2), 1))
            k = cx + 7
            while k < cx + cw - 4:
                ribs += 'M%s %sV%s' % (n(k), n(cy + 4), n(cy + ch - 7))
                k += 7
    g.append(S(ribs, '#1E2147', 2, 0.22))
    p.add(G(g))
    p.box(x, base - rows * (ch + 1), x + cols * (cw + 2), base)


def windmill(p, x, base, h, body, blades, ang=20):
    top = base - h
    g = [P(poly([(x - 22, base), (x - 14, top), (x + 14, top), (x + 22, base)]), body),
         P(poly([(x + 4, base), (x + 5, top), (x + 14, top), (x + 22, base)]), dark(body, 0.1)),
         P('M%s %sQ%s %s %s %sZ' % (n(x - 18), n(top + 2), n(x), n(top - 30), n(x + 18), n(top + 2)), '#B9563C'),
         R(x - 6, base - 24, 12, 24, '#2E6BD1', 6), R(x - 5, top + 20, 10, 12, '#2E6BD1', 5)]
    bl = []
    for i in range(4):
        a = ang + i * 90
        bl.append(G([R(-3, -70, 6, 70, '#8A6A4A'), R(3, -68, 16, 52, blades, 2)],
                    'transform="translate(%s %s) rotate(%s)"' % (n(x), n(top - 4), n(a))))
    g.extend(bl)
    g.append(C(x, top - 4, 6, '#5A3A22'))
    p.add(G(g))
    p.box(x - 70, top - 74, x + 70, base)


def firework(p, x, y, r, col, col2):
    d = ''
    dots = ''
    k = 18
    for i in range(k):
        a = i * 2 * math.pi / k + p.r.uniform(-0.05, 0.05)
        r0 = r * 0.28
        r1 = r * p.r.uniform(0.8, 1.0)
        d += 'M%s %sL%s %s' % (n(x + math.cos(a) * r0), n(y + math.sin(a) * r0),
                               n(x + math.cos(a) * r1), n(y + math.sin(a) * r1))
        dots += circ_d(x + math.cos(a) * (r1 + 8), y + math.sin(a) * (r1 + 8), 3.2)
        a2 = a + math.pi / k
        dots += circ_d(x + math.cos(a2) * r * 0.55, y + math.sin(a2) * r * 0.55, 2.4)
    p.add(C(x, y, r * 1.1, col, 0.12), S(d, col, 4), P(dots, col2), C(x, y, 6, '#FFFFFF'))
    p.box(x - r, y - r, x + r, y + r)


def lantern_string(p, x0, y0, x1, y1, sag, colors, size=9, glow=True):
    pts = []
    steps = 12
    for i in range(steps + 1):
        t = i / float(steps)
        pts.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)))
    g = [S('M' + 'L'.join('%s %s' % (n(a), n(b)) for a, b in pts), '#2A1A3A', 2.5)]
    for i in range(1, steps, 2):
        lx, ly = pts[i]
        c = colors[(i // 2) % len(colors)]
        if glow:
            g.append(C(lx, ly + size, size * 1.7, c, 0.18))
        g.append(E(lx, ly + size, size * 0.8, size, c))
        g.append(R(lx - size * 0.4, ly + 1, size * 0.8, 3, '#2A1A3A'))
    p.add(G(g))
    p.box(min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1) + sag + size * 2)


# --------------------------------------------------------------------------
# Street and park things

SKIN = ['#F5C6A0', '#E0A57A', '#B9784E', '#8A5634', '#FCD9B8']
SHIRTS = ['#FF6F5E', '#2A8A93', '#FFC93C', '#35B08A', '#3E6FB0', '#F08FB0', '#8C5FB0', '#FFFFFF',
          '#E8834A']


def person(p, x, base, s=1.0, shirt=None, umbrella=None, hat=None):
    shirt = shirt or p.r.choice(SHIRTS)
    g = [R(x - 4.5 * s, base - 9 * s, 3.5 * s, 9 * s, '#2F4A6D', 1.5 * s),
         R(x + 1 * s, base - 9 * s, 3.5 * s, 9 * s, '#2F4A6D', 1.5 * s),
         R(x - 5.5 * s, base - 22 * s, 11 * s, 15 * s, shirt, 4.5 * s),
         C(x, base - 27 * s, 4.6 * s, p.r.choice(SKIN))]
    p.box(x - 6 * s, base - 32 * s, x + 6 * s, base)
    if hat:
        g.append(P('M%s %sA%s %s 0 0 1 %s %sZ' % (n(x - 5 * s), n(base - 28 * s), n(5 * s), n(5 * s),
                                                 n(x + 5 * s), n(base - 28 * s)), hat))
        g.append(C(x, base - 34 * s, 2 * s, '#FFFFFF'))
    if umbrella:
        g.append(S('M%s %sV%s' % (n(x + 3 * s), n(base - 18 * s), n(base - 44 * s)), '#2F4A6D', 2 * s))
        g.append(P('M%s %sA%s %s 0 0 1 %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ' % (
            n(x - 13 * s), n(base - 40 * s), n(16 * s), n(13 * s), n(x + 19 * s), n(base - 40 * s),
            n(x + 14.5 * s), n(base - 44 * s), n(x + 10 * s), n(base - 40 * s),
            n(x + 5.5 * s), n(base - 44 * s), n(x + 1 * s), n(base - 40 * s),
            n(x - 3.5 * s), n(base - 44 * s), n(x - 8 * s), n(base - 40 * s),
            n(x - 10.5 * s), n(base - 44 * s), n(x - 13 * s), n(base - 40 * s)), umbrella))
        g.append(P('M%s %sA%s %s 0 0 1 %s %sZ' % (n(x - 8 * s), n(base - 44 * s), n(9 * s), n(10 * s),
                                                 n(x + 3 * s), n(base - 50 * s)), '#FFFFFF', 0.3))
    p.add(G(g))


def crowd(p, x0, x1, base, count, s=1.0, **kw):
    xs = sorted(p.r.uniform(x0, x1) for _ in range(count))
    for x in xs:
        person(p, x, base + p.r.uniform(-3, 3), s * p.r.uniform(0.9, 1.1), **kw)


def tree(p, x, base, s, crown, kind='round', trunk='#8A5A34', snow=False, blossom=None):
    g = []
    if kind == 'pine':
        g.append(R(x - s * 0.07, base - s * 0.3, s * 0.14, s * 0.3, trunk))
        for i in range(3):
            w = s * (0.5 - i * 0.1)
            y = base - s * (0.25 + i * 0.28)
            g.append(P(poly([(x - w, y), (x, y - s * 0.45), (x + w, y)]), crown if i % 2 == 0 else light(crown, 0.08)))
            g.append(P(poly([(x, y - s * 0.45), (x + w, y), (x, y)]), dark(crown, 0.15)))
            if snow:
                g.append(P('M%s %sL%s %sL%s %sQ%s %s %s %sZ' % (
                    n(x - w * 0.55), n(y - s * 0.2), n(x), n(y - s * 0.45), n(x + w * 0.55), n(y - s * 0.2),
                    n(x), n(y - s * 0.13), n(x - w * 0.55), n(y - s * 0.2)), '#FFFFFF'))
    elif kind == 'palm':
        g.append(S('M%s %sQ%s %s %s %s' % (n(x), n(base), n(x - s * 0.1), n(base - s * 0.6), n(x + s * 0.15),
                                          n(base - s)), trunk, s * 0.1))
        tx, ty = x + s * 0.15, base - s
        for a in (-160, -120, -60, -20, 20, 200):
            ra = math.radians(a)
            ex, ey = tx + math.cos(ra) * s * 0.5, ty + math.sin(ra) * s * 0.5 + s * 0.12
            mx, my = tx + math.cos(ra) * s * 0.3, ty + math.sin(ra) * s * 0.3 - s * 0.12
            g.append(S('M%s %sQ%s %s %s %s' % (n(tx), n(ty), n(mx), n(my), n(ex), n(ey)), crown, s * 0.11))
        g.append(C(tx, ty + 3, s * 0.06, '#6B4A2B'))
    else:
        g.append(R(x - s * 0.07, base - s * 0.55, s * 0.14, s * 0.55, trunk, s * 0.04))
        cy = base - s * 0.75
        g.append(C(x, cy, s * 0.36, crown))
        g.append(C(x - s * 0.2, cy + s * 0.08, s * 0.24, crown))
        g.append(C(x + s * 0.2, cy + s * 0.1, s * 0.24, dark(crown, 0.1)))
        g.append(C(x - s * 0.1, cy - s * 0.12, s * 0.14, light(crown, 0.3), 0.7))
        if blossom:
            d = ''
            for _ in range(7):
                a = p.r.uniform(0, 2 * math.pi)
                rr = p.r.uniform(0, s * 0.32)
                d += circ_d(x + math.cos(a) * rr, cy + math.sin(a) * rr * 0.8, s * 0.04)
            g.append(P(d, blossom))
        if snow:
            g.append(P('M%s %sA%s %s 0 0 1 %s %sQ%s %s %s %sZ' % (
                n(x - s * 0.3), n(cy - s * 0.14), n(s * 0.32), n(s * 0.3), n(x + s * 0.3), n(cy - s * 0.14),
                n(x), n(cy - s * 0.05), n(x - s * 0.3), n(cy - s * 0.14)), '#FFFFFF'))
    p.add(G(g))
    p.box(x - s * 0.5, base - s * 1.2, x + s * 0.5, base)


def lamp(p, x, base, h, col='#2F4A6D', light_col=None, double=False):
    g = []
    if light_col:
        g.append(C(x, base - h, 26, light_col, 0.22))
        g.append(C(x, base - h, 14, light_col, 0.35))
    g.append(R(x - 2.5, base - h, 5, h, col, 2))
    g.append(R(x - 6, base - 8, 12, 8, col, 2))
    g.append(P('M%s %sQ%s %s %s %sZ' % (n(x - 9), n(base - h - 2), n(x), n(base - h - 16), n(x + 9),
                                       n(base - h - 2)), col))
    g.append(R(x - 6, base - h - 2, 12, 9, light_col or '#FFF4C9', 3))
    p.add(G(g))
    p.box(x - 8, base - h - 16, x + 8, base)


def beam(p, col):
    """A headlight beam gradient that fades away from the lamp."""
    cache = p.__dict__.setdefault('beams', {})
    if col not in cache:
        cache[col] = p.lin([(0, col, 0.8), (1, col, 0)], 0, 0, 1, 0)
    return cache[col]


def car(p, x, base, col, s=1.0, lights=None, flip=False, taxi=False):
    w = 50 * s
    g = [R(x, base - 17 * s, w, 12 * s, col, 5 * s),
         P(poly([(x + 10 * s, base - 16 * s), (x + 15 * s, base - 27 * s), (x + 35 * s, base - 27 * s),
                 (x + 41 * s, base - 16 * s)]), col),
         P(poly([(x + 14 * s, base - 17 * s), (x + 17.5 * s, base - 24.5 * s), (x + 24 * s, base - 24.5 * s),
                 (x + 24 * s, base - 17 * s)]), '#CFEFFF'),
         P(poly([(x + 27 * s, base - 17 * s), (x + 27 * s, base - 24.5 * s), (x + 33.5 * s, base - 24.5 * s),
                 (x + 37.5 * s, base - 17 * s)]), '#CFEFFF'),
         R(x, base - 10 * s, w, 3 * s, dark(col, 0.2)),
         C(x + 12 * s, base - 5 * s, 6 * s, '#2A2A3A'), C(x + 12 * s, base - 5 * s, 2.5 * s, '#BFC7D5'),
         C(x + 38 * s, base - 5 * s, 6 * s, '#2A2A3A'), C(x + 38 * s, base - 5 * s, 2.5 * s, '#BFC7D5')]
    if taxi:
        g.append(R(x + 20 * s, base - 31 * s, 10 * s, 4 * s, '#FFFFFF', 1.5 * s))
    if lights:
        g.append(P(poly([(x + w, base - 13 * s), (x + w + 44 * s, base - 21 * s), (x + w + 44 * s, base - 3 * s)]),
                   beam(p, lights)))
        g.append(C(x + w - 2 * s, base - 13 * s, 3 * s, '#FFF4C9'))
        g.append(C(x + 2 * s, base - 13 * s, 2.5 * s, '#FF4A4A'))
    else:
        g.append(C(x + w - 2 * s, base - 13 * s, 2.5 * s, '#FFE08A'))
    t = ''
    if flip:
        t = 'transform="translate(%s 0) scale(-1 1)"' % n(2 * x + w)
    p.add(G(g, t))
    p.box(x, base - 27 * s, x + w, base)


def bus(p, x, base, col, w=130, lights=None, tram=False):
    h = 44
    g = [R(x, base - h - 6, w, h, col, 10), R(x, base - 20, w, 8, dark(col, 0.2)),
         R(x + 4, base - h, w - 8, 6, light(col, 0.35), 3)]
    k = x + 10
    while k < x + w - 24:
        g.append(R(k, base - h + 8, 18, 16, '#FFE08A' if lights else '#CFEFFF', 3))
        k += 24
    g.append(R(x + w - 18, base - h + 8, 12, 28, '#2F4A6D', 3))
    for wx in (x + 24, x + w - 30):
        g.append(C(wx, base - 6, 8, '#2A2A3A'))
        g.append(C(wx, base - 6, 3.5, '#BFC7D5'))
    if tram:
        g.append(S('M%s %sL%s %sL%s %s' % (n(x + w * 0.35), n(base - h - 6), n(x + w * 0.5), n(base - h - 28),
                                          n(x + w * 0.62), n(base - h - 28)), '#2F4A6D', 3))
    if lights:
        g.append(C(x + w - 3, base - 18, 4, '#FFF4C9'))
        g.append(P(poly([(x + w, base - 18), (x + w + 60, base - 28), (x + w + 60, base - 6)]), beam(p, lights)))
    p.add(G(g))


def bush(p, x, base, col):
    d = circ_d(x - 14, base - 10, 12) + circ_d(x, base - 16, 15) + circ_d(x + 15, base - 9, 11)
    p.add(P(d, col), C(x - 4, base - 22, 5, light(col, 0.35), 0.7), R(x - 26, base - 4, 52, 5, dark(col, 0.2), 2.5))
    flowers(p, x - 14, x + 14, base - 14, 4, ['#FFFFFF', '#FF6F5E'], col)
    p.box(x - 26, base - 31, x + 26, base)


def dog(p, x, base, col='#C8894A'):
    p.add(G([R(x - 12, base - 14, 22, 9, col, 4.5), R(x - 10, base - 7, 3.5, 7, col), R(x + 5, base - 7, 3.5, 7, col),
             C(x + 12, base - 17, 6, col), P(poly([(x + 9, base - 22), (x + 12, base - 28), (x + 15, base - 21)]),
                                              dark(col, 0.2)),
             C(x + 14, base - 18, 1.3, '#1E2147'), S('M%s %sq-6 -4 -8 -10' % (n(x - 12), n(base - 12)), col, 3)]))
    p.box(x - 20, base - 28, x + 18, base)


def bench(p, x, base, col='#A0652E'):
    p.add(G([R(x, base - 14, 34, 5, col, 2), R(x, base - 22, 34, 5, col, 2),
             R(x + 3, base - 10, 4, 10, '#2F4A6D'), R(x + 27, base - 10, 4, 10, '#2F4A6D')]))


def flowers(p, x0, x1, y, count, colors, leaf='#4FA65A'):
    d = ''
    groups = {}
    for _ in range(count):
        x = p.r.uniform(x0, x1)
        yy = y + p.r.uniform(-4, 4)
        d += circ_d(x, yy + 4, 4)
        groups.setdefault(p.r.choice(colors), []).append(circ_d(x, yy, 3.2))
    p.add(P(d, leaf))
    p.box(x0, y - 6, x1, y + 6)
    for c, items in groups.items():
        p.add(P(''.join(items), c))


# --------------------------------------------------------------------------
# Water


def water(p, y0, y1, top, bottom, x0=0, x1=W):
    p.add(R(x0, y0, x1 - x0, y1 - y0, p.lin([(0, top), (1, bottom)])))
    p.box(x0, y0, x1, y1)


def reflections(p, wl, depth, op, lights=None, lit=0.4, skew=0.0):
    g = []
    lg = []
    for (x, w, h, col) in p.refl:
        d = min(h * 0.7, depth)
        y = wl + 3
        while y < wl + d:
            sh = p.r.uniform(5, 10)
            dx = p.r.uniform(-5, 5)
            k = 1 - (y - wl) / d * 0.35
            g.append(R(x + dx + w * (1 - k) / 2, y, w * k, sh, col, 2))
            if lights and p.r.random() < lit:
                lg.append(R(x + dx + p.r.uniform(0.1, 0.7) * w, y + 1, p.r.uniform(6, 16), 3.5, rx=1.75))
            y += sh + p.r.uniform(3, 7)
    p.add(G(g, _a(None, op)))
    if lg:
        p.add(G(lg, 'fill="%s"' % lights))
    p.refl = []


def waves(p, x0, y0, x1, y1, col, op=0.6, cw=62, ch=26, s=12, width=3):
    d = ''
    y = y0 + ch / 2
    row = 0
    while y < y1:
        x = x0 + (cw / 2 if row % 2 else 0) + p.r.uniform(-8, 8)
        k = 0.7 + 0.5 * (y - y0) / max(1, (y1 - y0))
        while x < x1:
            xx = x + p.r.uniform(-10, 10)
            yy = y + p.r.uniform(-5, 5)
            sc = s * k * p.r.uniform(0.8, 1.2)
            d += 'M%s %sq%s %s %s 0q%s %s %s 0' % (n(xx), n(yy), n(sc / 2), n(-sc * 0.45), n(sc),
                                                   n(sc / 2), n(-sc * 0.45), n(sc))
            x += cw * p.r.uniform(0.85, 1.15)
        y += ch * k
        row += 1
    p.add(S(d, col, width, op))


def glitter(p, x0, y0, x1, y1, count, col, op=0.8):
    d = ''
    for _ in range(count):
        x = p.r.uniform(x0, x1)
        y = p.r.uniform(y0, y1)
        l = p.r.uniform(8, 26)
        d += 'M%s %sH%s' % (n(x), n(y), n(x + l))
    p.add(S(d, col, 4, op))


def sailboat(p, x, wl, s, hull='#FFFFFF', sail='#FFFFFF', jib='#FF6F5E', stripe='#2A8A93', flip=False,
             lamp_col=None):
    g = [E(x, wl + s * 0.12, s * 0.55, s * 0.07, '#1E2147', 0.22),
         P(poly([(x - s * 0.55, wl - s * 0.15), (x + s * 0.62, wl - s * 0.15), (x + s * 0.42, wl + s * 0.07),
                 (x - s * 0.42, wl + s * 0.07)]), hull),
         P(poly([(x - s * 0.5, wl - s * 0.07), (x + s * 0.55, wl - s * 0.07), (x + s * 0.52, wl - s * 0.03),
                 (x - s * 0.47, wl - s * 0.03)]), stripe),
         R(x - s * 0.025, wl - s * 1.2, s * 0.05, s * 1.05, '#6B4A2B'),
         P(poly([(x + s * 0.05, wl - s * 1.15), (x + s * 0.05, wl - s * 0.22), (x + s * 0.58, wl - s * 0.22)]), sail),
         P(poly([(x + s * 0.05, wl - s * 1.15), (x + s * 0.05, wl - s * 0.22), (x + s * 0.2, wl - s * 0.22)]),
           dark(sail, 0.08)),
         P(poly([(x - s * 0.05, wl - s * 0.98), (x - s * 0.05, wl - s * 0.22), (x - s * 0.44, wl - s * 0.22)]), jib),
         P(poly([(x, wl - s * 1.2), (x + s * 0.2, wl - s * 1.14), (x, wl - s * 1.08)]), jib)]
    if lamp_col:
        g.append(C(x, wl - s * 1.22, s * 0.12, lamp_col, 0.35))
        g.append(C(x, wl - s * 1.22, s * 0.05, '#FFF4C9'))
    t = 'transform="translate(%s 0) scale(-1 1)"' % n(2 * x) if flip else ''
    p.add(G(g, t))
    p.box(x - s * 0.55, wl - s * 1.2, x + s * 0.62, wl + s * 0.1)


def motorboat(p, x, wl, s, col='#FFFFFF', trim='#FF6F5E', flip=False, lights=None):
    g = [E(x, wl + s * 0.1, s * 0.6, s * 0.07, '#1E2147', 0.22),
         P('M%s %sH%sQ%s %s %s %sH%sZ' % (n(x - s * 0.55), n(wl - s * 0.18), n(x + s * 0.45), n(x + s * 0.7),
                                          n(wl - s * 0.18), n(x + s * 0.4), n(wl + s * 0.07), n(x - s * 0.5)), col),
         R(x - s * 0.55, wl - s * 0.06, s * 1.0, s * 0.06, trim),
         P(poly([(x - s * 0.35, wl - s * 0.18), (x - s * 0.3, wl - s * 0.42), (x + s * 0.12, wl - s * 0.42),
                 (x + s * 0.28, wl - s * 0.18)]), light(col, 0.2) if col != '#FFFFFF' else '#EAF3F8'),
         P(poly([(x + s * 0.02, wl - s * 0.38), (x + s * 0.11, wl - s * 0.38), (x + s * 0.22, wl - s * 0.2),
                 (x + s * 0.02, wl - s * 0.2)]), '#FFE08A' if lights else '#7FC4E8'),
         R(x - s * 0.25, wl - s * 0.36, s * 0.2, s * 0.12, '#FFE08A' if lights else '#7FC4E8', s * 0.03)]
    # wake
    g.append(S('M%s %sq%s %s %s 0M%s %sq%s %s %s 0' % (
        n(x - s * 0.75), n(wl + s * 0.02), n(-s * 0.12), n(-s * 0.1), n(-s * 0.24), n(x - s * 0.72),
        n(wl + s * 0.1), n(-s * 0.15), n(-s * 0.08), n(-s * 0.3)), '#FFFFFF', max(3, s * 0.05), 0.8))
    t = 'transform="translate(%s 0) scale(-1 1)"' % n(2 * x) if flip else ''
    p.add(G(g, t))
    p.box(x - s * 0.8, wl - s * 0.42, x + s * 0.7, wl + s * 0.1)


def ferry(p, x, wl, s, col='#FF6F5E', hull='#2F4A6D', lights=None, flip=False):
    w = s * 2.4
    g = [E(x + w / 2, wl + s * 0.08, w * 0.55, s * 0.06, '#1E2147', 0.22),
         P(poly([(x, wl - s * 0.22), (x + w + s * 0.12, wl - s * 0.22), (x + w - s * 0.05, wl + s * 0.05),
                 (x + s * 0.08, wl + s * 0.05)]), hull),
         R(x + s * 0.05, wl - s * 0.24, w, s * 0.06, '#FFFFFF'),
         R(x + s * 0.15, wl - s * 0.46, w - s * 0.25, s * 0.22, '#FFFFFF', s * 0.04),
         R(x + s * 0.4, wl - s * 0.64, w - s * 0.8, s * 0.18, '#F4F1EA', s * 0.04)]
    d = ''
    k = x + s * 0.24
    while k < x + w - s * 0.2:
        d += R(k, wl - s * 0.42, s * 0.09, s * 0.1, rx=s * 0.02)
        k += s * 0.15
    k = x + s * 0.5
    while k < x + w - s * 0.5:
        d += R(k, wl - s * 0.6, s * 0.09, s * 0.08, rx=s * 0.02)
        k += s * 0.15
    g.append(G([d], 'fill="%s"' % ('#FFD66B' if lights else '#3E6FB0')))
    g.append(R(x + w * 0.55, wl - s * 0.92, s * 0.2, s * 0.3, col, s * 0.03))
    g.append(R(x + w * 0.55, wl - s * 0.84, s * 0.2, s * 0.06, '#FFFFFF'))
    g.append(R(x + w * 0.53, wl - s * 0.96, s * 0.24, s * 0.06, '#2F4A6D', s * 0.02))
    t = 'transform="translate(%s 0) scale(-1 1)"' % n(2 * x + w) if flip else ''
    p.add(G(g, t))
    p.box(x, wl - s * 0.96, x + w, wl + s * 0.08)


def rowboat(p, x, wl, s, col, person_col=None):
    person(p, x, wl - s * 0.1, s / 100.0, shirt=person_col or p.r.choice(SHIRTS))
    p.add(G([E(x, wl + s * 0.08, s * 0.45, s * 0.05, '#1E2147', 0.2),
             P('M%s %sH%sQ%s %s %s %sH%sQ%s %s %s %sZ' % (
                 n(x - s * 0.45), n(wl - s * 0.14), n(x + s * 0.45), n(x + s * 0.42), n(wl + s * 0.02),
                 n(x + s * 0.28), n(wl + s * 0.04), n(x - s * 0.28), n(x - s * 0.42), n(wl + s * 0.02),
                 n(x - s * 0.45), n(wl - s * 0.14)), col),
             R(x - s * 0.45, wl - s * 0.14, s * 0.9, s * 0.04, light(col, 0.35)),
             S('M%s %sL%s %sM%s %sL%s %s' % (n(x - s * 0.1), n(wl - s * 0.2), n(x - s * 0.55), n(wl + s * 0.05),
                                            n(x + s * 0.1), n(wl - s * 0.2), n(x + s * 0.55), n(wl + s * 0.05)),
               '#A0652E', max(2.5, s * 0.03))]))
    p.box(x - s * 0.5, wl - s * 0.4, x + s * 0.5, wl + s * 0.08)


def duck(p, x, y, s=1.0, col='#FFFFFF', flip=False):
    g = [E(x, y + 2 * s, 13 * s, 3 * s, '#1E2147', 0.15),
         P('M%s %sQ%s %s %s %sQ%s %s %s %sZ' % (n(x - 13 * s), n(y - 8 * s), n(x - 12 * s), n(y + 2 * s),
                                               n(x), n(y + 2 * s), n(x + 11 * s), n(y + 2 * s), n(x + 9 * s),
                                               n(y - 6 * s)), col),
         C(x + 7 * s, y - 11 * s, 5.5 * s, col),
         P(poly([(x + 12 * s, y - 12 * s), (x + 18 * s, y - 10 * s), (x + 12 * s, y - 8.5 * s)]), '#FF9A3C'),
         C(x + 8.5 * s, y - 12.5 * s, 1.3 * s, '#1E2147')]
    t = 'transform="translate(%s 0) scale(-1 1)"' % n(2 * x) if flip else ''
    p.add(G(g, t))
    p.box(x - 13 * s, y - 17 * s, x + 18 * s, y + 3 * s)


def buoy(p, x, y, s=1.0, a='#FF6F5E', b='#FFFFFF'):
    p.add(G([E(x, y + 3 * s, 12 * s, 3 * s, '#1E2147', 0.2),
             P('M%s %sQ%s %s %s %sZ' % (n(x - 10 * s), n(y), n(x), n(y - 30 * s), n(x + 10 * s), n(y)), a),
             R(x - 6 * s, y - 13 * s, 12 * s, 4 * s, b), C(x, y - 22 * s, 3 * s, '#FFC93C')]))


# --------------------------------------------------------------------------
# Filling the sky


def fill_sky(p, y0, y1, makers, need=0.5, behind=True):
    """Puts one of makers(p, x, y) into every 120 px cell between y0 and y1
    that is still mostly empty. Sky fillers go behind the town (at the point
    the scene marked as p.sky_at); others are drawn on top."""
    saved, p.out = p.out, []
    for (cx, cy) in p.empty_cells(y0, y1, need):
        if cy >= y1:
            continue
        x = cx + CELL / 2 + p.r.uniform(-22, 22)
        y = cy + CELL / 2 + p.r.uniform(-18, 18)
        p.r.choice(makers)(p, x, y)
    items, p.out = p.out, saved
    at = getattr(p, 'sky_at', None) if behind else None
    if at is None:
        p.out.extend(items)
    else:
        p.out[at:at] = items


# ==========================================================================
# The pictures


def city_harbour_noon():
    """Sunny harbour at noon: colourful houses, sailboats, a lighthouse."""
    p = Pic(1001, 'sunny harbour at noon')
    r = p.r
    p.add(R(0, 0, W, 600, p.lin([(0, '#4FB8EC'), (0.55, '#98D9F4'), (1, '#DDF4FA')])))
    sun(p, 110, 100, 46, '#FFD54F', '#FFF1A8')
    cloud(p, 380, 120, 190, '#FFFFFF', '#D3ECF7', 0)
    cloud(p, 640, 215, 150, '#FFFFFF', '#D3ECF7', 1)
    cloud(p, 170, 275, 120, '#FFFFFF', '#D3ECF7', 2)
    balloon(p, 700, 70, 30, '#FF6F5E', '#FFC93C')
    balloon(p, 300, 215, 20, '#2A8A93', '#FFFFFF')
    birds(p, 560, 60, 3, 12, '#2F4A6D', 30)
    p.sky_at = len(p.out)
    far_skyline(p, -10, 850, 470, 130, 230, '#A6D5EA', win='#C9E8F4', shade=0.12)
    tops = house_row(p, -20, 860, 525, 110, 260,
                     ['#FF8A75', '#FFC94D', '#2FA3A8', '#FFF1D6', '#8ED1B5', '#FFB98A', '#F08FB0', '#7FC4E8'],
                     ['flat', 'gable', 'gable', 'hip', 'dome', 'flat'], wmin=60, wmax=100, gap=(2, 8),
                     glass='#D8F1FB', litc='#FFF4C9', lit=0.25, extra=[('#2F6F9A', 0.12)], door=True)
    fill_sky(p, 0, 330, [
        lambda p, x, y: cloud(p, x - 40, y + 12, r.uniform(70, 100), '#FFFFFF', '#D3ECF7'),
        lambda p, x, y: birds(p, x, y, 3, 10, '#2F4A6D', 22),
        lambda p, x, y: balloon(p, x, y - 10, 17, r.choice(['#FF6F5E', '#FFC93C', '#35B08A']), '#FFFFFF')])
    # Promenade
    p.add(R(0, 525, W, 48, '#FFE3B0'), R(0, 525, W, 6, '#F2C98A'), R(0, 568, W, 18, '#C8894A'),
          R(0, 584, W, 6, '#9A5F2C'))
    for i in range(9):
        tree(p, 40 + i * 96 + r.uniform(-8, 8), 560, 62, r.choice(['#4FB86A', '#3FA760', '#6CC56F']))
    for i in range(9):
        lamp(p, 88 + i * 96, 566, 50)
    crowd(p, 10, 830, 572, 16, 1.0)
    d = ''
    for i in range(14):
        d += R(20 + i * 62, 570, 8, 12, rx=3)
    p.add(G([d], 'fill="#6B3E1E"'))
    # Water
    water(p, 590, 840, '#38B6C6', '#1E8799')
    reflections(p, 590, 150, 0.22)
    waves(p, 0, 600, W, 840, '#E8FAFD', 0.7, 58, 24, 12)
    glitter(p, 0, 610, W, 830, 30, '#FFFFFF', 0.6)
    # Jetty with lighthouse
    p.add(P('M690 640Q700 615 730 612H840V660H690Z', '#9A8F86'),
          C(705, 652, 16, '#B0A59A'), C(735, 656, 18, '#8C8279'), C(770, 654, 16, '#B0A59A'),
          C(805, 658, 18, '#8C8279'), C(835, 652, 16, '#B0A59A'))
    lighthouse(p, 770, 620, 190)
    sailboat(p, 120, 700, 95, jib='#FF6F5E', stripe='#2A8A93')
    sailboat(p, 470, 790, 110, jib='#FFC93C', stripe='#FF6F5E', flip=True)
    sailboat(p, 620, 690, 70, jib='#35B08A', stripe='#FFC93C')
    motorboat(p, 320, 660, 80, '#FFFFFF', '#FF6F5E')
    motorboat(p, 730, 770, 90, '#FFC93C', '#2A8A93', flip=True)
    rowboat(p, 260, 800, 70, '#FF8A75')
    buoy(p, 40, 640, 0.9)
    buoy(p, 560, 640, 0.8, '#FFC93C')
    buoy(p, 820, 720, 0.9)
    for (x, y) in [(200, 625), (420, 720), (80, 800), (640, 820), (380, 620), (560, 735)]:
        duck(p, x, y, 0.9, r.choice(['#FFFFFF', '#FFE08A']), flip=r.random() < 0.5)
    birds(p, 600, 625, 2, 9, '#FFFFFF', 24)
    return p


def city_dawn_bridge():
    """Dawn over a river: a red suspension bridge, a rising sun."""
    p = Pic(1002, 'red bridge at dawn')
    r = p.r
    p.add(R(0, 0, W, 480, p.lin([(0, '#7C72C4'), (0.4, '#D99AC4'), (0.72, '#FFB9A0'), (1, '#FFDCA0')])))
    sun(p, 440, 352, 80, '#FFE9A8', '#FFF4C9', rays=False)
    for (x, y, w) in [(30, 120, 200), (560, 90, 220), (260, 250, 170), (640, 300, 150)]:
        cloud(p, x, y, w, '#F7C6D8', '#D69BC0', 2)
    stars(p, 0, 0, W, 120, 16, '#FFFFFF', 0.3)
    birds(p, 380, 150, 4, 11, '#5B3A6E', 36)
    p.sky_at = len(p.out)
    far_skyline(p, -10, 850, 478, 70, 190, '#B58DBA', win='#D3B3CE', lit=0.12, litc='#FFE3A8', shade=0.1)
    house_row(p, -20, 860, 478, 60, 150, ['#8F6AA8', '#7E5E9E', '#9A6FA0', '#A57DAE'],
              ['flat', 'antenna', 'flat', 'spire', 'crown'], wmin=40, wmax=80, gap=(4, 30),
              win='dots', glass='#A88BC0', litc='#FFE3A8', lit=0.3, shade=0.12, reflect=True)
    suspension_bridge(p, 0, 840, 430, (210, 630), 110, '#E0503F', '#C43A2E', '#B8454A',
                      cars=['#FFC93C', '#2A8A93', '#FFFFFF', '#35B08A'])
    fill_sky(p, 0, 330, [
        lambda p, x, y: cloud(p, x - 40, y + 10, r.uniform(70, 110), '#F7C6D8', '#D69BC0', 2),
        lambda p, x, y: birds(p, x, y, 3, 10, '#5B3A6E', 22)])
    water(p, 478, 840, '#F0A8B8', '#6A5FA2')
    reflections(p, 478, 220, 0.22)
    p.add(G([R(190, 500, 40, 260, '#E0503F', 0, 0.22), R(610, 500, 40, 260, '#E0503F', 0, 0.22)]))
    glitter(p, 360, 490, 580, 700, 40, '#FFE9A8', 0.85)
    waves(p, 0, 490, W, 760, '#FFE1EC', 0.55, 56, 22, 11)
    rowboat(p, 150, 600, 80, '#FFC93C')
    sailboat(p, 700, 580, 80, jib='#FF6F5E', stripe='#7C72C4')
    ferry(p, 300, 680, 70, '#FFC93C', '#4A3D7A')
    rowboat(p, 640, 690, 70, '#2A8A93')
    motorboat(p, 90, 700, 60, '#FFFFFF', '#7C72C4')
    for (x, y) in [(520, 560), (560, 740), (230, 740), (780, 720)]:
        duck(p, x, y, 0.9, '#FFFFFF', r.random() < 0.5)
    # Embankment
    p.add(R(0, 752, W, 20, '#B98E7A'), R(0, 770, W, 70, p.lin([(0, '#E8C7A8'), (1, '#D5AE8E')])))
    d = ''
    for i in range(0, W, 42):
        d += R(i + 2, 776, 38, 14, rx=3)
    p.add(G([d], 'fill="#F2D9BE"'))
    rail = 'M0 744H840'
    for x in range(10, W, 24):
        rail += 'M%d 744V770' % x
    p.add(S(rail, '#5B3A6E', 3.5))
    for i in range(6):
        lamp(p, 70 + i * 140, 800, 70, '#5B3A6E', '#FFE9A8')
    for i in range(7):
        tree(p, 140 + i * 140 - 70 + r.uniform(-10, 10), 836, 60, r.choice(['#E88FB0', '#F2A2BE']),
             blossom='#FFFFFF')
    crowd(p, 10, 830, 832, 12, 1.05)
    return p


def city_spring_park():
    """A spring park under a TV tower: cherry trees, kites, a pond."""
    p = Pic(1003, 'park with a tower in spring')
    r = p.r
    p.add(R(0, 0, W, 520, p.lin([(0, '#86CFF0'), (0.7, '#CDEFF5'), (1, '#EEF9EE')])))
    cloud(p, 470, 120, 170, '#FFFFFF', '#D8EEF5', 0)
    cloud(p, 60, 200, 140, '#FFFFFF', '#D8EEF5', 1)
    cloud(p, 620, 290, 120, '#FFFFFF', '#D8EEF5', 1)
    kite(p, 690, 110, 24, '#FF6F5E', '#FFC93C', 12)
    kite(p, 150, 80, 20, '#2A8A93', '#FFFFFF', -10)
    kite(p, 540, 250, 18, '#8C5FB0', '#F08FB0', 8)
    p.sky_at = len(p.out)
    house_row(p, -20, 860, 470, 110, 230, ['#F2C6D8', '#FFD9B0', '#BEE3D0', '#C9C2EC', '#FFF1D6', '#A9D8EA'],
              ['flat', 'flat', 'hip', 'crown', 'antenna'], wmin=55, wmax=95, gap=(2, 10),
              glass='#FFFFFF', litc='#8FC6E8', lit=0.35, shade=0.12, reflect=False)
    tv_tower(p, 330, 500, 30, '#E9E2D6', '#FF8A75')
    fill_sky(p, 0, 340, [
        lambda p, x, y: cloud(p, x - 40, y + 10, r.uniform(70, 100), '#FFFFFF', '#D8EEF5'),
        lambda p, x, y: kite(p, x, y - 10, 15, r.choice(['#FF6F5E', '#FFC93C', '#35B08A', '#3E6FB0']),
                             '#FFFFFF', r.uniform(-15, 15)),
        lambda p, x, y: birds(p, x, y, 3, 9, '#2F4A6D', 22)])
    # Park hills
    p.add(P('M0 500Q210 440 420 480T840 470V840H0Z', '#9ED98C'),
          P('M0 560Q250 500 500 540T840 530V840H0Z', '#7CC97A'),
          P('M0 650Q300 600 560 640T840 630V840H0Z', '#6BBE70'))
    # Path
    p.add(P('M-20 840C120 760 300 720 420 640S700 560 860 520V560C720 590 560 640 470 700S180 800 120 860Z',
            '#FFE8C2'), P('M-20 840C120 760 300 720 420 640S700 560 860 520', 'none', None,
                          'stroke="#F2CF9A" stroke-width="5"'))
    # Pond
    p.add(E(640, 740, 200, 72, '#5BC0D6'), E(640, 748, 186, 58, '#49AFC8'))
    p.box(440, 668, 840, 812)
    waves(p, 470, 700, 810, 790, '#E8FAFD', 0.7, 50, 20, 10)
    duck(p, 560, 730, 1.1, '#FFFFFF')
    duck(p, 600, 760, 0.9, '#FFE08A', True)
    duck(p, 720, 718, 1.0, '#FFFFFF', True)
    rowboat(p, 680, 770, 60, '#FF8A75')
    for (x, y, s, kind) in [(40, 560, 80, 'b'), (130, 590, 70, 'g'), (230, 560, 66, 'b'), (480, 550, 70, 'g'),
                            (560, 580, 60, 'b'), (700, 560, 74, 'b'), (800, 590, 70, 'g'), (60, 700, 86, 'b'),
                            (190, 690, 70, 'g'), (300, 650, 64, 'b'), (380, 800, 80, 'b'), (820, 690, 80, 'b'),
                            (450, 640, 58, 'g'), (100, 820, 70, 'g'), (260, 840, 70, 'b')]:
        if kind == 'b':
            tree(p, x, y, s, r.choice(['#F6A8C4', '#F2BCD2', '#EE93B5']), blossom='#FFFFFF')
        else:
            tree(p, x, y, s, r.choice(['#4FB86A', '#3FA760']))
    # Picnic and people
    p.add(R(150, 600, 60, 26, '#FF6F5E', 4), R(150, 608, 60, 6, '#FFFFFF'), R(174, 600, 8, 26, '#FFFFFF'))
    p.add(R(300, 720, 56, 24, '#FFC93C', 4), R(300, 728, 56, 5, '#FFFFFF'))
    crowd(p, 380, 460, 700, 4, 1.1)
    crowd(p, 560, 640, 600, 4, 1.0)
    crowd(p, 20, 120, 640, 3, 1.1)
    crowd(p, 200, 280, 800, 3, 1.2)
    for x, y in [(520, 640), (30, 760), (250, 610)]:
        bench(p, x, y)
    flowers(p, 0, 840, 825, 50, ['#FF6F5E', '#FFC93C', '#FFFFFF', '#F08FB0'])
    flowers(p, 0, 460, 660, 30, ['#FF6F5E', '#FFC93C', '#FFFFFF', '#8C5FB0'])
    flowers(p, 600, 840, 600, 20, ['#FF6F5E', '#FFC93C', '#FFFFFF'])
    lamp(p, 420, 640, 60)
    lamp(p, 760, 560, 56)
    fill_sky(p, 480, 840, [
        lambda p, x, y: bush(p, x, y + 20, r.choice(['#4FB86A', '#3FA760', '#6CC56F'])),
        lambda p, x, y: (flowers(p, x - 40, x + 40, y + 20, 14, ['#FF6F5E', '#FFC93C', '#FFFFFF', '#8C5FB0']),
                         crowd(p, x - 20, x + 20, y + 10, 2, 1.0)),
        lambda p, x, y: (tree(p, x, y + 30, 60, r.choice(['#F6A8C4', '#F2BCD2']), blossom='#FFFFFF'),
                         dog(p, x + 30, y + 34))], behind=False)
    return p


def city_sunset_downtown():
    """Downtown towers at sunset, a busy avenue with palms in front."""
    p = Pic(1004, 'downtown at sunset')
    r = p.r
    p.add(R(0, 0, W, 650, p.lin([(0, '#4E3488'), (0.4, '#B24F86'), (0.7, '#F27C5C'), (1, '#FFC46B')])))
    sun(p, 330, 262, 84, '#FFE08A', '#FFD27A', rays=False)
    for (x, y, w) in [(20, 160, 220), (520, 110, 240), (300, 300, 180), (650, 330, 160)]:
        cloud(p, x, y, w, '#FF9E86', '#D9607E', 2)
    birds(p, 240, 110, 4, 12, '#3A2250', 36)
    p.sky_at = len(p.out)
    far_skyline(p, -10, 850, 650, 220, 360, '#A4527E', win='#B9668F', lit=0.25, litc='#FFC77A', shade=0.1)
    cols = ['#4B2A63', '#5A2E6B', '#3E2657', '#6B3570']
    x = -10
    for (w, h, roof, win) in [(80, 420, 'antenna', 'grid'), (66, 300, 'flat', 'tall'), (90, 520, 'spire', 'band'),
                              (70, 360, 'crown', 'grid'), (100, 260, 'flat', 'wide'), (76, 470, 'antenna', 'tall'),
                              (88, 340, 'dome', 'grid'), (70, 560, 'spire', 'tall'), (96, 300, 'flat', 'wide'),
                              (80, 400, 'crown', 'grid')]:
        building(p, x, 652, w, h, r.choice(cols), roof=roof, win=win, glass='#6E4A86', litc='#FFC96B', lit=0.55,
                 extra=[('#FF9E6B', 0.15)], glow=True)
        x += w + r.uniform(-4, 4)
    fill_sky(p, 0, 330, [
        lambda p, x, y: cloud(p, x - 40, y + 10, r.uniform(70, 110), '#FF9E86', '#D9607E', 2),
        lambda p, x, y: birds(p, x, y, 3, 10, '#3A2250', 22)])
    # Avenue
    p.add(R(0, 650, W, 30, '#E3A37A'), R(0, 676, W, 6, '#B8734E'),
          R(0, 682, W, 106, '#3B2D4F'), R(0, 788, W, 52, '#E3A37A'), R(0, 788, W, 6, '#B8734E'))
    d = ''
    for x in range(10, W, 70):
        d += R(x, 733, 36, 6, rx=3)
    p.add(G([d], 'fill="#FFD27A"'))
    for i in range(6):
        tree(p, 60 + i * 150 + r.uniform(-10, 10), 676, 96, '#2E6B4E', 'palm', '#8A5A34')
    for i in range(7):
        lamp(p, 95 + i * 110, 676, 60, '#2A1A3A', '#FFD27A')
    crowd(p, 10, 830, 676, 14, 0.95)
    for (x, col) in [(20, '#FF6F5E'), (160, '#FFC93C'), (420, '#2A8A93'), (640, '#FFFFFF')]:
        car(p, x + r.uniform(-10, 10), 728, col, 1.1, lights='#FFE08A')
    for (x, col) in [(90, '#35B08A'), (300, '#FFC93C'), (560, '#3E6FB0'), (760, '#FF6F5E')]:
        car(p, x + r.uniform(-10, 10), 782, col, 1.15, lights='#FFE08A', flip=True, taxi=col == '#FFC93C')
    bus(p, 460, 782, '#FF6F5E', 120, lights='#FFE08A')
    crowd(p, 10, 830, 834, 16, 1.1)
    for i in range(6):
        tree(p, 70 + i * 140 + r.uniform(-10, 10), 834, 76, r.choice(['#3E8A5E', '#4A9A64']), trunk='#6B4A2B')
    flowers(p, 0, 840, 838, 40, ['#FF6F5E', '#FFC93C', '#F08FB0'], '#3E8A5E')
    return p


def city_canal_houses():
    """Tall gabled canal houses, an arched bridge with bicycles."""
    p = Pic(1005, 'canal houses in the afternoon')
    r = p.r
    p.add(R(0, 0, W, 560, p.lin([(0, '#7FC6E6'), (0.6, '#C6E6EE'), (1, '#FFF0D6')])))
    cloud(p, 90, 110, 170, '#FFFFFF', '#D6EAF0', 0)
    cloud(p, 520, 80, 200, '#FFFFFF', '#D6EAF0', 1)
    cloud(p, 660, 210, 120, '#FFFFFF', '#D6EAF0', 2)
    birds(p, 400, 170, 4, 11, '#2F4A6D', 34)
    p.sky_at = len(p.out)
    cols = ['#B5533C', '#D98E4A', '#3E7F86', '#E8C36A', '#8C4A5A', '#F2E3C6', '#5A6FA8', '#C96A5A']
    x = -20
    while x < 860:
        w = r.uniform(62, 86)
        h = r.uniform(230, 330)
        col = r.choice(cols)
        roof = r.choice(['step', 'bell', 'gable', 'step'])
        building(p, x, 540, w, h, col, roof=roof, roof_col='#7A3A2A', win='arch', glass='#2F4A6D', litc='#FFE08A',
                 lit=0.12, frame='#FFFFFF', shade=0.1, door=True)
        # flower boxes
        d = ''
        for k in range(3):
            d += circ_d(x + w * (0.25 + 0.25 * k), 540 - 70, 5)
        p.add(P(d, r.choice(['#FF6F5E', '#F08FB0', '#FFC93C'])))
        # hoist beam
        p.add(R(x + w / 2 - 2, 540 - h - 4, 4, 14, '#3A2A22'))
        x += w + 1
    fill_sky(p, 0, 330, [
        lambda p, x, y: cloud(p, x - 40, y + 10, r.uniform(70, 100), '#FFFFFF', '#D6EAF0'),
        lambda p, x, y: birds(p, x, y, 3, 10, '#2F4A6D', 22)])
    # Quay with trees and people
    p.add(R(0, 540, W, 30, '#D8B48A'), R(0, 566, W, 10, '#8C6A4A'))
    for i in range(6):
        tree(p, 60 + i * 150 + r.uniform(-10, 10), 560, 120, r.choice(['#5FB36A', '#4FA65A', '#6CC56F']))
    crowd(p, 10, 830, 562, 12, 1.0)
    # Canal
    water(p, 576, 840, '#4FA0A8', '#2E6E80')
    reflections(p, 576, 60, 0.3)
    waves(p, 0, 580, W, 840, '#DFF4F2', 0.55, 56, 22, 11)
    # Arched stone bridge across the whole picture
    deck, foot = 628, 748
    arches = [(105, 78), (315, 78), (525, 78), (735, 78)]
    body = 'M-10 %dH850V%dH-10Z' % (deck + 26, foot)
    holes = ''
    for cx, rr in arches:
        holes += 'M%d %dV%dA%d %d 0 0 1 %d %dV%dZ' % (cx - rr, foot, foot - 44, rr, rr, cx + rr, foot - 44, foot)
    cid = p.uid('c')
    p.defs.append('<clipPath id="%s"><path clip-rule="evenodd" d="%s"/></clipPath>' % (cid, body + holes))
    bricks = ''
    for k, yy in enumerate(range(deck + 30, foot, 18)):
        for xx in range(-20 + (k % 2) * 22, 850, 44):
            bricks += R(xx, yy, 36, 12, rx=3)
    ring = ''
    for cx, rr in arches:
        ring += 'M%d %dV%dA%d %d 0 0 1 %d %dV%d' % (cx - rr - 6, foot, foot - 44, rr + 6, rr + 6, cx + rr + 6,
                                                    foot - 44, foot)
    p.add(P(body + holes, '#B98A66', None, 'fill-rule="evenodd"'),
          G([bricks], 'fill="#C99C78" clip-path="url(#%s)"' % cid),
          S(ring, '#D8AE86', 9, None, 'clip-path="url(#%s)"' % cid),
          R(-10, deck, 860, 28, '#9A6A4A'), R(-10, deck + 20, 860, 8, '#7A4E32'),
          R(-10, deck - 14, 860, 10, '#7A4E32', 4))
    d = ''
    for xx in range(0, W, 30):
        d += R(xx, deck - 8, 8, 10)
    p.add(G([d], 'fill="#7A4E32"'))
    # Bicycles and walkers on the bridge
    for bx in (90, 250, 470, 650, 800):
        c = r.choice(SHIRTS)
        y = deck - 6
        p.add(S('M%d %dL%d %dH%dL%d %dM%d %dL%d %dM%d %dL%d %d' % (
            bx - 12, y, bx - 4, y - 14, bx + 8, bx + 12, y, bx - 4, y - 14, bx - 6, y - 22, bx + 8, y - 14,
            bx + 10, y - 20), c, 3),
              C(bx - 12, y, 8, 'none', None, 'stroke="#2F4A6D" stroke-width="3"'),
              C(bx + 12, y, 8, 'none', None, 'stroke="#2F4A6D" stroke-width="3"'))
        person(p, bx, y - 16, 0.85)
    crowd(p, 150, 200, deck - 6, 2, 1.0)
    crowd(p, 540, 600, deck - 6, 2, 1.0)
    crowd(p, 340, 410, deck - 6, 3, 1.0)
    for x in (20, 420, 820):
        lamp(p, x, deck - 6, 56, '#2F4A6D')
    # Ducks under the arches, boats in front
    for (x, y) in [(110, 720), (330, 730), (520, 716), (740, 728)]:
        duck(p, x, y, 0.9, '#FFFFFF', r.random() < 0.5)
    # Glass-roofed tour boat
    p.add(G([E(260, 812, 190, 8, '#1E2147', 0.2), R(70, 782, 380, 30, '#2F4A6D', 10),
             R(84, 756, 340, 30, '#CFEFFF', 12), R(84, 756, 340, 7, '#FFFFFF', 3), R(70, 796, 380, 5, '#FFC93C')]))
    d = ''
    for k in range(12):
        d += R(98 + k * 27, 766, 16, 13, rx=3)
    p.add(G([d], 'fill="#2F6F9A"'))
    p.box(70, 756, 450, 812)
    motorboat(p, 560, 810, 80, '#FF8A75', '#FFFFFF', flip=True)
    rowboat(p, 720, 822, 70, '#FFC93C')
    rowboat(p, 30, 836, 50, '#35B08A')
    return p


def city_night_harbour():
    """Night harbour with a big wheel, lit windows and reflections."""
    p = Pic(1006, 'night harbour with a big wheel')
    r = p.r
    p.add(R(0, 0, W, 600, p.lin([(0, '#0E1A40'), (0.6, '#203A78'), (1, '#3D5596')])))
    stars(p, 0, 0, W, 420, 70, '#FFF4C9', 0.3)
    moon(p, 140, 110, 42, '#FFF2C4', '#FFF2C4')
    cloud(p, 330, 160, 170, '#34508F', '#283F78', 2)
    plane_lights(p, 600, 64)
    cloud(p, 40, 300, 130, '#34508F', '#283F78', 2)
    p.sky_at = len(p.out)
    far_skyline(p, -10, 850, 545, 110, 280, '#2B4585', win='#33508F', lit=0.35, litc='#FFD66B', shade=0.1)
    ferris_wheel(p, 640, 330, 175, '#E9E2F2', '#C9C2DC', ['#FF6F5E', '#FFC93C', '#2AB3BC', '#F08FB0'], 565,
                 lights='#FFE08A')
    x = -10
    while x < 430:
        w = r.uniform(50, 90)
        building(p, x, 566, w, r.uniform(120, 330), r.choice(['#1C2C5E', '#22356C', '#182652', '#2A2F66']),
                 roof=r.choice(['flat', 'antenna', 'spire', 'crown', 'flat']), win=r.choice(['grid', 'tall', 'wide']),
                 glass='#2E4680', litc='#FFD66B', lit=0.55, extra=[('#7FE3E8', 0.1), ('#FFB35C', 0.1)], glow=True)
        x += w + r.uniform(-2, 4)
    x = 770
    while x < 860:
        w = 70
        building(p, x, 566, w, 200, '#1C2C5E', roof='antenna', glass='#2E4680', litc='#FFD66B', lit=0.55, glow=True)
        x += w
    # Quay
    p.add(R(0, 564, W, 30, '#3A3F6E'), R(0, 590, W, 8, '#232850'))
    for i in range(8):
        lamp(p, 40 + i * 110, 590, 50, '#141B3A', '#FFD66B')
    crowd(p, 10, 830, 592, 14, 0.9)
    water(p, 598, 840, '#17306A', '#0A1638')
    reflections(p, 598, 240, 0.35, lights='#FFD66B', lit=0.55)
    d = {}
    for _ in range(40):
        c = r.choice(['#FF6F5E', '#FFC93C', '#2AB3BC', '#F08FB0', '#FFE08A'])
        d.setdefault(c, []).append(R(r.uniform(470, 790), r.uniform(606, 800), r.uniform(10, 22), 4, rx=2))
    for c, items in d.items():
        p.add(G(items, 'fill="%s" opacity="0.7"' % c))
    waves(p, 0, 600, W, 840, '#6F8FD6', 0.5, 54, 22, 11)
    glitter(p, 0, 610, W, 840, 60, '#FFD66B', 0.7)
    ferry(p, 90, 720, 90, '#FF6F5E', '#0E1A40', lights='#FFD66B')
    sailboat(p, 560, 690, 80, hull='#E9E2F2', sail='#C9C2DC', jib='#FF6F5E', stripe='#2AB3BC', lamp_col='#FFD66B')
    motorboat(p, 710, 790, 90, '#E9E2F2', '#FFC93C', flip=True, lights=True)
    sailboat(p, 400, 800, 70, hull='#E9E2F2', sail='#C9C2DC', jib='#FFC93C', stripe='#FF6F5E', flip=True,
             lamp_col='#FFD66B')
    buoy(p, 470, 660, 0.9)
    buoy(p, 800, 650, 0.8, '#2AB3BC')
    buoy(p, 30, 810, 0.9, '#FFC93C')
    fill_sky(p, 0, 330, [
        lambda p, x, y: cloud(p, x - 45, y + 14, r.uniform(80, 100), '#34508F', '#283F78', 2),
        lambda p, x, y: cloud(p, x - 40, y + 14, r.uniform(70, 90), '#2E4A88', '#243C74', 1),
        lambda p, x, y: stars(p, x - 40, y - 40, x + 40, y + 40, 6, '#FFF4C9', 0.7, mark=True),
        lambda p, x, y: shooting_star(p, x, y, '#FFF4C9')])
    return p


def city_snow_evening():
    """A snowy old town at the blue hour: snowy roofs, skaters, pines."""
    p = Pic(1007, 'snowy old town in the evening')
    r = p.r
    p.add(R(0, 0, W, 560, p.lin([(0, '#34508E'), (0.55, '#6F8CC4'), (1, '#B9C7E8')])))
    stars(p, 0, 0, W, 160, 22, '#FFFFFF', 0.4)
    for (x, y, w) in [(40, 140, 200), (520, 110, 230), (280, 260, 150)]:
        cloud(p, x, y, w, '#8EA6D6', '#7189C0', 1)
    p.sky_at = len(p.out)
    # Hills with pines
    p.add(P('M0 420Q180 360 380 400T840 380V560H0Z', '#D9E4F5'))
    for i in range(14):
        tree(p, 10 + i * 62 + r.uniform(-10, 10), 420 + r.uniform(-20, 10), 50, '#4F7A8A', 'pine', '#6B4A2B',
             snow=True)
    # Church
    building(p, 350, 560, 90, 240, '#E9D8BE', roof='spire', roof_col='#3F6C8A', win='arch', glass='#FFD27A',
             litc='#FFE08A', lit=0.8, frame='#C9B59A', shade=0.12, door=True)
    p.add(C(395, 362, 18, '#FFFFFF'), S('M395 362V350M395 362L404 366', '#2F4A6D', 3))
    cols = ['#C5645A', '#E0A84F', '#3F8C8F', '#EDE0C8', '#8C5A7A', '#5A7AB0']
    for (x0, x1) in [(-20, 345), (445, 860)]:
        house_row(p, x0, x1, 560, 120, 210, cols, ['gable', 'gable', 'step', 'hip'], wmin=60, wmax=90, gap=(1, 4),
                  glass='#3E4F7A', litc='#FFD27A', lit=0.7, snow=True, frame='#FFFFFF', shade=0.12, door=True)
    # chimney smoke
    d = ''
    for (x, y) in [(90, 330), (560, 320), (760, 340)]:
        for k in range(3):
            d += circ_d(x + k * 8, y - k * 20, 8 + k * 3)
    p.add(P(d, '#E4EBF7', 0.8))
    fill_sky(p, 0, 330, [
        lambda p, x, y: cloud(p, x - 40, y + 10, r.uniform(70, 100), '#8EA6D6', '#7189C0', 1),
        lambda p, x, y: stars(p, x - 40, y - 40, x + 40, y + 40, 5, '#FFFFFF', 0.6, mark=True)])
    # Snowy square and frozen pond
    p.add(R(0, 560, W, 280, p.lin([(0, '#F3F6FC'), (1, '#DCE5F4')])))
    p.add(R(0, 560, W, 10, '#C9D4EA'))
    p.add(E(430, 720, 330, 80, '#B9D8EE'), E(430, 726, 312, 66, '#A9CDE8'))
    d = ''
    for _ in range(14):
        x = r.uniform(150, 700)
        y = r.uniform(680, 770)
        d += 'M%s %sq%s %s %s %s' % (n(x), n(y), n(r.uniform(20, 40)), n(r.uniform(-10, 10)), n(r.uniform(40, 70)),
                                     n(r.uniform(-5, 5)))
    p.add(S(d, '#FFFFFF', 3, 0.8))
    for (x, y) in [(250, 720), (330, 750), (420, 700), (500, 760), (590, 720), (660, 745), (380, 730)]:
        person(p, x, y, 1.2, hat=r.choice(['#FF6F5E', '#FFC93C', '#2A8A93']))
    for (x, s) in [(40, 90), (110, 70), (780, 100), (700, 66), (820, 76)]:
        tree(p, x, 640 + r.uniform(0, 30), s, '#3F7A6A', 'pine', '#6B4A2B', snow=True)
    for i in range(7):
        lamp(p, 60 + i * 125, 610, 52, '#2F4A6D', '#FFD27A')
    crowd(p, 10, 830, 612, 12, 1.0, hat='#FF6F5E')
    # snowmen
    for (x, y) in [(120, 810), (720, 820)]:
        p.add(C(x, y - 20, 22, '#FFFFFF'), C(x, y - 52, 15, '#FFFFFF'), C(x - 4, y - 55, 2, '#2F4A6D'),
              C(x + 5, y - 55, 2, '#2F4A6D'), P('M%d %dl14 3l-14 3Z' % (x, y - 52), '#FF9A3C'),
              R(x - 12, y - 72, 24, 6, '#2F4A6D', 2), R(x - 8, y - 86, 16, 16, '#2F4A6D', 2),
              R(x - 16, y - 40, 32, 6, '#FF6F5E', 3))
    crowd(p, 180, 660, 834, 8, 1.2, hat='#2A8A93')
    p.add(R(520, 800, 44, 10, '#C5645A', 4), S('M520 800q-10 -10 -16 -4', '#C5645A', 3))
    # Falling snow over everything
    d = ''
    for _ in range(330):
        d += circ_d(r.uniform(0, W), r.uniform(0, H), r.uniform(1.8, 4.2))
    p.add(P(d, '#FFFFFF', 0.85))
    return p


def city_white_town():
    """A white seaside town on a cliff with blue domes and a windmill."""
    p = Pic(1008, 'white seaside town at noon')
    r = p.r
    p.add(R(0, 0, W, 460, p.lin([(0, '#2C86DA'), (0.6, '#7CC4F0'), (1, '#C4E8F8')])))
    sun(p, 720, 100, 44, '#FFE46B', '#FFF4C9')
    cloud(p, 380, 90, 160, '#FFFFFF', '#CBE6F6', 1)
    cloud(p, 560, 260, 140, '#FFFFFF', '#CBE6F6', 0)
    birds(p, 520, 170, 3, 12, '#FFFFFF', 30)
    p.sky_at = len(p.out)
    # Sea
    water(p, 400, 840, '#2B9FD6', '#145FA8')
    glitter(p, 480, 420, 840, 840, 50, '#FFFFFF', 0.6)
    waves(p, 380, 410, W, 840, '#DDF3FC', 0.6, 58, 24, 12)
    # Cliff
    p.add(P('M-10 840V170Q120 150 220 220T420 380Q520 480 560 620T640 840Z', '#E8BE86'),
          P('M-10 840V300Q140 320 260 420T470 640Q520 760 540 840Z', '#D9A870'))
    # Houses climbing the cliff, row by row, so that lower rows overlap upper ones
    edge = [(170, 40), (220, 210), (300, 330), (380, 410), (500, 500), (620, 548), (740, 590), (860, 640)]

    def edge_x(y):
        for (y0, x0), (y1, x1) in zip(edge, edge[1:]):
            if y <= y1:
                return x0 + (x1 - x0) * (y - y0) / float(y1 - y0)
        return edge[-1][1]

    windmill(p, 90, 196, 90, '#FFFFFF', '#F2E6CC', 20)
    building(p, 200, 262, 40, 110, '#FFFFFF', roof='dome', roof_col='#2E6BD1', win='arch', glass='#2E6BD1',
             lit=0, shade=0.18, reflect=False)
    doors = ['#2E6BD1', '#2E6BD1', '#2A8A93', '#FF6F5E', '#FFC93C']
    base = 250
    row = 0
    while base < 880:
        x = -30 + (row % 2) * 34 + r.uniform(0, 20)
        xmax = edge_x(base) - 16
        while x < xmax - 40:
            w = min(r.uniform(52, 80), xmax - x)
            h = r.uniform(50, 74)
            roof = r.choice(['flat', 'flat', 'dome', 'flat', 'flat'])
            dc = r.choice(doors)
            building(p, x, base, w, h, '#FFFFFF', roof=roof, roof_col=r.choice(['#2E6BD1', '#2E6BD1', '#3FA3E0']),
                     win='wide', glass=dc, litc='#3FA3E0', lit=0.2, shade=0.2, reflect=False)
            p.add(R(x + w * 0.3, base - 20, w * 0.18, 20, dc, 4))
            if r.random() < 0.45:
                d = ''
                cx0 = x + r.choice([0.05, 0.75]) * w
                for _ in range(8):
                    d += circ_d(cx0 + r.uniform(-6, 14), base - r.uniform(8, 44), r.uniform(5, 9))
                p.add(P(d, r.choice(['#E8459A', '#F06AB0', '#D93A8A'])))
            elif r.random() < 0.4:
                p.add(R(x + w + 2, base - 16, 20, 16, '#F2F2F2', 3), R(x + w + 2, base - 16, 20, 4, '#DCE6F0'))
                tree(p, x + w + 12, base - 14, 26, '#4FA65A')
            x += w + r.uniform(8, 26)
        base += 58
        row += 1
    fill_sky(p, 0, 330, [
        lambda p, x, y: cloud(p, x - 40, y + 10, r.uniform(70, 100), '#FFFFFF', '#CBE6F6'),
        lambda p, x, y: birds(p, x, y, 3, 10, '#FFFFFF', 22)])
    sailboat(p, 620, 500, 80, jib='#2E6BD1', stripe='#2E6BD1')
    sailboat(p, 760, 620, 110, jib='#FF6F5E', stripe='#FFC93C', flip=True)
    motorboat(p, 720, 790, 100, '#FFFFFF', '#2E6BD1')
    sailboat(p, 640, 670, 60, jib='#FFC93C', stripe='#FF6F5E')
    p.add(G([R(720, 430, 70, 8, '#FFFFFF', 3), R(740, 422, 30, 8, '#FFFFFF', 3)]))
    motorboat(p, 800, 460, 56, '#FF6F5E', '#FFFFFF', flip=True)
    buoy(p, 580, 700, 0.9)
    buoy(p, 820, 720, 0.9, '#FFC93C')
    rowboat(p, 540, 420, 50, '#FF6F5E')
    return p


def city_rainy_street():
    """A rainy city street: umbrellas, a red bus, wet reflections."""
    p = Pic(1009, 'rainy street')
    r = p.r
    p.add(R(0, 0, W, 540, p.lin([(0, '#5E7686'), (0.6, '#8FA5B0'), (1, '#B5C4C8')])))
    for (x, y, w, c) in [(-30, 90, 260, 0), (230, 60, 240, 1), (500, 100, 260, 0), (700, 70, 200, 1),
                         (100, 200, 200, 1), (420, 210, 200, 0), (650, 230, 180, 1)]:
        cloud(p, x, y, w, ['#7C919E', '#8A9FAB'][c], ['#647A88', '#6F8593'][c], r.randrange(2))
    lightning(p, 600, 104, 0.9)
    lightning(p, 150, 206, 0.7)
    p.sky_at = len(p.out)
    far_skyline(p, -10, 850, 530, 180, 300, '#8FA3AE', win='#A3B5BE', lit=0.1, litc='#FFE08A')
    x = -20
    facades = [('#2F7F8C', 'band'), ('#5E88A8', 'grid'), ('#B5533C', 'grid'), ('#3E6F96', 'wide'),
             ('#E0A84F', 'grid'), ('#2F7F8C', 'tall'), ('#7C5A8C', 'grid'), ('#4F8FA0', 'band'),
             ('#C96A5A', 'wide')]
    for (col, win) in facades:
        w = r.uniform(84, 104)
        building(p, x, 560, w, r.uniform(200, 370), col, roof=r.choice(['flat', 'antenna', 'flat', 'crown']), win=win,
                 glass=light(col, 0.45), litc='#FFE08A', lit=0.3,
                 shop=(r.choice(['#FF6F5E', '#2A8A93', '#FFC93C', '#35B08A']), '#FFFFFF'))
        x += w + r.uniform(0, 4)
    fill_sky(p, 0, 330, [
        lambda p, x, y: cloud(p, x - 50, y + 10, r.uniform(90, 120), '#7C919E', '#647A88')])
    # Pavement, road, pavement
    p.add(R(0, 560, W, 40, '#8A95A0'), R(0, 596, W, 8, '#5E6A78'),
          R(0, 604, W, 150, '#4A5566'), R(0, 754, W, 86, '#8A95A0'), R(0, 754, W, 8, '#5E6A78'))
    d = ''
    for x in range(330, 520, 24):
        d += R(x, 612, 14, 136, rx=3)
    p.add(G([d], 'fill="#E9EEF2"', ))
    d = ''
    for x in list(range(10, 320, 70)) + list(range(540, W, 70)):
        d += R(x, 676, 36, 6, rx=3)
    p.add(G([d], 'fill="#FFD27A"'))
    # Wet reflections under cars
    for i in range(8):
        p.add(E(r.uniform(0, W), r.uniform(620, 740), r.uniform(30, 60), r.uniform(4, 8), '#8FA5B0', 0.4))
    bus(p, 540, 670, '#E0453A', 170, lights='#FFE08A')
    car(p, 60, 668, '#FFC93C', 1.2, lights='#FFE08A', taxi=True)
    car(p, 230, 668, '#35B08A', 1.15, lights='#FFE08A')
    car(p, 120, 740, '#FFFFFF', 1.2, lights='#FFE08A', flip=True)
    car(p, 360, 740, '#3E6FB0', 1.2, lights='#FFE08A', flip=True)
    car(p, 700, 740, '#FFC93C', 1.2, lights='#FFE08A', flip=True, taxi=True)
    car(p, 530, 740, '#F08FB0', 1.15, lights='#FFE08A', flip=True)
    p.add(G([E(c, 752, 40, 4, '#FFE08A', 0.3) for c in (150, 390, 730, 560)]))
    umb = ['#FF6F5E', '#FFC93C', '#2A8A93', '#35B08A', '#F08FB0', '#3E6FB0', '#8C5FB0', '#FFFFFF']
    xs = sorted(r.uniform(10, 830) for _ in range(14))
    for x in xs:
        person(p, x, 598 + r.uniform(-3, 2), 1.0, umbrella=r.choice(umb))
    xs = sorted(r.uniform(10, 830) for _ in range(12))
    for x in xs:
        person(p, x, 830 + r.uniform(-4, 4), 1.35, umbrella=r.choice(umb))
    for i in range(6):
        lamp(p, 70 + i * 140, 596, 60, '#2F4A6D', '#FFE08A')
    for i in range(5):
        tree(p, 140 + i * 160 + r.uniform(-10, 10), 800, 66, r.choice(['#4F9A74', '#5FA67E']))
    for i in range(10):
        p.add(E(r.uniform(0, W), r.uniform(770, 835), r.uniform(20, 40), r.uniform(4, 7), '#B5C4C8', 0.7))
    # Rain over everything
    d = ''
    for _ in range(420):
        x = r.uniform(-20, W)
        y = r.uniform(-20, H)
        l = r.uniform(14, 26)
        d += 'M%s %sl%s %s' % (n(x), n(y), n(-l * 0.25), n(l))
    p.add(S(d, '#E4F0F6', 2.6, 0.6))
    return p


def city_autumn_hill():
    """An autumn hill town with a castle and a cable car."""
    p = Pic(1010, 'autumn hill town with a cable car')
    r = p.r
    p.add(R(0, 0, W, 500, p.lin([(0, '#9CC6E2'), (0.55, '#F2DDB8'), (1, '#F8C98E')])))
    sun(p, 120, 110, 40, '#FFD35A', '#FFE7A0')
    cloud(p, 300, 100, 170, '#FFF6E6', '#EDD9BC', 0)
    cloud(p, 620, 70, 150, '#FFF6E6', '#EDD9BC', 1)
    p.sky_at = len(p.out)
    p.add(P('M-10 360Q200 300 420 340T860 300V840H-10Z', '#C6B0C8'))
    p.add(P('M-10 840V440Q160 380 320 320T600 200Q680 180 860 220V840Z', '#D9A45A'))
    # Castle on top
    cx = 620
    p.add(R(cx - 80, 120, 160, 90, '#E9D8BE'), R(cx + 40, 120, 40, 90, '#D5C2A4'))
    d = ''
    for k in range(8):
        d += R(cx - 80 + k * 20, 108, 12, 14)
    p.add(G([d], 'fill="#E9D8BE"'))
    for tx in (cx - 100, cx + 70):
        p.add(R(tx, 90, 34, 120, '#E2CCAA'), P(poly([(tx - 6, 92), (tx + 17, 40), (tx + 40, 92)]), '#B5533C'),
              R(tx + 12, 120, 10, 18, '#2F4A6D', 5), R(tx + 12, 160, 10, 18, '#2F4A6D', 5))
    p.add(R(cx - 12, 170, 24, 40, '#6B4A2B', 12), P(poly([(cx - 90, 40), (cx - 90, 20), (cx - 60, 30)]), '#FF6F5E'),
          S('M%d 40V92' % (cx - 90), '#6B4A2B', 3))
    d = ''
    for k in range(4):
        d += R(cx - 60 + k * 30, 140, 12, 18, rx=6)
    p.add(G([d], 'fill="#2F4A6D"'))
    p.box(cx - 100, 40, cx + 110, 210)
    # Houses on terraces
    autumn = ['#E8742E', '#D9482E', '#F2B33A', '#B8562E', '#E89A3A']
    for (y, x0, x1) in [(300, 300, 480), (360, 180, 560), (430, 80, 700), (500, 10, 780), (570, -10, 860),
                        (640, -10, 860)]:
        house_row(p, x0, x1, y, 44, 70, ['#FFF1D6', '#F2D2A0', '#FFFFFF', '#E9C6A0', '#F6E2C0'],
                  ['gable', 'gable', 'hip'], wmin=40, wmax=60, gap=(16, 40), glass='#5A7AB0', litc='#FFE08A',
                  lit=0.2, roof_col='#C2502E', shade=0.15, reflect=False)
        for _ in range(int((x1 - x0) / 70)):
            tree(p, r.uniform(x0, x1), y + 4, r.uniform(36, 50), r.choice(autumn))
    fill_sky(p, 0, 300, [
        lambda p, x, y: cloud(p, x - 40, y + 10, r.uniform(70, 100), '#FFF6E6', '#EDD9BC'),
        lambda p, x, y: birds(p, x, y, 3, 10, '#6B4A2B', 22),
        lambda p, x, y: balloon(p, x, y - 10, 16, r.choice(['#FF6F5E', '#2A8A93']), '#FFC93C')])
    # Cable car
    p.add(S('M-10 120L860 420', '#3A2A22', 3.5), S('M-10 140L860 440', '#3A2A22', 3))
    for t in (0.18, 0.5, 0.82):
        x = -10 + 870 * t
        y = 120 + 300 * t
        p.add(S('M%s %sV%s' % (n(x), n(y), n(y + 26)), '#3A2A22', 3),
              R(x - 22, y + 24, 44, 36, r.choice(['#FF6F5E', '#FFC93C', '#2A8A93']), 8),
              R(x - 16, y + 30, 32, 14, '#CFEFFF', 3), R(x - 22, y + 50, 44, 5, '#FFFFFF', 2))
        p.box(x - 22, y, x + 22, y + 60)
    # Riverside road
    p.add(R(0, 646, W, 56, '#B9A58A'), R(0, 646, W, 6, '#8C7A62'))
    d = ''
    for x in range(10, W, 60):
        d += R(x, 672, 30, 5, rx=2.5)
    p.add(G([d], 'fill="#F2E6CC"'))
    for (x, col, fl) in [(30, '#2A8A93', False), (200, '#FFC93C', True), (560, '#D9482E', False), (720, '#FFFFFF', True)]:
        car(p, x, 668 + (0 if not fl else 26), col, 0.9, flip=fl)
    for i in range(5):
        lamp(p, 120 + i * 160, 652, 44, '#6B4A2B')
    # River with a stone bridge
    water(p, 700, 840, '#4FA6B0', '#2E7D8C')
    waves(p, 0, 708, W, 840, '#E4F6F2', 0.6, 56, 22, 11)
    p.add(P('M-10 700Q420 680 860 706V716Q420 692 -10 712Z', '#A88A5E'))
    p.add(P('M432 716H668V812H432ZM458 812A92 70 0 0 1 642 812Z', '#B9A58A', None, 'fill-rule="evenodd"'),
          S('M458 812A92 70 0 0 1 642 812', '#8C7A62', 7),
          P('M432 740H458V812H432ZM642 740H668V812H642Z', '#A8957A'),
          R(420, 704, 260, 18, '#A8957A', 4), R(420, 718, 260, 6, '#8C7A62'))
    d = ''
    for k in range(9):
        d += R(428 + k * 30, 692, 6, 12)
    p.add(G([d], 'fill="#8C7A62"'), R(420, 690, 260, 5, '#8C7A62', 2))
    crowd(p, 450, 650, 704, 4, 0.9)
    rowboat(p, 180, 780, 70, '#FF6F5E')
    rowboat(p, 760, 800, 64, '#FFC93C')
    motorboat(p, 320, 820, 60, '#FFFFFF', '#D9482E', flip=True)
    d = ''
    for _ in range(40):
        d += circ_d(r.uniform(0, W), r.uniform(720, 840), 3.5)
    p.add(P(d, '#F2B33A', 0.9))
    for (x, y) in [(580, 830), (60, 750)]:
        duck(p, x, y, 0.9, '#FFFFFF')
    # Falling leaves
    d = ''
    for _ in range(40):
        x = r.uniform(0, W)
        y = r.uniform(0, 700)
        d += 'M%s %sq6 -8 12 0q-6 8 -12 0Z' % (n(x), n(y))
    p.add(P(d, '#E8742E', 0.9))
    return p


def city_misty_port():
    """A container port on a misty morning: cranes, a big ship, tugs."""
    p = Pic(1011, 'container port on a misty morning')
    r = p.r
    p.add(R(0, 0, W, 560, p.lin([(0, '#A9A4D6'), (0.55, '#E4C6D0'), (1, '#F8D8BE')])))
    sun(p, 180, 200, 50, '#FFE8C8', '#FFF4E0', rays=False)
    for (x, y, w) in [(300, 80, 220), (600, 140, 200), (20, 320, 180)]:
        cloud(p, x, y, w, '#F6E4EC', '#D6C4DA', 2)
    p.sky_at = len(p.out)
    far_skyline(p, -10, 850, 440, 60, 150, '#C1B4D6', win='#CFC3E0', shade=0.1)
    p.add(R(0, 330, W, 40, '#FFFFFF', 0, 0.25), R(0, 410, W, 30, '#FFFFFF', 0, 0.3))
    # Quay with containers
    p.add(R(0, 560, W, 24, '#8A8296'), R(0, 580, W, 8, '#5E5870'))
    containers(p, 0, 560, 5, 4)
    containers(p, 300, 560, 4, 5)
    containers(p, 540, 560, 6, 3)
    crane(p, 150, 560, 110, '#E0623C', 140, 130)
    crane(p, 460, 560, 80, '#2F8F9A', 150, 140)
    crane(p, 730, 560, 130, '#F2B33A', 130, 110)
    birds(p, 600, 60, 4, 12, '#5E5870', 40)
    fill_sky(p, 0, 330, [
        lambda p, x, y: cloud(p, x - 40, y + 10, r.uniform(70, 110), '#F6E4EC', '#D6C4DA', 2),
        lambda p, x, y: birds(p, x, y, 3, 10, '#5E5870', 22)])
    water(p, 588, 840, '#8A9CC0', '#56698F')
    p.add(G([R(0, 590, W, 20, '#FFFFFF', 0, 0.15)]))
    waves(p, 0, 600, W, 840, '#E8ECF6', 0.55, 56, 22, 11)
    # Container ship
    sx, wl = 120, 690
    p.add(P(poly([(sx, wl - 50), (sx + 600, wl - 50), (sx + 640, wl - 80), (sx + 660, wl - 80), (sx + 620, wl + 12),
                  (sx + 20, wl + 12), (sx - 10, wl - 50)]), '#2F3E66'),
          P(poly([(sx + 20, wl + 12), (sx + 620, wl + 12), (sx + 630, wl - 10), (sx + 5, wl - 10)]), '#C2453A'),
          R(sx - 4, wl - 54, 620, 8, '#FFFFFF'))
    containers(p, sx + 110, wl - 54, 9, 3, 52, 22)
    p.add(R(sx + 10, wl - 140, 80, 86, '#FFFFFF', 4), R(sx + 4, wl - 150, 92, 14, '#2F3E66', 3),
          R(sx + 60, wl - 178, 22, 32, '#C2453A', 3))
    d = ''
    for yy in (wl - 128, wl - 104, wl - 80):
        for xx in range(sx + 18, sx + 84, 16):
            d += R(xx, yy, 10, 10, rx=2)
    p.add(G([d], 'fill="#5A7AB0"'))
    p.box(sx, wl - 180, sx + 660, wl + 12)
    # Tugs and a pier
    for (x, y, col) in [(40, 780, '#E0623C'), (610, 800, '#F2B33A'), (780, 760, '#2F8F9A')]:
        p.add(P(poly([(x - 50, y - 20), (x + 60, y - 20), (x + 40, y + 8), (x - 40, y + 8)]), col),
              R(x - 30, y - 46, 50, 28, '#FFFFFF', 4), R(x - 24, y - 40, 38, 10, '#5A7AB0', 2),
              R(x - 4, y - 64, 14, 20, '#2F3E66', 2), E(x, y + 12, 60, 5, '#1E2147', 0.2))
        for k in range(3):
            p.add(C(x - 40 + k * 10, y - 8, 6, 'none', None, 'stroke="#2F3E66" stroke-width="3"'))
    buoy(p, 50, 650, 0.9)
    buoy(p, 820, 640, 0.9, '#FFC93C')
    for (x, y) in [(380, 760), (530, 740), (700, 720), (60, 720)]:
        duck(p, x, y, 1.0, '#FFFFFF', r.random() < 0.5)
    # Pier in front
    p.add(R(120, 808, 380, 14, '#A0754E'), R(120, 820, 380, 6, '#7A5436'))
    d = ''
    for xx in range(130, 500, 40):
        d += R(xx, 820, 10, 24)
    p.add(G([d], 'fill="#7A5436"'))
    d = ''
    for xx in range(140, 490, 70):
        d += R(xx, 792, 14, 16, rx=5)
    p.add(G([d], 'fill="#2F3E66"'))
    person(p, 250, 808, 1.2, '#FFC93C', hat='#E0623C')
    p.add(C(420, 796, 12, 'none', None, 'stroke="#E0623C" stroke-width="6"'),
          R(320, 788, 30, 20, '#C8894A', 3), R(352, 794, 20, 14, '#C8894A', 3))
    birds(p, 300, 760, 2, 10, '#FFFFFF', 30)
    return p


def city_festival_night():
    """Fireworks over the bay on a festival night, lanterns and stalls."""
    p = Pic(1012, 'festival night with fireworks')
    r = p.r
    p.add(R(0, 0, W, 540, p.lin([(0, '#1A0B3A'), (0.6, '#4B1E6B'), (1, '#8A3A7A')])))
    stars(p, 0, 0, W, 380, 40, '#FFF4C9', 0.2)
    for (x, y, rr, c, c2) in [(140, 120, 90, '#FFC93C', '#FFF4C9'), (440, 90, 80, '#FF6F5E', '#FFD0C8'),
                              (700, 150, 100, '#2AD1C8', '#D6FFF8'), (300, 270, 70, '#F08FB0', '#FFFFFF'),
                              (600, 330, 60, '#7CE07C', '#F4FFE0'), (90, 330, 55, '#FF9A4D', '#FFF4C9'),
                              (800, 300, 55, '#FFC93C', '#FFFFFF')]:
        firework(p, x, y, rr, c, c2)
    d = ''
    for x in (140, 440, 700, 300, 600):
        d += 'M%d 540Q%d 420 %d %d' % (x + 10, x - 10, x, 200 if x != 600 else 390)
    p.add(S(d, '#FFF4C9', 3, 0.3))
    fill_sky(p, 0, 360, [
        lambda p, x, y: firework(p, x, y, r.uniform(30, 40), r.choice(['#FFC93C', '#FF6F5E', '#2AD1C8', '#F08FB0']),
                                 '#FFFFFF')], need=0.25)
    far_skyline(p, -10, 850, 520, 90, 210, '#3A1E5C', win='#4A2A6E', lit=0.4, litc='#FFB8D8', shade=0.1)
    x = -10
    while x < 850:
        w = r.uniform(50, 90)
        building(p, x, 530, w, r.uniform(90, 200), r.choice(['#2A1648', '#321A52', '#26143F']),
                 roof=r.choice(['flat', 'dome', 'antenna', 'flat']), win=r.choice(['grid', 'wide']), glass='#3E2460',
                 litc='#FFD66B', lit=0.55, extra=[('#FF9AC8', 0.15)], glow=True)
        x += w + r.uniform(8, 60)
    water(p, 530, 740, '#5A2A7A', '#2A1248')
    reflections(p, 530, 200, 0.4, lights='#FFD66B', lit=0.5)
    d = {}
    for (x, c) in [(140, '#FFC93C'), (440, '#FF6F5E'), (700, '#2AD1C8'), (300, '#F08FB0'), (600, '#7CE07C')]:
        for _ in range(9):
            d.setdefault(c, []).append(R(x + r.uniform(-70, 60), r.uniform(545, 730), r.uniform(10, 26), 4, rx=2))
    for c, items in d.items():
        p.add(G(items, 'fill="%s" opacity="0.75"' % c))
    waves(p, 0, 540, W, 740, '#B98AD6', 0.5, 54, 22, 11)
    sailboat(p, 120, 620, 70, hull='#F4E8F8', sail='#E8D8F0', jib='#FF6F5E', stripe='#FFC93C', lamp_col='#FFD66B')
    ferry(p, 480, 650, 70, '#FF6F5E', '#1A0B3A', lights='#FFD66B')
    motorboat(p, 330, 720, 70, '#F4E8F8', '#2AD1C8', lights=True)
    rowboat(p, 760, 700, 60, '#FFC93C')
    # Promenade with stalls and lanterns
    p.add(R(0, 740, W, 100, p.lin([(0, '#5A3060'), (1, '#3A1E48')])), R(0, 740, W, 8, '#2A1248'))
    for (x, a, b) in [(20, '#FF6F5E', '#FFFFFF'), (250, '#2AD1C8', '#FFFFFF'), (480, '#FFC93C', '#FF6F5E'),
                      (700, '#F08FB0', '#FFFFFF')]:
        p.add(R(x, 790, 120, 46, '#8A4A3A', 4), R(x + 8, 796, 104, 18, '#FFD66B', 3),
              R(x + 4, 770, 4, 26, '#2A1248'), R(x + 112, 770, 4, 26, '#2A1248'))
        for k in range(6):
            p.add(R(x - 6 + k * 22, 764, 22, 12, a if k % 2 == 0 else b), C(x + 5 + k * 22, 776, 11, a if k % 2 == 0 else b))
    for i in range(5):
        p.add(R(i * 210 - 4, 690, 8, 150, '#2A1248'))
    for i in range(4):
        lantern_string(p, i * 210, 694, (i + 1) * 210, 694, 40, ['#FF6F5E', '#FFC93C', '#2AD1C8', '#F08FB0', '#7CE07C'],
                       9)
    crowd(p, 10, 830, 786, 16, 1.0)
    crowd(p, 10, 830, 840, 14, 1.25)
    d = ''
    for _ in range(26):
        d += sparkle_d(r.uniform(0, W), r.uniform(750, 830), r.uniform(4, 7))
    p.add(P(d, '#FFF4C9'))
    return p


PICTURES = [
    city_harbour_noon,      # bright and friendly: the first picture a player gets
    city_dawn_bridge,
    city_spring_park,
    city_sunset_downtown,
    city_canal_houses,
    city_night_harbour,
    city_snow_evening,
    city_white_town,
    city_rainy_street,
    city_autumn_hill,
    city_misty_port,
    city_festival_night,
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'svg', 'imagepuzzle')
    os.makedirs(out, exist_ok=True)
    for i, make in enumerate(PICTURES):
        path = os.path.join(out, 'city_%d.svg' % i)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(make().svg())


if __name__ == '__main__':
    main()
