"""Where each environment's solid ground plan lies: the arena its edges close, and the blocks the
routes go around. The dressing stands on these blocks and the level routes keep off them, so both
generators read them from here.

Rectangles are (x0, x1, z0, z1) in world units on the street plane; heights are above GROUND.
"""

# The playable area of every level: walls stand just outside it.
ARENA = (-44, 44, -24, 144)

# Solid blocks per theme: (x0, x1, z0, z1, height). Open water lies between them: the main lane
# along z, cross lanes and back lanes behind the blocks.
BLOCKS = {
    # Two rows of buildings along the main street, cut by cross streets at z 32-44 and 84-96,
    # with back streets behind them out to the arena's walls.
    "street": [
        (14, 24, -24, 32, 13), (14, 24, 44, 84, 13), (14, 24, 96, 144, 13),
        (-24, -14, -24, 32, 13), (-24, -14, 44, 84, 13), (-24, -14, 96, 144, 13),
    ],
    # Container stacks on the quay, and piers reaching into the basin.
    "harbour": [
        (-32, -20, -10, 30, 8), (-32, -20, 44, 80, 8), (-32, -20, 94, 130, 8),
        (6, 12, 12, 40, 4), (20, 26, 40, 66, 4), (32, 38, 70, 100, 4),
    ],
    # Groves of trees either side of the paths, and the fountain on the cross path.
    "park": [
        (10, 26, 0, 30, 8), (-26, -10, 16, 36, 8), (10, 26, 56, 86, 8),
        (-26, -10, 70, 100, 8), (-4, 4, 36, 44, 3), (10, 26, 104, 130, 8),
    ],
}

# The looks that stand on another's ground plan: (the plan's theme). Their blocks and the routes
# round them are the plan's; light, water, walls and dressing are their own.
PLAN = {"downtown": "street", "docks": "harbour", "oldtown": "park"}
for _look, _plan in PLAN.items():
    BLOCKS[_look] = BLOCKS[_plan]


def plan(theme):
    return PLAN.get(theme, theme)


# The shark starts at the origin facing +z; nothing solid stands within this radius of it.
START_CLEAR = 10


def blocked(theme, x, z, margin=0.0):
    """Whether the point (x, z) lies on a block of the theme, or within margin of one."""
    for x0, x1, z0, z1, _ in BLOCKS[theme]:
        if x0 - margin <= x <= x1 + margin and z0 - margin <= z <= z1 + margin:
            return True
    return False


def inside(x, z, margin=0.0):
    """Whether the point (x, z) lies inside the arena, at least margin from its edges."""
    x0, x1, z0, z1 = ARENA
    return x0 + margin <= x <= x1 - margin and z0 + margin <= z <= z1 - margin
