"""Small builders for Convoy scene files (docs/ARCHITECTURE.md, "Scene files").

Objects are plain dicts in the scene format; the helpers only leave out default values so that
the written file stays small and readable. Everything here is deterministic: no clocks, no
unseeded randomness, and floats are rounded before they are written.
"""

import json
import math
import re


def r(v, digits=3):
    """Rounds a number (or the numbers of a list) for the file."""
    if isinstance(v, (list, tuple)):
        return [r(x, digits) for x in v]
    if isinstance(v, float):
        v = round(v, digits)
        if v == int(v):
            return int(v)
        return v
    return v


def obj(name, pos=None, rot=None, scale=None, tag=None, active=True, components=None, children=None,
        prefab=None, comment=None):
    """A scene object. Transforms are local to the parent; rotation is Euler degrees."""
    o = {}
    if prefab:
        o["prefab"] = prefab
    o["name"] = name
    if comment:
        o["comment"] = comment
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if pos is not None and any(abs(x) > 1e-9 for x in pos):
        o["position"] = r(list(pos))
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        o["rotation"] = r(list(rot))
    if scale is not None and any(abs(x - 1) > 1e-9 for x in scale):
        o["scale"] = r(list(scale))
    if components:
        o["components"] = [c for c in components if c]
    if children:
        o["children"] = [c for c in children if c]
    return o


def comp(type_name, enabled=True, **fields):
    """A component with its fields by name (None values are left out)."""
    c = {"type": type_name}
    if not enabled:
        c["enabled"] = False
    for k, v in fields.items():
        if v is None:
            continue
        c[k] = r(v) if isinstance(v, (float, list, tuple)) and not _is_struct_list(v) else v
    return c


def _is_struct_list(v):
    return isinstance(v, (list, tuple)) and any(isinstance(x, (dict, str)) or x is None for x in v)


def bind(target, component, operation, arg=None, dynamic=False):
    """One binding of a scene event."""
    b = {"target": target, "component": component, "operation": operation}
    if arg is not None:
        b["arg"] = arg
    if dynamic:
        b["dynamic"] = True
    return b


# --- Meshes -------------------------------------------------------------------------------------

def part(shape, pos, scale, material=0, rot=None):
    p = {"shape": shape, "position": r(list(pos))}
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        p["rotation"] = r(list(rot))
    p["scale"] = r(list(scale))
    if material:
        p["material"] = material
    return p


def mesh(parts, materials):
    """A MeshRenderer drawing a composed model."""
    return comp("MeshRenderer", parts=parts, materials=[r(list(m)) if isinstance(m, (list, tuple)) else m
                                                        for m in materials])


def shape(shape_name, color):
    """A MeshRenderer drawing one primitive (scaled by the object)."""
    return comp("MeshRenderer", shape=shape_name, materials=[r(list(color))])


def box_collider(size, center=None, trigger=False, friction=None):
    return comp("BoxCollider", size=list(size), center=list(center) if center else None,
                isTrigger=True if trigger else None, friction=friction)


# --- User interface -----------------------------------------------------------------------------

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    """A UiRect anchored at a point (or an area when anchor_max is given), y down."""
    amin = list(anchor)
    amax = list(anchor_max) if anchor_max else list(anchor)
    return comp("UiRect", anchorMin=amin, anchorMax=amax, pivot=list(pivot) if pivot else list(amin),
                anchoredPosition=list(pos), sizeDelta=list(size))


def image(color, fill=None, raycast=True, corner=None):
    return comp("Image", color=list(color), fillAmount=fill, raycastTarget=None if raycast else False,
                cornerRadius=corner)


def text(value, size=24, color=(1, 1, 1, 1), align=None, bold=None):
    return comp("Text", text=value, fontSize=size, color=list(color), alignment=align, bold=bold)


# --- Geometry -----------------------------------------------------------------------------------

def yaw_towards(dx, dz):
    """Yaw in degrees of a direction on the ground (0 along +Z, 90 along +X)."""
    return math.degrees(math.atan2(dx, dz)) % 360.0


def dome(radius_x, radius_z, height, rings=4, segments=12):
    """Vertices and triangles of the upper half of an ellipsoid standing on y = 0 (a hill)."""
    verts = [[0.0, height, 0.0]]
    for i in range(1, rings + 1):
        a = (math.pi / 2) * i / rings
        y = height * math.cos(a)
        s = math.sin(a)
        for j in range(segments):
            t = 2 * math.pi * j / segments
            verts.append([radius_x * s * math.sin(t), y, radius_z * s * math.cos(t)])
    tris = []
    for j in range(segments):
        tris += [0, 1 + j, 1 + (j + 1) % segments]
    for i in range(1, rings):
        base0 = 1 + (i - 1) * segments
        base1 = 1 + i * segments
        for j in range(segments):
            a, b = base0 + j, base0 + (j + 1) % segments
            c, d = base1 + j, base1 + (j + 1) % segments
            tris += [a, c, b, b, c, d]
    return [r(v, 2) for v in verts], tris


class Lcg:
    """A tiny seeded generator, so that the scene does not depend on Python's own one."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def pick(self, items):
        return items[int(self.next() * len(items)) % len(items)]


# --- Writing ------------------------------------------------------------------------------------

_SHORT_LIST = re.compile(r"\[\s+([^\[\]{}]*?)\s+\]", re.S)


def dumps(scene):
    """The scene as JSON: indented, with short lists of plain values kept on one line."""
    s = json.dumps(scene, indent=1, ensure_ascii=False)

    def collapse(m):
        inner = re.sub(r"\s*\n\s*", " ", m.group(1))
        return "[" + inner + "]"

    prev = None
    while prev != s:
        prev = s
        s = _SHORT_LIST.sub(collapse, s)
    return s + "\n"
