#pragma once
// The fifteen pages of the area notebook, in tab order.
#include "geometry/page.h"

namespace tvx {

const SolverNotebook& areaNotebook();

}  // namespace tvx
