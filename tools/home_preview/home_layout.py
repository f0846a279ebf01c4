#!/usr/bin/env python3
"""Writes the home scene's layout, res/scenes/home.json: the four rooms' walls, floors, windows,
curtains and small things, the street outside, the furniture props and the lamps.

The layout is made here rather than by hand because its walls, planks and tiles are hundreds of
pieces whose places follow from a few numbers (the rooms, the doorways, the windows). Change the
numbers here and run it again:

    python3 tools/home_preview/home_layout.py [OUT]

Lengths in metres, scene coordinates (the room groups sit at the origin), y up, the floor at 0.
Each room paints its own side of a shared wall, so the walls between rooms are two half-walls.
"""
import json, math, random, sys, os

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "scenes", "home.json")
R = lambda v: round(v, 4)
def V(*a): return [R(x) for x in a]

H = 3.0          # the ceiling
DOOR_H = 2.1     # the doorways' height
GROUT = "cec5b6"

# ---------------------------------------------------------------- helpers
def box(lo, hi, material=None, color=None, rounded=0.0):
    sx, sy, sz = (hi[i] - lo[i] for i in range(3))
    c = [(lo[i] + hi[i]) / 2 for i in range(3)]
    p = {"shape": "rounded_box" if rounded > 0 else "box", "size": V(sx, sy, sz), "position": V(*c)}
    if rounded > 0:
        p["radius"] = R(rounded); p["segments"] = 2
    if material: p["material"] = material
    if color: p["color"] = color
    return p

def mesh(name, pieces, material=None, shadow=None, comment=None, **kw):
    e = {"name": name, "type": "mesh"}
    if comment: e["comment"] = comment
    if material: e["material"] = material
    if shadow: e["cast_shadow"] = shadow
    e.update(kw)
    e["pieces"] = pieces
    return e

def hexc(r, g, b):
    cl = lambda v: max(0, min(255, int(round(v))))
    return "%02x%02x%02x" % (cl(r), cl(g), cl(b))

# Walls ------------------------------------------------------------------------------------------
# A wall along x from `a` to `b` with its faces at z0 and z1 (or along z, faces at x0, x1), with
# openings (from, to, bottom, top) left out: the boxes around each opening make its reveal.
def wall_x(a, b, z0, z1, openings, mat, out):
    cuts = sorted(openings)
    x = a
    for (o0, o1, y0, y1) in cuts:
        if o0 > x: out.append(box((x, 0, z0), (o0, H, z1), mat))
        if y0 > 0: out.append(box((o0, 0, z0), (o1, y0, z1), mat))
        if y1 < H: out.append(box((o0, y1, z0), (o1, H, z1), mat))
        x = o1
    if b > x: out.append(box((x, 0, z0), (b, H, z1), mat))

def wall_z(a, b, x0, x1, openings, mat, out):
    cuts = sorted(openings)
    z = a
    for (o0, o1, y0, y1) in cuts:
        if o0 > z: out.append(box((x0, 0, z), (x1, H, o0), mat))
        if y0 > 0: out.append(box((x0, 0, o0), (x1, y0, o1), mat))
        if y1 < H: out.append(box((x0, y1, o0), (x1, H, o1), mat))
        z = o1
    if b > z: out.append(box((x0, 0, z), (x1, H, b), mat))

SK_H, SK_D = 0.09, 0.016  # skirting boards: height and depth
# Skirting along the wall face at z = face (or x = face); `inward` is +1 when the room lies on
# the larger side. Doorways (from, to) are left free.
def skirting_x(a, b, face, inward, gaps, out, mat="Trim"):
    z0, z1 = sorted((face, face + inward * SK_D))
    x = a
    for (g0, g1) in sorted(gaps):
        if g0 > x: out.append(box((x, 0, min(z0, z1)), (g0, SK_H, max(z0, z1)), mat))
        x = g1
    if b > x: out.append(box((x, 0, min(z0, z1)), (b, SK_H, max(z0, z1)), mat))

def skirting_z(a, b, face, inward, gaps, out, mat="Trim"):
    x0, x1 = (face, face + inward * SK_D)
    z = a
    for (g0, g1) in sorted(gaps):
        if g0 > z: out.append(box((min(x0, x1), 0, z), (max(x0, x1), SK_H, g0), mat))
        z = g1
    if b > z: out.append(box((min(x0, x1), 0, z), (max(x0, x1), SK_H, b), mat))

# Door casings: a frame of three boards around an opening, on one face of the wall.
def casing_x(o0, o1, face, inward, out, mat="Trim", w=0.07, d=0.018, top=DOOR_H):
    z0, z1 = sorted((face, face + inward * d))
    out.append(box((o0 - w, 0, z0), (o0, top + w, z1), mat))
    out.append(box((o1, 0, z0), (o1 + w, top + w, z1), mat))
    out.append(box((o0 - w, top, z0), (o1 + w, top + w, z1), mat))

def casing_z(o0, o1, face, inward, out, mat="Trim", w=0.07, d=0.018, top=DOOR_H):
    x0, x1 = sorted((face, face + inward * d))
    out.append(box((x0, 0, o0 - w), (x1, top + w, o0), mat))
    out.append(box((x0, 0, o1), (x1, top + w, o1 + w), mat))
    out.append(box((x0, top, o0 - w), (x1, top + w, o1 + w), mat))

# A wooden lining inside a doorway: the jambs and the head.
def lining_x(o0, o1, z0, z1, out, mat="Trim", t=0.02):
    out.append(box((o0, 0, z0), (o0 + t, DOOR_H, z1), mat))
    out.append(box((o1 - t, 0, z0), (o1, DOOR_H, z1), mat))
    out.append(box((o0, DOOR_H - t, z0), (o1, DOOR_H, z1), mat))

def lining_z(o0, o1, x0, x1, out, mat="Trim", t=0.02):
    out.append(box((x0, 0, o0), (x1, DOOR_H, o0 + t), mat))
    out.append(box((x0, 0, o1 - t), (x1, DOOR_H, o1), mat))
    out.append(box((x0, DOOR_H - t, o0), (x1, DOOR_H, o1), mat))

# Floors -----------------------------------------------------------------------------------------
def plank_floor(x0, x1, z0, z1, seed, out, width=0.16, along="z"):
    """Oak planks running along z (or x), staggered joints, each plank a tint of its own."""
    rnd = random.Random(seed)
    gap = 0.004
    top = 0.0  # the floor's face is the scene's y = 0
    # the dark base that shows in the gaps
    out.append(box((x0, top - 0.014, z0), (x1, top - 0.004, z1), "FloorOak", "4a3626"))
    if along == "z":
        a0, a1, b0, b1 = x0, x1, z0, z1
    else:
        a0, a1, b0, b1 = z0, z1, x0, x1
    n = int(math.ceil((a1 - a0) / width))
    for i in range(n):
        u0 = a0 + i * width + gap / 2
        u1 = min(a1, a0 + (i + 1) * width) - gap / 2
        if u1 - u0 < 0.02: continue
        v = b0 - rnd.uniform(0.2, 1.6)
        while v < b1:
            length = rnd.uniform(1.3, 2.2)
            v0, v1 = max(v, b0), min(v + length, b1)
            if v1 - v0 > 0.05:
                k = rnd.uniform(-1, 1)
                warm = rnd.uniform(-1, 1)
                col = hexc(224 + 14 * k + 5 * warm, 196 + 13 * k, 158 + 12 * k - 5 * warm)
                vv0 = v0 + (gap / 2 if v0 > b0 else 0)
                vv1 = v1 - (gap / 2 if v1 < b1 else 0)
                if along == "z":
                    out.append(box((u0, top - 0.008, vv0), (u1, top, vv1), "FloorOak", col))
                else:
                    out.append(box((vv0, top - 0.008, u0), (vv1, top, u1), "FloorOak", col))
            v += length

def tile_floor(x0, x1, z0, z1, size, seed, colors, out, mat="FloorTile"):
    rnd = random.Random(seed)
    top = 0.0
    gap = 0.006
    out.append(box((x0, top - 0.012, z0), (x1, top - 0.003, z1), mat, GROUT))
    nx = int(math.ceil((x1 - x0) / size)); nz = int(math.ceil((z1 - z0) / size))
    for i in range(nx):
        for j in range(nz):
            a0 = x0 + i * size + (gap / 2 if i > 0 else 0)
            a1 = min(x1, x0 + (i + 1) * size) - (gap / 2 if i < nx - 1 else 0)
            b0 = z0 + j * size + (gap / 2 if j > 0 else 0)
            b1 = min(z1, z0 + (j + 1) * size) - (gap / 2 if j < nz - 1 else 0)
            if a1 - a0 < 0.01 or b1 - b0 < 0.01: continue
            base = colors[(i + j) % len(colors)]
            k = rnd.uniform(-1, 1) * 5
            col = hexc(base[0] + k, base[1] + k, base[2] + k)
            out.append(box((a0, top - 0.006, b0), (a1, top, b1), mat, col))

# Windows ----------------------------------------------------------------------------------------
def window_x_wall(cz, cy, width, height, x_in, x_out, out_frame, sill=True):
    """A window in a wall along z (normal x). Frame, mullion, sill; returns glass piece list."""
    z0, z1 = cz - width / 2, cz + width / 2
    y0, y1 = cy - height / 2, cy + height / 2
    xm = (x_in + x_out) / 2
    fw, fd = 0.055, 0.06
    f = out_frame
    # outer frame in the middle of the wall
    f.append(box((xm - fd / 2, y0, z0), (xm + fd / 2, y0 + fw, z1), "WindowFrame"))
    f.append(box((xm - fd / 2, y1 - fw, z0), (xm + fd / 2, y1, z1), "WindowFrame"))
    f.append(box((xm - fd / 2, y0, z0), (xm + fd / 2, y1, z0 + fw), "WindowFrame"))
    f.append(box((xm - fd / 2, y0, z1 - fw), (xm + fd / 2, y1, z1), "WindowFrame"))
    # a mullion and a transom: two casements below a fanlight
    f.append(box((xm - fd / 2, y0, cz - 0.025), (xm + fd / 2, y1 - 0.3, cz + 0.025), "WindowFrame"))
    f.append(box((xm - fd / 2, y1 - 0.33, z0), (xm + fd / 2, y1 - 0.28, z1), "WindowFrame"))
    # handles on the casements
    f.append(box((xm - fd / 2 - 0.03, (y0 + y1) / 2 - 0.08, cz - 0.06), (xm - fd / 2, (y0 + y1) / 2 + 0.0, cz - 0.04), "Brass"))
    if sill:
        inward = -1 if x_in < x_out else 1
        # the inside sill: a painted board under the opening, standing out from the wall
        xa, xb = sorted((xm, x_in + inward * 0.05))
        f.append(box((xa, y0 - 0.035, z0 - 0.06), (xb, y0, z1 + 0.06), "WindowSill", rounded=0.008))
    glass = box((xm - 0.004, y0 + fw, z0 + fw), (xm + 0.004, y1 - fw, z1 - fw))
    return glass

def curtains_x(cz, width, face, inward, top, out, mat):
    """Two curtains hanging at the sides of a window on an x-facing wall, and their rod."""
    x = face + inward * 0.09
    rod = box((x - 0.012, top - 0.012, cz - width / 2 - 0.45), (x + 0.012, top + 0.012, cz + width / 2 + 0.45), "Brass", rounded=0.01)
    out.append(rod)
    for side in (-1, 1):
        zc = cz + side * (width / 2 + 0.2)
        # gathered folds: a few soft vertical rolls side by side
        for k in range(4):
            zz = zc + (k - 1.5) * 0.085
            xx = x + inward * (0.018 if k % 2 else -0.008)
            out.append({"shape": "capsule", "radius": 0.05, "height": R(top - 0.06),
                        "position": V(xx, (top - 0.02) / 2 + 0.035, zz), "material": mat,
                        "scale": V(0.7, 1, 1), "segments": 10, "rings": 3})

# A picture in a frame on the wall at `center`, its face towards `inward` along the wall's normal
# axis; the first colour is the paper, the others blocks (x, y, width, height as fractions).
def picture(center, size, normal_axis, inward, canvas_colors, out):
    cx, cy, cz = center
    w, h = size
    d = 0.03
    if normal_axis == "z":
        z0, z1 = sorted((cz, cz + inward * d))
        out.append(box((cx - w / 2, cy - h / 2, z0), (cx + w / 2, cy + h / 2, z1), "PictureFrame", rounded=0.006))
        zc = cz + inward * (d + 0.001)
        # a few blocks of colour: an abstract print
        mw, mh = w - 0.08, h - 0.08
        out.append(box((cx - mw / 2, cy - mh / 2, min(zc, zc - inward * 0.004)), (cx + mw / 2, cy + mh / 2, max(zc, zc - inward * 0.004)), "Canvas", canvas_colors[0]))
        for (fx, fy, fw_, fh_, col) in canvas_colors[1:]:
            z0_, z1_ = sorted((zc, zc + inward * 0.002))
            out.append(box((cx + (fx - fw_ / 2) * mw, cy + (fy - fh_ / 2) * mh, z0_), (cx + (fx + fw_ / 2) * mw, cy + (fy + fh_ / 2) * mh, z1_), "Canvas", col))
    else:
        x0, x1 = sorted((cx, cx + inward * d))
        out.append(box((x0, cy - h / 2, cz - w / 2), (x1, cy + h / 2, cz + w / 2), "PictureFrame", rounded=0.006))
        xc = cx + inward * (d + 0.001)
        mw, mh = w - 0.08, h - 0.08
        out.append(box((min(xc, xc - inward * 0.004), cy - mh / 2, cz - mw / 2), (max(xc, xc - inward * 0.004), cy + mh / 2, cz + mw / 2), "Canvas", canvas_colors[0]))
        for (fx, fy, fw_, fh_, col) in canvas_colors[1:]:
            x0_, x1_ = sorted((xc, xc + inward * 0.002))
            out.append(box((x0_, cy + (fy - fh_ / 2) * mh, cz + (fx - fw_ / 2) * mw), (x1_, cy + (fy + fh_ / 2) * mh, cz + (fx + fw_ / 2) * mw), "Canvas", col))


# ---------------------------------------------------------------- materials
def mat(albedo, roughness=0.8, **kw):
    m = {"albedo": albedo, "roughness": roughness}
    m.update(kw)
    return m

def view(emission, energy=1.0):
    return {"albedo": "000000", "roughness": 1.0, "emission": emission, "emission_energy": energy}

MATERIALS = {
    # Paint and woodwork of the rooms themselves.
    "PaintCream": mat("efe2c9", 0.9),
    "PaintSage": mat("b7c3a1", 0.9),
    "PaintWarm": mat("f2e6d3", 0.9),
    "PaintBath": mat("e4ebe6", 0.85),
    "Trim": mat("f4f0e6", 0.45),
    # Floors and tiles: each plank and tile tinted by its vertex colours, the gaps too.
    "FloorOak": mat("ffffff", 0.55, vertex_colors=True),
    "FloorTile": mat("ffffff", 0.3, vertex_colors=True),
    "WallTile": mat("ffffff", 0.22, vertex_colors=True),
    "Glass": mat("d9edf3", 0.05, alpha=0.12, transparency="blend", double_sided=True),
    "GlassFrosted": mat("eef3f1", 0.3, alpha=0.85, transparency="blend", double_sided=True),
    "Cabinet": mat("9db4a0", 0.5),
    # Small things share two tinted looks, so a room's odds and ends draw in two calls:
    # hard ones (frames, books, pots, brass) and soft ones (curtains, cushions, towels).
    "Tinted": mat("ffffff", 0.7, vertex_colors=True),
    "Textile": mat("ffffff", 1.0, vertex_colors=True, rim=0.4),
    # The painted views outside the windows glow by themselves, so the day can dim them.
    "ViewSky": view("8fbce6", 1.05),
    "ViewHaze": view("e2edf3", 1.05),
    "ViewFacade": view("e6d6bc", 0.95),
    "ViewFacadeWarm": view("d69a7c", 0.95),
    "ViewWindow": view("55667a", 0.9),
    "ViewRoof": view("8e5543", 0.9),
    "ViewLeaves": view("5b8c47", 0.9),
    "ViewLeavesLight": view("88b05e", 0.95),
}

# ---------------------------------------------------------------- the view outside
def street_view():
    """The street outside the three windows of the outer wall (x = 3), in scene coordinates: a
    row of houses across the road, trees along it between the windows, the sky above."""
    p = []
    sky = lambda y0, y1, m: {"shape": "quad", "size": V(160, y1 - y0), "position": V(60, (y0 + y1) / 2, -5), "rotation_deg": -90, "material": m}
    p.append(sky(3.5, 70, "ViewSky"))
    p.append(sky(-16, 3.5, "ViewHaze"))
    for (y, z, r) in [(13, -22, 5.0), (14, -15, 4.0), (12.5, -27, 3.4), (15, 4, 4.6), (13.5, 9, 3.3), (16, -6, 3.0)]:
        p.append({"shape": "sphere", "radius": r, "height": R(r * 0.6), "segments": 12, "rings": 6, "position": V(58, y, z), "material": "ViewHaze"})
    # Houses across the street, their fronts at x = 22; heights and colours vary along the row.
    houses = [(-26.0, -17.5, 6.0, "ViewFacade"), (-17.0, -11.0, 5.0, "ViewFacadeWarm"), (-10.5, -3.5, 6.6, "ViewFacade"),
              (-3.0, 3.0, 4.8, "ViewFacadeWarm"), (3.5, 11.0, 6.2, "ViewFacade"), (11.5, 20.0, 5.4, "ViewFacadeWarm")]
    for (z0, z1, top, m) in houses:
        p.append(box((22, -16, z0), (28, top, z1), m))
        s = (z1 - z0) / math.sqrt(2) * 0.72
        p.append({"shape": "box", "size": V(6.2, s, s), "position": V(25, top, (z0 + z1) / 2), "rotation_deg": V(0, 45, 0), "material": "ViewRoof"})
        cols = max(2, int((z1 - z0) / 2.3))
        for row in range(-4, 3):
            y = row * 2.8 + 1.3
            if y + 1.2 > top or y < -9: continue
            for c in range(cols):
                zc = z0 + (c + 0.5) * (z1 - z0) / cols
                p.append({"shape": "quad", "size": V(1.0, 1.35), "position": V(21.99, y, zc), "rotation_deg": -90, "material": "ViewWindow"})
    # Trees along the pavement, standing between the windows so each window frames a bit of one.
    def tree(x, z, scale):
        p.append({"shape": "cylinder", "radius": R(0.22 * scale), "top_radius": R(0.14 * scale), "height": 16, "segments": 8, "position": V(x, -6.0 * scale - 2.0, z), "material": "ViewRoof"})
        for (dx, dy, dz, r, m) in [(0, 1.6, 0, 2.0, "ViewLeaves"), (-0.3, 2.9, 0.9, 1.5, "ViewLeavesLight"), (0.4, 3.1, -1.0, 1.4, "ViewLeaves")]:
            p.append({"shape": "sphere", "radius": R(r * scale), "segments": 14, "rings": 8, "position": V(x + dx * scale, dy * scale, z + dz * scale), "material": m})
    tree(10.0, -3.9, 1.0)
    tree(10.5, -8.4, 0.85)
    tree(9.5, 1.9, 0.9)
    tree(11.0, -13.5, 1.0)
    return {"name": "WallViewStreet", "type": "mesh", "cast_shadow": "off", "pieces": p}



# ---------------------------------------------------------------- rooms
def open_leaf_x(x_hinge, x_free, z, out):
    """An open door leaf lying along a wall that runs along x, its face at depth z."""
    a, b = sorted((x_hinge, x_free))
    out.append(box((a, 0.01, z - 0.02), (b, 2.05, z + 0.02), "DoorWood", rounded=0.006))
    for (y0, y1) in [(0.14, 0.96), (1.08, 1.91)]:
        for side in (-1, 1):
            for fz in (-1, 1):
                cx = (a + b) / 2 + side * 0.2
                out.append(box((cx - 0.14, y0, z + fz * 0.02 - 0.004), (cx + 0.14, y1, z + fz * 0.02 + 0.004), "DoorWood", rounded=0.003))
    hx = x_free + (0.08 if x_free < x_hinge else -0.08)
    out.append(box((hx - 0.1, 1.0, z - 0.07), (hx + 0.1, 1.03, z + 0.07), "Brass", rounded=0.01))

def open_leaf_z(z_hinge, z_free, x, out):
    a, b = sorted((z_hinge, z_free))
    out.append(box((x - 0.02, 0.01, a), (x + 0.02, 2.05, b), "DoorWood", rounded=0.006))
    for (y0, y1) in [(0.14, 0.96), (1.08, 1.91)]:
        for side in (-1, 1):
            for fx in (-1, 1):
                cz = (a + b) / 2 + side * 0.2
                out.append(box((x + fx * 0.02 - 0.004, y0, cz - 0.14), (x + fx * 0.02 + 0.004, y1, cz + 0.14), "DoorWood", rounded=0.003))
    hz = z_free + (0.08 if z_free < z_hinge else -0.08)
    out.append(box((x - 0.07, 1.0, hz - 0.1), (x + 0.07, 1.03, hz + 0.1), "Brass", rounded=0.01))

def glass_mesh(name, pieces, mat_name="Glass"):
    return {"name": name, "type": "mesh", "material": mat_name, "cast_shadow": "off", "pieces": pieces}

def bedroom_shell():
    s, f, c, d = [], [], [], []   # structure, floor, curtains, decoration
    paint = "PaintCream"
    # back wall, bedroom side, with the doorway to the living room
    wall_x(-3.0, 3.0, -3.0, -2.95, [(0.12, 1.08, 0, DOOR_H)], paint, s)
    skirting_x(-2.95, 2.95, -2.95, 1, [(0.05, 1.15)], s)
    casing_x(0.12, 1.08, -2.95, 1, s)
    lining_x(0.12, 1.08, -3.05, -2.95, s)
    # left wall, bedroom side, with the doorway to the bathroom
    wall_z(-2.95, 3.05, -3.0, -2.95, [(2.0, 2.96, 0, DOOR_H)], paint, s)
    skirting_z(-2.95, 3.0, -2.95, 1, [(1.93, 3.0)], s)
    casing_z(2.0, 2.96, -2.95, 1, s)
    lining_z(2.0, 2.96, -3.05, -2.95, s)
    # the bathroom's door stands open against the wall
    open_leaf_z(2.0, 1.12, -2.9, s)
    # the outer wall with the window
    wall_z(-3.05, 3.0, 2.95, 3.05, [(-1.7, -0.5, 1.0, 2.1)], paint, s)
    skirting_z(-2.95, 3.0, 2.95, -1, [], s)
    glass = window_x_wall(-1.1, 1.55, 1.2, 1.1, 2.95, 3.05, s)
    curtains_x(-1.1, 1.2, 2.95, -1, 2.45, c, "CurtainSage")
    # a picture over the bed and one by the window
    picture((-1.25, 1.55, -2.95), (0.9, 0.6), "z", 1,
            ["f1e8d6", (-0.25, 0.05, 0.4, 0.6, "c97b5a"), (0.2, -0.1, 0.35, 0.45, "8aa07a"), (0.3, 0.25, 0.2, 0.2, "e3b45f")], d)
    picture((2.95, 1.45, 1.3), (0.5, 0.65), "x", -1,
            ["eee4d2", (0.0, -0.15, 0.6, 0.35, "6f8fa8"), (0.0, 0.2, 0.3, 0.3, "e3a35f")], d)
    # by the door to the hall: a row of hooks with a tote bag and a scarf; a picture further on
    d.append(box((-2.95, 1.62, -1.75), (-2.93, 1.7, -1.05), "ShelfWood", rounded=0.006))
    for z in (-1.65, -1.4, -1.15):
        d.append({"shape": "capsule", "radius": 0.012, "height": 0.07, "position": V(-2.91, 1.64, z), "rotation_deg": V(0, 0, 60), "material": "Brass"})
    d.append(box((-2.93, 1.12, -1.58), (-2.88, 1.6, -1.22), "Textile", "c98d5a", rounded=0.03))
    d.append({"shape": "capsule", "radius": 0.025, "height": 0.75, "position": V(-2.905, 1.3, -1.15), "material": "Textile", "color": "7f9bb0"})
    picture((-2.95, 1.5, 0.05), (0.6, 0.8), "x", 1,
            ["efe6d5", (0.0, 0.2, 0.6, 0.35, "e0a458"), (-0.15, -0.2, 0.35, 0.3, "7f9a86"), (0.2, -0.15, 0.25, 0.4, "c5664a")], d)
    # a wall shelf with books above the dresser
    d.append(box((1.25, 1.62, -2.95), (2.25, 1.645, -2.72), "ShelfWood", rounded=0.005))
    rnd = random.Random(7)
    x = 1.3
    while x < 1.95:
        w = rnd.uniform(0.025, 0.045); h = rnd.uniform(0.17, 0.24)
        col = rnd.choice(["b0563f", "5f7f9a", "d9b45f", "7b9a6a", "e6dccb", "8c5a7a"])
        d.append(box((x, 1.645, -2.93), (x + w, 1.645 + h, -2.76), "Books", col, rounded=0.003))
        x += w + 0.004
    d.append({"shape": "cylinder", "radius": 0.05, "top_radius": 0.055, "height": 0.1, "position": V(2.12, 1.695, -2.84), "material": "Pot"})
    d.append({"shape": "sphere", "radius": 0.085, "height": 0.12, "position": V(2.12, 1.79, -2.84), "material": "Leaves", "color": "6f9a55"})
    plank_floor(-2.95, 2.95, -2.95, 3.0, 11, f)
    return {"name": "Shell", "comment": "Walls, floor and window of the bedroom.", "children": [
        mesh("Structure", s),
        mesh("Floor", f, shadow="off"),
        mesh("Curtains", c),
        mesh("Decor", d, shadow="off"),
        glass_mesh("Glass", [glass]),
    ]}

def living_shell():
    s, f, c, d = [], [], [], []
    paint = "PaintSage"
    # the wall to the bedroom, living-room side
    wall_x(-3.0, 3.0, -3.05, -3.0, [(0.12, 1.08, 0, DOOR_H)], paint, s)
    skirting_x(-2.95, 2.95, -3.05, -1, [(0.05, 1.15)], s)
    casing_x(0.12, 1.08, -3.05, -1, s)
    open_leaf_x(0.12, -0.77, -3.1, s)
    # the wall to the kitchen, living-room side
    wall_x(-3.0, 3.0, -8.05, -8.0, [(1.1, 2.06, 0, DOOR_H)], paint, s)
    skirting_x(-2.95, 2.95, -8.0, 1, [(1.03, 2.13)], s)
    casing_x(1.1, 2.06, -8.0, 1, s)
    lining_x(1.1, 2.06, -8.1, -8.0, s)
    # left wall (the hall behind it), with the front door
    wall_z(-8.05, -3.0, -3.0, -2.95, [], paint, s)
    skirting_z(-8.0, -3.05, -2.95, 1, [(-7.13, -6.07)], s)
    # the outer wall with the window and the window seat below it
    wall_z(-8.05, -2.95, 2.95, 3.05, [(-7.15, -5.95, 0.85, 2.0)], paint, s)
    skirting_z(-8.0, -3.05, 2.95, -1, [], s)
    glass = window_x_wall(-6.55, 1.425, 1.2, 1.15, 2.95, 3.05, s, sill=False)
    # the seat: a deep board on brackets, its top where a cat sits looking out
    s.append(box((2.55, 0.745, -7.4), (2.95, 0.77, -5.7), "CabinetWood", rounded=0.008))
    for z in (-7.25, -5.85):
        s.append(box((2.88, 0.45, z - 0.02), (2.95, 0.745, z + 0.02), "CabinetWood"))
    s.append(box((2.58, 0.77, -7.3), (2.94, 0.80, -6.2), "SeatCushion", rounded=0.014))
    s.append(box((2.6, 0.8, -6.1), (2.93, 0.82, -5.78), "Throw", rounded=0.01))
    curtains_x(-6.55, 1.2, 2.95, -1, 2.4, c, "CurtainRust")
    # pictures over the sofa
    picture((-1.35, 1.6, -8.0), (0.55, 0.7), "z", 1,
            ["f0e6d4", (0.0, -0.2, 0.7, 0.3, "c8784f"), (-0.1, 0.15, 0.35, 0.35, "6e8e7a")], d)
    picture((-0.55, 1.5, -8.0), (0.45, 0.45), "z", 1,
            ["e9dfcc", (0.0, 0.0, 0.55, 0.55, "d9a85a")], d)
    plank_floor(-2.95, 2.95, -8.0, -3.05, 23, f)
    return {"name": "Shell", "comment": "Walls, floor and window of the living room, its floor lamp, rug and front door.", "children": [
        mesh("Structure", s),
        mesh("Floor", f, shadow="off"),
        mesh("Curtains", c),
        mesh("Decor", d, shadow="off"),
        glass_mesh("Glass", [glass]),
        street_view(),
        {"name": "FrontDoor", "type": "glb", "glb": "assets/props/door.glb", "position": V(-2.95, 0, -6.6), "rotation_deg": 90},
        {"name": "RugLiving", "type": "glb", "glb": "assets/props/rug.glb", "position": V(-0.75, 0, -6.05), "scale": V(1.35, 1, 1.5)},
        {"name": "FloorLamp", "type": "glb", "glb": "assets/props/floor_lamp.glb", "position": V(-2.2, 0, -7.55)},
    ]}

def kitchen_shell():
    s, f, c, d = [], [], [], []
    paint = "PaintWarm"
    wall_x(-3.0, 3.0, -8.1, -8.05, [(1.1, 2.06, 0, DOOR_H)], paint, s)
    skirting_x(-2.95, 2.95, -8.1, -1, [(1.03, 2.13)], s)
    casing_x(1.1, 2.06, -8.1, -1, s)
    open_leaf_x(1.1, 0.2, -8.15, s)
    wall_x(-3.05, 3.05, -12.1, -12.0, [], paint, s)
    skirting_x(-2.95, 2.95, -12.0, 1, [(-0.56, 2.95)], s)
    wall_z(-12.1, -8.05, -3.0, -2.95, [], paint, s)
    skirting_z(-12.0, -8.1, -2.95, 1, [], s)
    wall_z(-12.1, -8.0, 2.95, 3.05, [(-10.55, -9.45, 1.0, 2.05)], paint, s)
    skirting_z(-12.0, -8.1, 2.95, -1, [], s)
    glass = window_x_wall(-10.0, 1.525, 1.1, 1.05, 2.95, 3.05, s)
    # a gingham valance over the window
    for i in range(12):
        z0 = -10.7 + i * 0.1
        d.append(box((2.88, 2.08, z0), (2.93, 2.3, z0 + 0.1), "Textile", "cf7a63" if i % 2 else "f3ece0", rounded=0.01))
    d.append(box((2.9, 2.3, -10.75), (2.95, 2.32, -9.25), "Brass"))
    # herbs on the sill
    for (z, col) in [(-10.35, "5e8f4a"), (-10.1, "7aa25a"), (-9.82, "4f7f45")]:
        d.append({"shape": "cylinder", "radius": 0.045, "top_radius": 0.055, "height": 0.09, "position": V(2.9, 1.045, z), "material": "Pot"})
        d.append({"shape": "sphere", "radius": 0.07, "height": 0.1, "position": V(2.9, 1.13, z), "material": "Leaves", "color": col})
    # the tiled splashback between the worktop and the wall cabinets
    rnd = random.Random(5)
    y = 0.9
    row = 0
    while y < 1.45 - 0.01:
        h = min(0.075, 1.45 - y)
        x = -0.55 - (0.075 if row % 2 else 0)
        while x < 2.05:
            x0, x1 = max(x, -0.55) + 0.003, min(x + 0.15, 2.05) - 0.003
            if x1 - x0 > 0.02:
                k = rnd.uniform(-6, 6)
                d.append(box((x0, y + 0.003, -12.0), (x1, y + h - 0.003, -11.992), "WallTile", hexc(226 + k, 236 + k, 228 + k)))
            x += 0.15
        y += 0.075
        row += 1
    d.append(box((-0.55, 0.9, -12.0), (2.05, 1.45, -11.994), "WallTile", GROUT))
    # wall cabinets in sage with wooden knobs, open shelf over the table
    for (x0, x1) in [(-0.55, 0.15), (0.15, 0.85), (0.85, 1.5), (1.5, 2.2)]:
        d.append(box((x0 + 0.004, 1.5, -12.0), (x1 - 0.004, 2.2, -11.66), "Cabinet", rounded=0.01))
        d.append({"shape": "sphere", "radius": 0.016, "position": V(x1 - 0.06, 1.58, -11.645), "material": "CabinetWood"})
    d.append(box((-2.95, 1.55, -11.8), (-2.7, 1.575, -10.6), "CabinetWood", rounded=0.005))
    # jars and plates on the shelf
    for i, zc in enumerate([-11.65, -11.45, -11.2, -10.95, -10.75]):
        if i % 2 == 0:
            d.append({"shape": "cylinder", "radius": 0.05, "height": 0.14, "position": V(-2.83, 1.645, zc), "material": "Pot"})
        else:
            d.append({"shape": "cylinder", "radius": 0.09, "height": 0.02, "position": V(-2.83, 1.585, zc), "material": "Trim"})
    picture((-2.95, 1.6, -9.4), (0.4, 0.5), "x", 1,
            ["efe4d0", (0.0, 0.0, 0.5, 0.6, "c7453f")], d)
    tile_floor(-2.95, 2.95, -12.0, -8.1, 0.3, 3, [(236, 228, 212), (198, 146, 112)], f)
    # a striped runner in front of the worktop, where the cook stands
    stripes = ["5f7f6a", "e9dfcb", "c96f55", "e9dfcb", "d9a85a", "e9dfcb", "5f7f6a"]
    for i, col in enumerate(stripes):
        z0 = -11.2 + i * 0.075
        d.append(box((-0.2, 0.0, z0), (1.7, 0.009, z0 + 0.075), "Textile", col, rounded=0.003))
    return {"name": "Shell", "comment": "Walls, floor and window of the kitchen, its cabinets and the pendant lamp.", "children": [
        mesh("Structure", s),
        mesh("Floor", f, shadow="off"),
        mesh("Decor", d, shadow="off"),
        glass_mesh("Glass", [glass]),
        {"name": "Pendant", "type": "glb", "glb": "assets/props/pendant_lamp.glb", "position": V(-1.6, H, -10.0)},
    ]}

def bath_shell():
    s, f, c, d = [], [], [], []
    paint = "PaintBath"
    # back wall, outer left wall, front wall, and the wall to the bedroom with the doorway
    wall_x(-6.55, -3.0, -1.05, -0.95, [], paint, s)
    wall_z(-1.05, 3.05, -6.55, -6.45, [(-0.55, 0.05, 1.65, 2.25)], paint, s)
    wall_x(-6.55, -3.0, 2.95, 3.05, [], paint, s)
    wall_z(-0.95, 2.95, -3.05, -3.0, [(2.0, 2.96, 0, DOOR_H)], paint, s)
    casing_z(2.0, 2.96, -3.05, -1, s)
    glass = window_x_wall(-0.25, 1.95, 0.6, 0.6, -6.45, -6.55, s, sill=False)
    # tiles up to 1.3 m on every wall: one glazed panel per wall, grout lines over it
    TH = 1.3
    panels = [((-6.45, 0, -0.95), (-3.05, TH, -0.94), "x"), ((-6.45, 0, -0.95), (-6.44, TH, 2.95), "z"),
              ((-6.45, 0, 2.94), (-3.05, TH, 2.95), "x"), ((-3.06, 0, -0.95), (-3.05, TH, 2.0), "z")]
    for lo, hi, axis in panels:
        d.append(box(lo, hi, "WallTile", "dfe9e6"))
        # horizontal grout
        yy = 0.2
        while yy < TH:
            d.append(box((lo[0] - 0.001 if axis == "z" else lo[0], yy - 0.002, lo[2] - 0.001 if axis == "x" else lo[2]),
                         (hi[0] + 0.001 if axis == "z" else hi[0], yy + 0.002, hi[2] + 0.001 if axis == "x" else hi[2]), "WallTile", GROUT))
            yy += 0.2
        # vertical grout
        a0, a1 = (lo[0], hi[0]) if axis == "x" else (lo[2], hi[2])
        u = a0 + 0.2
        while u < a1 - 0.02:
            if axis == "x":
                d.append(box((u - 0.002, 0, lo[2] - 0.001), (u + 0.002, TH, hi[2] + 0.001), "WallTile", GROUT))
            else:
                d.append(box((lo[0] - 0.001, 0, u - 0.002), (hi[0] + 0.001, TH, u + 0.002), "WallTile", GROUT))
            u += 0.2
        # a rounded tile edge on top
        d.append(box((lo[0] - (0.006 if axis == "z" else 0), TH, lo[2] - (0.006 if axis == "x" else 0)),
                     (hi[0] + (0.006 if axis == "z" else 0), TH + 0.025, hi[2] + (0.006 if axis == "x" else 0)), "WallTile", "cfe0db", rounded=0.005))
    # a towel rail beside the vanity (its own mirror hangs over it) and a bath mat
    d.append(box((-6.44, 1.05, 0.72), (-6.38, 1.07, 1.08), "Brass", rounded=0.008))
    d.append(box((-6.41, 0.7, 0.75), (-6.36, 1.08, 1.05), "Towel", rounded=0.02))
    rnd = random.Random(9)
    for i in range(7):
        d.append(box((-5.62 + i * 0.08, 0.0, -0.2), (-5.55 + i * 0.08, 0.014, 0.45), "BathMat",
                     "f2ede4" if i % 2 else "9cc3bb", rounded=0.006))
    tile_floor(-6.45, -3.05, -0.95, 2.95, 0.3, 4, [(232, 233, 228), (214, 222, 218)], f)
    return {"name": "Shell", "comment": "Walls, tiles, floor and the small frosted window of the bathroom, and its ceiling light.", "children": [
        mesh("Structure", s),
        mesh("Floor", f, shadow="off"),
        mesh("Decor", d, shadow="off"),
        glass_mesh("Glass", [glass], "GlassFrosted"),
        {"name": "WallView", "type": "mesh", "cast_shadow": "off", "position": V(-6.5, 1.95, -0.25), "pieces": [
            {"shape": "quad", "size": [6, 6], "position": [-3, 0, 0], "rotation_deg": 90, "material": "ViewHaze"}]},
        {"name": "CeilingLamp", "type": "glb", "glb": "assets/props/ceiling_light.glb", "position": V(-4.75, H, 1.0)},
    ]}

# ---------------------------------------------------------------- furniture
def glb(name, file, pos, yaw=0.0, **kw):
    e = {"name": name, "type": "glb", "glb": "assets/props/%s.glb" % file, "position": V(*pos)}
    if yaw: e["rotation_deg"] = R(yaw)
    e.update(kw)
    return e

WARM = "ffc780"  # the lamps' warm white

def omni(name, pos, rng, att=1.0, shadow=False, color=WARM, **kw):
    e = {"name": name, "type": "omni", "position": V(*pos), "color": color, "energy": 0.0, "range": R(rng), "attenuation": R(att)}
    if shadow: e["shadow"] = True
    e.update(kw)
    return e

def room():
    return {"name": "Room", "comment": "The bedroom: x -3..3, z -3..3.", "children": [
        bedroom_shell(),
        glb("HumanBed", "human_bed", (-1.25, 0, -1.77), children=[
            omni("BedLamp", (0.88, 0.93, -0.92), 2.4, 1.5, shadow=True, shadow_bias=0.02)]),
        glb("Counter", "dresser", (1.68, 0, -2.66)),
        glb("Bowls", "bowls", (1.68, 0, -1.95)),
        glb("CatTree", "cat_tree", (2.55, 0, 0.6), -90),
        glb("Bed", "cat_bed", (1.7, 0, -0.95)),
        glb("Rug", "rug", (0.35, 0, -0.1), 6),
        glb("Box", "cardboard_box", (-1.45, 0, 0.35), 20, **{"class": "CardboardBox"}),
        glb("LitterBox", "litter_box", (-2.6, 0, 0.42), **{"class": "LitterBox"}),
        {"name": "ToiletPaper", "class": "ToiletPaper", "position": V(1.05, 0, 0.6)},
        glb("Door", "door", (-2.95, 0, -2.2), 90),
        # Kicked off in the corner beside the front door, heels to the room: the strip between
        # the bed and the wall is the only way to the door, and shoes anywhere along it close it.
        glb("Shoes", "shoes", (-2.75, 0, -2.76), 97),
        glb("Laptop", "laptop", (-1.6, 0.48, -1.42), 160),
        glb("Jeans", "jeans", (-0.15, 0, -0.7), 70),
        glb("Dustpan", "dustpan", (-2.0, 0, 0.45), 90),
        glb("Plant", "plant_bush", (2.53, 0, -2.5)),
    ]}

def living():
    return {"name": "Living", "comment": "The living room: x -3..3, z -8.05..-3.05.", "children": [
        living_shell(),
        glb("Sofa", "sofa", (-0.9, 0, -7.5)),
        glb("CoffeeTable", "coffee_table", (-0.9, 0, -6.35)),
        glb("Sideboard", "sideboard", (2.7, 0, -4.4), -90),
        glb("Bookshelf", "bookshelf", (-2.78, 0, -5.3), 90),
        glb("Desk", "desk", (-2.62, 0, -4.15), 90),
        glb("Chair", "office_chair", (-1.95, 0, -4.05), -110),
        glb("Plant", "plant_tall", (2.6, 0, -7.7)),
        omni("FloorLampLight", (-2.2, 1.5, -7.55), 4.8, 1.7),
        omni("Fill", (0.4, 2.6, -5.5), 6.5, 1.9),
    ]}

def kitchen():
    return {"name": "Kitchen", "comment": "The kitchen: x -3..3, z -12.05..-8.05.", "children": [
        kitchen_shell(),
        glb("Counter", "kitchen_counter", (0.75, 0, -12.0)),
        glb("Fridge", "fridge", (2.58, 0, -11.68)),
        glb("Table", "kitchen_table", (-1.6, 0, -10.0)),
        glb("ChairA", "kitchen_chair", (-1.6, 0, -9.42), 180),
        glb("ChairB", "kitchen_chair", (-1.6, 0, -10.58)),
        omni("PendantLight", (-1.6, 1.78, -10.0), 6.5, 1.1),
    ]}

def bath():
    return {"name": "Bath", "comment": "The bathroom: x -6.5..-3, z -1..3.", "children": [
        bath_shell(),
        glb("Tub", "bathtub", (-6.015, 0, -0.075)),
        glb("Shower", "shower", (-3.52, 0, -0.47)),
        glb("Washer", "washer", (-4.55, 0, -0.63)),
        glb("Vanity", "vanity", (-6.45, 0, 1.6), 90),
        glb("Toilet", "toilet", (-5.25, 0, -0.58)),
        glb("Plant", "plant_snake", (-3.3, 0, 0.32)),
        omni("CeilingLight", (-4.75, 2.8, 1.0), 4.8, 1.4),
    ]}

doc = {
    "version": 1,
    "comment": "The home scene: the four rooms of the flat with their furniture, lights and the street outside. Written by tools/home_preview/home_layout.py: change that and run it again. Each room's group sits at the origin without a turn, so positions below are scene coordinates. Lamp energies are set by the light of the hour.",
    "materials": MATERIALS,
    "nodes": {"name": "Main", "class": "Main", "children": [
        {"name": "Camera", "type": "camera", "fov": 32, "current": True, "position": V(0.0, 1.5, 3.2), "look_at": V(0.0, 0.2, -0.5)},
        {"name": "Sun", "type": "sun", "color": "ffeed1", "energy": 0.8, "shadow": True, "shadow_distance": 14, "rotation_deg": V(90, -50, 0)},
        {"name": "Environment", "type": "environment", "background": "dbcdb8", "ambient": "ffe6c7", "ambient_energy": 0.45,
         "ssao": True, "ssao_radius": 0.3, "ssao_intensity": 0.7, "tone_mapping": "filmic", "exposure": 1.0},
        {"name": "Cats"},
        omni("Lamp", (0.3, 2.45, -0.4), 6.0, 1.9, shadow=True, children=[
            glb("Lantern", "paper_lantern", (0, H - 2.45, 0), cast_shadow="off")]),
        room(), living(), kitchen(), bath(),
    ]},
}


# Looks that share a material, by the tint each brings.
ALIAS = {
    "WindowFrame": ("Trim", None), "WindowSill": ("Trim", None), "DoorWood": ("Trim", None),
    "Brass": ("Tinted", "d6ad62"), "PictureFrame": ("Tinted", "6e4b33"), "Canvas": ("Tinted", None),
    "Books": ("Tinted", None), "Leaves": ("Tinted", None), "ShelfWood": ("Tinted", "b98b5d"),
    "Pot": ("Tinted", "c4714a"), "CabinetWood": ("Tinted", "c49768"),
    "SeatCushion": ("Textile", "d9a066"), "Throw": ("Textile", "f0e6d6"), "Towel": ("Textile", "8fbdb4"),
    "BathMat": ("Textile", None), "CurtainLinen": ("Textile", "e6d3b3"), "CurtainSage": ("Textile", "a3b596"),
    "CurtainRust": ("Textile", "c47a55"),
}

def resolve(v):
    if isinstance(v, dict):
        m = v.get("material")
        if m in ALIAS:
            target, tint = ALIAS[m]
            v["material"] = target
            if tint and "color" not in v and "shape" in v:
                v["color"] = tint
        for x in v.values(): resolve(x)
    elif isinstance(v, list):
        for x in v: resolve(x)

resolve(doc)

# One piece per line keeps the file readable and its diffs small.
def dump(v, indent=0):
    pad = "  " * indent
    if isinstance(v, dict):
        if all(not isinstance(x, dict) and not (isinstance(x, list) and any(isinstance(y, (dict, list)) for y in x)) for x in v.values()):
            return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
        items = [pad + "  " + json.dumps(k) + ": " + dump(x, indent + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if all(not isinstance(x, (dict, list)) for x in v):
            return json.dumps(v)
        return "[\n" + ",\n".join(pad + "  " + dump(x, indent + 1) for x in v) + "\n" + pad + "]"
    return json.dumps(v, ensure_ascii=False)

with open(OUT, "w") as fh:
    fh.write(dump(doc) + "\n")
