#pragma once

#include "GlbBuilder.h"

namespace modeltest {

// A square column two metres tall on the origin, `halfWidth` either side: a skin of two
// joints, "Hips" at the feet and "Torso" a metre up, the top ring of vertices on the
// torso and the rest on the hips. Clips: "bend" turns the torso 90 degrees about +Z
// over a second (LINEAR); "shift" moves the hips to +X 1 at t = 1 (STEP). One material
// named `material` of colour (0.8, 0.2, 0.2); every vertex coloured (1, 0.5, 0.5).
GlbBuilder SkinnedColumn(float halfWidth = 0.1f, const char* material = "TestRed");

// A gun: a "Body" box with a "Slide" box above it, and a "Muzzle" node half a metre
// forward. Node clips: "fire" pushes the slide back 0.1 at t = 0.05 and home at 0.1;
// "reload" lowers the body by 0.2 and raises it over a second.
GlbBuilder RigidGun();

}  // namespace modeltest
