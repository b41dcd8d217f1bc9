"""Checks a dump for what a player must be able to see and touch: every touch target's
hit area is at least a fingertip (48 dp) each way, inside the screen and apart from every
other; the art of every target, tile, item, the pyramid's line, the counts and the banner
lie apart from one another and inside the screen; a pop-up's buttons lie inside its frame."""

EPS = 0.01  # world units (2 pixels of a 1920-pixel screen): shared edges and rounding are not overlaps


def art(o):
    c = o["collider"]
    if c and "box" in c:
        x, y, w, h = c["box"]
        return [x - w / 2, y - h / 2, x + w / 2, y + h / 2]
    if c and "circle" in c:
        x, y, r = c["circle"]
        return [x - r, y - r, x + r, y + r]
    return o["bounds"]


def overlap(a, b):
    return min(a[2], b[2]) - max(a[0], b[0]) > EPS and min(a[3], b[3]) - max(a[1], b[1]) > EPS


def inside(a, screen):
    return a[0] >= screen[0] - EPS and a[1] >= screen[1] - EPS and a[2] <= screen[2] + EPS and a[3] <= screen[3] + EPS


def must_be_seen(o):
    """Objects that a player must see whole: tiles, items that can be taken, the pyramid's
    line, the bands of counts and level, the figures of a win."""
    f = o["fields"]
    if o["hit"] is not None:
        return True
    if f.get("pullTag") not in (None, "Empty") or "img_unit_w" in f:
        return True
    return o["name"] in ("winLine", "countsBand", "levelBand", "result", "levelWon", "levelNext")


def problems(dump, width, height, px_per_dp=1.0):
    """What is wrong in `dump` of a screen `width` × `height` pixels, as readable lines."""
    units_w = 10 * width / height
    screen = [-units_w / 2, -5, units_w / 2, 5]
    min_side = 48 * px_per_dp * 10 / height
    objects = [o for o in dump["objects"] if o["active"]]
    by_id = {o["id"]: o for o in objects}

    def related(a, b):
        """a and b are the same object or one holds the other."""
        def ancestors(o):
            out = set()
            while o["parent"] is not None and o["parent"] in by_id:
                o = by_id[o["parent"]]
                out.add(o["id"])
            return out
        return a["id"] in ancestors(b) or b["id"] in ancestors(a)

    out = []
    targets = [o for o in objects if o["hit"] is not None]
    for i, a in enumerate(targets):
        h = a["hit"]
        if h[2] - h[0] < min_side - EPS or h[3] - h[1] < min_side - EPS:
            out.append(f"{a['name']}#{a['id']}: hit area {h[2] - h[0]:.3f} x {h[3] - h[1]:.3f} < {min_side:.3f}")
        if not inside(h, screen):
            out.append(f"{a['name']}#{a['id']}: hit area {h} leaves the screen")
        for b in targets[i + 1:]:
            if overlap(h, b["hit"]):
                out.append(f"{a['name']}#{a['id']} and {b['name']}#{b['id']}: hit areas overlap")

    for frame in (o for o in objects if o["name"] == "popUpBackground"):
        for t in targets:
            if overlap(art(t), frame["bounds"]) and not inside(art(t), frame["bounds"]):
                out.append(f"{t['name']}#{t['id']} sticks out of the pop-up's frame")

    seen = [(o["name"] + "#" + str(o["id"]), art(o), o) for o in objects if must_be_seen(o) and art(o)]
    overlays = {p["name"]: p for p in dump.get("overlays", [])}
    if "banner" in overlays:
        seen.append(("banner", overlays["banner"]["bounds"], None))
    if "interstitial-close" in overlays:
        h = overlays["interstitial-close"]["hit"]
        if h[2] - h[0] < min_side - EPS or h[3] - h[1] < min_side - EPS or not inside(h, screen):
            out.append(f"interstitial-close: hit area {h}")
    def on_the_cup(a, b):
        """The sliding puzzle's win figures stand on the cup, which covers the won board."""
        return a is not None and b is not None and a["name"] == "result" and b["hit"] is None

    for i, (name_a, a, oa) in enumerate(seen):
        if not inside(a, screen):
            out.append(f"{name_a}: {a} leaves the screen")
        for name_b, b, ob in seen[i + 1:]:
            if oa is not None and ob is not None and related(oa, ob):
                continue
            if on_the_cup(oa, ob) or on_the_cup(ob, oa):
                continue
            if overlap(a, b):
                out.append(f"{name_a} and {name_b} overlap")
    return out
