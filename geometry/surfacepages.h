#pragma once
// The six pages of the surface area notebook, in tab order.
#include "geometry/page.h"

namespace tvx {

const SolverNotebook& surfaceNotebook();

// The cone page's message when only the radius and the circumference are given.
inline constexpr const char* kConeRadiusCircumMessage =
    "You cannot calculate the surface area of a cone with only radius and circumference given!";

}  // namespace tvx
