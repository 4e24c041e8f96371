"""The road graph of the map, for the autopilot (levelplay/Autopilot.cpp).

Nodes are the ends and crossings of the road centre lines (level1_map.ROADS) and the points the
levels' drives pass (the spawns, the corners, the parking targets of ROUTES); consecutive nodes
along a road are linked both ways, and so are consecutive route points where a level's route
leaves the roads (a yard, the depot, the quay). Points in the river and the harbour are water nodes: the ship
plans over those, every land vehicle over the others. Each node is an object under RoadGraph at
its place, with a RoadNode component naming its neighbours.
"""

import math

from level1_harbour import in_harbour
from level1_levels import ROUTES
from level1_map import RIVER_NORTH, RIVER_SOUTH, ROADS
from scenelib import comp, obj

FLOWN = (3, 9)
ON_ROAD = 1.0  # a route point this close to a road's centre line lies on it


def _key(p):
    return (round(p[0], 1), round(p[1], 1))


def _water(p):
    return (RIVER_SOUTH - 1.0 < p[1] < RIVER_NORTH + 1.0 or in_harbour(p[0], p[1])) and not _on_any_road(p)


def _on_road(road, p):
    _, x0, z0, x1, z1 = road
    if x0 == x1:
        return abs(p[0] - x0) < ON_ROAD and min(z0, z1) - ON_ROAD <= p[1] <= max(z0, z1) + ON_ROAD
    return abs(p[1] - z0) < ON_ROAD and min(x0, x1) - ON_ROAD <= p[0] <= max(x0, x1) + ON_ROAD


def _on_any_road(p):
    return any(_on_road(r, p) for r in ROADS)


def graph():
    """(points, links): node positions (x, z) and the pairs of node indices that are linked."""
    points, index, links = [], {}, set()
    snapped = {}  # a route point on a road -> its place on the centre line

    def node(p):
        k = snapped.get(_key(p), _key(p))
        if k not in index:
            index[k] = len(points)
            points.append(k)
        return index[k]

    def link(a, b):
        i, j = node(a), node(b)
        if i != j:
            links.add((min(i, j), max(i, j)))

    # The helicopters fly straight; their routes are no ways on the ground.
    drives = [leg for n, legs in sorted(ROUTES.items()) if n not in FLOWN for leg in legs]
    route_points = [p for leg in drives for p in leg]
    for road in ROADS:
        _, x0, z0, x1, z1 = road
        on = [(x0, z0), (x1, z1)]
        for other in ROADS:
            _, a0, b0, a1, b1 = other
            if other is road or (a0 == a1) == (x0 == x1):
                continue
            cross = (a0, z0) if x0 != x1 else (x0, b0)
            if _on_road(road, cross) and _on_road(other, cross):
                on.append(cross)
        for p in route_points:
            if _on_road(road, p):
                # Moved onto the centre line, so that the road stays one line of nodes.
                snapped.setdefault(_key(p), _key((x0, p[1]) if x0 == x1 else (p[0], z0)))
                on.append(p)
        along = (lambda p: p[1]) if x0 == x1 else (lambda p: p[0])
        line = sorted({snapped.get(_key(p), _key(p)) for p in on}, key=along)
        for a, b in zip(line, line[1:]):
            link(a, b)
    for leg in drives:
        for a, b in zip(leg, leg[1:]):
            # Along a road the road's own links hold already; these lead off it (yards, quay, river).
            if _key(a) not in snapped or _key(b) not in snapped:
                link(a, b)
    return points, sorted(links)


def road_graph():
    points, links = graph()
    neighbours = {i: [] for i in range(len(points))}
    for a, b in links:
        neighbours[a].append(b)
        neighbours[b].append(a)
    nodes = [obj("N%d" % i, pos=(x, 0, z), components=[
        comp("RoadNode", links=["RoadGraph/N%d" % j for j in sorted(neighbours[i])], water=_water((x, z)) or None)])
        for i, (x, z) in enumerate(points)]
    return obj("RoadGraph", comment="Where the autopilot may drive: road crossings and ends, the levels' route "
                                    "points (tools/scenes/level1_roadgraph.py).", children=nodes)
