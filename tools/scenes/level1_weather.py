"""The look of the gameplay scene: five weather presets picked at random at each start
(WeatherSystem), each with its layer of clouds that the window draws in the sky and drifts slowly,
the rain of transport levels 2 and 8 (SnowFalling and the rain effect), and two decorations that
spin (rotatingyaxis).
"""

from level1_map import CONCRETE_DARK, OLIVE_DARK, STEEL, WHITE, WOOD, free_spot
from scenelib import comp, mesh, obj, part


def preset(kind, top, horizon, bottom, sky, equator, ground, clouds, cloud_color):
    return {"weatherType": kind, "skybox": {"name": kind + "Sky", "top": top, "horizon": horizon, "bottom": bottom,
                                            "clouds": clouds, "cloudColor": cloud_color},
            "skyGradient": sky, "equatorGradient": equator, "groundGradient": ground}


PRESETS = [
    preset("Sunny", [0.30, 0.50, 0.82], [0.80, 0.86, 0.90], [0.45, 0.47, 0.40],
           [0.55, 0.60, 0.70], [0.45, 0.45, 0.42], [0.26, 0.25, 0.20], 0.35, [0.97, 0.97, 0.98]),
    preset("Cloudy", [0.52, 0.58, 0.66], [0.78, 0.80, 0.82], [0.46, 0.46, 0.44],
           [0.58, 0.60, 0.64], [0.50, 0.50, 0.50], [0.30, 0.30, 0.28], 0.65, [0.90, 0.91, 0.93]),
    preset("Night", [0.02, 0.03, 0.10], [0.22, 0.26, 0.40], [0.08, 0.08, 0.10],
           [0.16, 0.18, 0.30], [0.12, 0.13, 0.20], [0.05, 0.05, 0.07], 0.40, [0.20, 0.22, 0.32]),
    preset("Rainy", [0.34, 0.37, 0.42], [0.58, 0.61, 0.64], [0.32, 0.33, 0.33],
           [0.42, 0.44, 0.48], [0.38, 0.39, 0.40], [0.22, 0.22, 0.22], 0.85, [0.55, 0.57, 0.60]),
    preset("ThickClouds", [0.40, 0.40, 0.44], [0.64, 0.62, 0.58], [0.36, 0.34, 0.30],
           [0.46, 0.44, 0.44], [0.40, 0.38, 0.36], [0.24, 0.22, 0.20], 0.80, [0.70, 0.69, 0.67]),
]

# The rain's sky: an overcast grey light enough that the distance (the fog takes the horizon's
# colour) stays a pale grey the roads and the targets stand out against, not a dusk.
RAIN_SKY = {"name": "RainSky", "top": [0.40, 0.43, 0.48], "horizon": [0.68, 0.70, 0.73], "bottom": [0.40, 0.41, 0.42],
            "clouds": 0.9, "cloudColor": [0.60, 0.62, 0.65]}


def weather():
    """On the Environment object: the preset first, then the rain, which may override it."""
    return [
        comp("WeatherSystem", weathers=PRESETS),
        comp("SnowFalling", DirectionalLightDay="Environment/Sun", rainCamera="Environment/RainCamera",
             rainSkybox=RAIN_SKY),
    ]


def rain_camera():
    """The rain over the picture, and the light of an overcast day: the rain turns the sun off and
    leaves a flat grey ambient light, under which the road, the grass and the vehicles all came out
    the same dark grey. The light under it comes on with the rain and, shining from high up, lights
    what faces up (the road and its markings, the ground, the parking boxes) more than the sides,
    as a bright cloud cover does."""
    overcast = obj("Overcast", rot=(72, 20, 0), comment="The light of the clouds: on while it rains.",
                   components=[comp("Light", intensity=0.7, color=[0.92, 0.95, 1.0])])
    return obj("RainCamera", active=False, comment="The rain over the picture, shown in the rainy levels.",
               components=[comp("RainEffect", drops=760, color=[0.82, 0.86, 0.92, 0.34], speed=1.7, length=0.07,
                                width=2.0, slant=0.10)], children=[overcast])


def radar():
    """A radar on the headquarters' roof at the army base; its antenna panel turns."""
    return obj("Radar", pos=(24, 8, -192), children=[
        obj("Mast", components=[mesh([part("Cylinder", (0, 1.2, 0), (0.5, 2.4, 0.5), 0),
                                      part("Box", (0, 0.15, 0), (2.2, 0.3, 2.2), 0)], [STEEL])]),
        obj("Antenna", pos=(0, 3.0, 0), rot=(270, 0, 0), components=[
            mesh([part("Box", (0, 0, 0.9), (4.2, 0.25, 1.8), 0), part("Box", (0, -0.3, 0.2), (0.6, 0.5, 0.6), 1)],
                 [[0.85, 0.86, 0.84], CONCRETE_DARK]),
            comp("rotatingyaxis", x=0),
        ]),
    ])


def windmill(x, z):
    """A farm's wind pump on a lattice mast; its vanes turn about the mast."""
    assert free_spot(x, z, 6)
    return obj("Windmill", pos=(x, 0, z), children=[
        obj("Mast", components=[mesh([
            part("Box", (-0.9, 4, -0.9), (0.2, 8, 0.2), 0), part("Box", (0.9, 4, -0.9), (0.2, 8, 0.2), 0),
            part("Box", (-0.9, 4, 0.9), (0.2, 8, 0.2), 0), part("Box", (0.9, 4, 0.9), (0.2, 8, 0.2), 0),
            part("Box", (0, 8.1, 0), (2.2, 0.2, 2.2), 0), part("Box", (0, 0.2, 0), (3, 0.4, 3), 1),
        ], [WOOD, CONCRETE_DARK])]),
        obj("Vanes", pos=(0, 8.3, 0), rot=(270, 0, 0), components=[
            mesh([part("Box", (0, 0, 1.6), (5.5, 0.12, 3.0), 0), part("Box", (0, 0, 1.6), (5.5, 0.12, 3.0), 1, rot=(0, 0, 90)),
                  part("Cylinder", (0, 0, 1.6), (0.3, 3.4, 0.3), 2, rot=(90, 0, 0))],
                 [WHITE, [0.80, 0.20, 0.15], OLIVE_DARK]),
            comp("rotatingyaxis", x=45),
        ]),
    ])


def sky_and_decorations():
    return obj("SkyAndDecorations", comment="Things that turn: the radar, a wind pump.",
               children=[radar(), windmill(-96, -142)])
