"""The country beyond the map: fields reaching to the far clip and a ring of hills round the map,
so that from the helicopter's heights the map is no plate floating in the sky and from the road the
view ends in hazy hills. Nothing here has a collider: the map's own walls keep vehicles in.

The grass of the map (level1_map.ground) reaches OUTER past the map's edges; the fields start
there. The hills stand astride that seam, and hide the river's ends.
"""

import math

from level1_map import MAP_MAX_X, MAP_MAX_Z, MAP_MIN_X, MAP_MIN_Z
from scenelib import Lcg, mesh, obj, part

OUTER = 100.0            # how far the map's own grass reaches past its edges (m)
FIELDS_REACH = 900.0     # half the side of the square the fields fill (m): past every far clip
FIELDS = [0.33, 0.47, 0.23]
HILL_NEAR = [0.31, 0.43, 0.23]
HILL_FAR = [0.36, 0.45, 0.34]
# The hills' ring: centres this far past the grass's edge, at this spacing along it (m).
NEAR_RING, NEAR_STEP = 30.0, 80.0
FAR_RING, FAR_STEP = 130.0, 120.0


def grass_rect():
    """(x0, z0, x1, z1) of the map's grass."""
    return MAP_MIN_X - OUTER, MAP_MIN_Z - OUTER, MAP_MAX_X + OUTER, MAP_MAX_Z + OUTER


def fields():
    """Four planes framing the map's grass out to FIELDS_REACH, none over it."""
    x0, z0, x1, z1 = grass_rect()
    r = FIELDS_REACH

    def plane(ax, az, bx, bz):
        return part("Plane", ((ax + bx) / 2, 0, (az + bz) / 2), (bx - ax, 1, bz - az))
    return [plane(-r, -r, r, z0), plane(-r, z1, r, r), plane(-r, z0, x0, z1), plane(x1, z0, r, z1)]


def ring_points(margin, step):
    """Points round the grass's rectangle, `margin` outside it, about `step` apart."""
    x0, z0, x1, z1 = grass_rect()
    x0, z0, x1, z1 = x0 - margin, z0 - margin, x1 + margin, z1 + margin
    corners = [(x0, z0), (x1, z0), (x1, z1), (x0, z1)]
    out = []
    for (ax, az), (bx, bz) in zip(corners, corners[1:] + corners[:1]):
        n = max(1, round(math.hypot(bx - ax, bz - az) / step))
        out += [(ax + (bx - ax) * k / n, az + (bz - az) * k / n) for k in range(n)]
    return out


def hill_parts(rng, points, radius, height, material):
    """A flattened half-buried ball at each point, of random width and height within the ranges."""
    parts = []
    for x, z in points:
        r = rng.uniform(*radius)
        h = rng.uniform(*height)
        parts.append(part("Sphere", (x + rng.uniform(-10, 10), 0, z + rng.uniform(-10, 10)),
                          (2 * r, 2 * h, 2 * r * rng.uniform(0.7, 1.0)), material, rot=(0, rng.uniform(0, 180), 0)))
    return parts


def horizon():
    rng = Lcg(4242)
    near = hill_parts(rng, ring_points(NEAR_RING, NEAR_STEP), (55, 75), (20, 40), 0)
    far = hill_parts(rng, ring_points(FAR_RING, FAR_STEP), (80, 110), (40, 70), 1)
    return obj("Horizon", comment="Fields and hills beyond the map's edge; seen, never reached.", children=[
        obj("Fields", components=[mesh(fields(), [FIELDS])]),
        obj("Hills", components=[mesh(near + far, [HILL_NEAR, HILL_FAR])]),
    ])
