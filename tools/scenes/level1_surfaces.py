"""The surfaces of the gameplay scene: which plain colours of its meshes get which picture of
tools/make-textures.py laid over them (drawn at the medium and high qualities; the low one keeps
the plain colour, which is also the surface's average).

The scene is written with plain colours; `apply` goes over every mesh renderer once the scene is
built and gives the colours it knows a surface, by what the renderer is: a house (its walls'
colours), a vehicle (it has glass and no walls), or anything else (the ground, the roads, yards,
trees, hills).
"""

from level1_map import (ASPHALT, BRICK, CONCRETE, CONCRETE_DARK, EARTH, EARTH_DARK, GLASS, GRASS, GRASS_DARK,
                        HILL, KERB, LEAF, LEAF_LIGHT, OLIVE, OLIVE_DARK, PLASTER, ROOF_GREY, ROOF_RED, SAND,
                        WOOD)


def _key(color):
    return tuple(round(c, 3) for c in color)


# Surface name: (the size in metres of one repeat across and up a face).
SIZES = {
    "asphalt": (10, 10), "asphalt_plain": (10, 10), "grass": (12, 12), "earth": (6, 6), "concrete": (4, 4),
    "planks": (2, 2), "plaster": (4, 4), "brick": (2.4, 2.4), "roof_tiles": (2.4, 2.4), "bark": (1, 2), "leaves": (2, 2),
    "paint": (1.6, 1.0), "pane": (1.6, 1.0), "door": (1.1, 2.2), "lamp": (0.3, 0.3), "car_glass": (1, 1),
}

WALLS = {_key(c): "plaster" for c in (PLASTER, [0.78, 0.74, 0.62], [0.70, 0.76, 0.78])}
WALLS[_key(BRICK)] = "brick"
ROOFS = [ROOF_RED, ROOF_GREY, [0.40, 0.26, 0.20]]
DOOR = [0.42, 0.28, 0.18]
LAMP = [1.0, 0.95, 0.7]
# The paints of the army's vehicles, the traffic's and the parked cars'.
PAINTS = [OLIVE, OLIVE_DARK, [0.42, 0.46, 0.30], [0.7, 0.1, 0.1], [0.85, 0.85, 0.85], [0.75, 0.12, 0.1]]
AUTUMN = [[0.85, 0.45, 0.12], [0.75, 0.25, 0.10], [0.90, 0.70, 0.15]]

EVERYWHERE = {}
for colors, name in (([GRASS, GRASS_DARK, HILL], "grass"),
                     ([EARTH, EARTH_DARK, SAND], "earth"),
                     ([CONCRETE, CONCRETE_DARK, KERB, [0.74, 0.73, 0.68], [0.3, 0.31, 0.3]], "concrete"),
                     ([WOOD], "planks"), ([LEAF, LEAF_LIGHT] + AUTUMN, "leaves")):
    for c in colors:
        EVERYWHERE[_key(c)] = name
HOUSE = dict(EVERYWHERE)
HOUSE.update(WALLS)
HOUSE.update({_key(c): "roof_tiles" for c in ROOFS})
HOUSE[_key(GLASS)] = "pane"
HOUSE[_key(DOOR)] = "door"
VEHICLE = dict(EVERYWHERE)
VEHICLE.update({_key(c): "paint" for c in PAINTS})
VEHICLE[_key(GLASS)] = "car_glass"
VEHICLE[_key(LAMP)] = "lamp"
# A tree's wood is its bark.
TREE = dict(EVERYWHERE)
TREE[_key(WOOD)] = "bark"
# The roads' own asphalt has the edge lines; elsewhere (a bridge's deck) it is plain.
ROAD = dict(EVERYWHERE)
ROAD[_key(ASPHALT)] = "asphalt"
PLAIN_ASPHALT = dict(EVERYWHERE)
PLAIN_ASPHALT[_key(ASPHALT)] = "asphalt_plain"


def surfaced(color, name):
    return {"color": list(color), "surface": "textures/%s.png" % name, "surfaceSize": list(SIZES[name])}


# What lies under the water keeps its plain colour: its detail would not show through, and every
# pixel of a surface costs a software rasteriser a texture lookup (the river's bed filled a
# quarter of the screen under the water of level 4's sail). So do the fields and hills beyond the
# map, far off in the haze.
PLAIN = {"Bed"}
PLAIN_COLORS = {"Channel": {_key(SAND)}}


def _table(name, colors):
    if name in PLAIN:
        return {}
    if name == "Asphalt":
        return ROAD
    if colors & {_key(c) for c in [LEAF, LEAF_LIGHT] + AUTUMN}:
        return TREE
    if any(k in WALLS for k in colors):
        return HOUSE
    if _key(GLASS) in colors:
        return VEHICLE
    return PLAIN_ASPHALT


def _renderer(name, component):
    materials = component.get("materials", [])
    colors = {_key(m) for m in materials if isinstance(m, list)}
    table = _table(name, colors)
    out = []
    plain = PLAIN_COLORS.get(name, set())
    for m in materials:
        if isinstance(m, list) and len(m) == 3 and _key(m) in table and _key(m) not in plain:
            out.append(surfaced(m, table[_key(m)]))
        else:
            out.append(m)
    component["materials"] = out


def _walk(o):
    for c in o.get("components", []):
        if c.get("type") == "MeshRenderer":
            _renderer(o.get("name", ""), c)
        elif isinstance(c.get("colors"), list):
            # The paints the garage swaps into a truck's slot: painted steel like the rest.
            for m in c["colors"]:
                if isinstance(m, dict) and "color" in m and "surface" not in m:
                    m.update({"surface": "textures/paint.png", "surfaceSize": list(SIZES["paint"])})
    for child in o.get("children", []):
        _walk(child)


def apply(scene):
    """Gives the scene's plain colours their surfaces, in place; returns the scene."""
    for o in scene["objects"]:
        _walk(o)
    for prefab in scene.get("prefabs", {}).values():
        _walk(prefab)
    return scene
