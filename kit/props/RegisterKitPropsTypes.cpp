/*
 * Makes the level prop types known to the type system by calling StaticType on each of the four.
 */
#include "kit/props/RegisterKitPropsTypes.h"

#include "kit/props/BreakableProp.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/props/FallingProp.h"
#include "kit/props/Landmine.h"

namespace kit {

void RegisterKitPropsTypes() {
  FallingProp::StaticType();
  BreakableProp::StaticType();
  ExplosiveProp::StaticType();
  Landmine::StaticType();
}

}  // namespace kit
