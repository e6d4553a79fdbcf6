#pragma once
// The ten pages of the volume notebook, in tab order.
#include "geometry/page.h"

namespace tvx {

const SolverNotebook& volumeNotebook();

}  // namespace tvx
