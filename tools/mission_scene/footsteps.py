"""The footstep table every walker shares (the player template and the soldier's, which
the model tool's template pass writes): ground surface tags and the clip heard on each;
untagged ground sounds of dirt."""

from scene_json import comp

SURFACES = ["Dirt", "Grass", "Sand", "Snow", "Stone", "Concrete", "Wood", "Metal", "Water"]
CLIPS = ["footstepDirt", "footstepGrass", "footstepSand", "footstepSnow", "footstepStone", "footstepStone",
         "footstepWood", "footstepMetal", "footstepWater"]


def footsteps(**fields):
    return comp("Footsteps", surfaceTags=SURFACES, surfaceClips=CLIPS, defaultClip="footstepDirt",
                waterClip="footstepWater", **fields)
