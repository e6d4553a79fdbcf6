#include "geometry/surfaceareaform.h"

#include "geometry/surfacepages.h"

// The pictures live in a static library; their resources are registered
// once, before the first window is built.
static const tvx::SolverNotebook& surfaceNotebookWithPictures() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(volume_surface);
    return true;
  }();
  (void)registered;
  return tvx::surfaceNotebook();
}

namespace tvx {

TSurfaceAreaForm::TSurfaceAreaForm(QWidget* parent)
    : NotebookForm(surfaceNotebookWithPictures(), parent) {
  setObjectName("SurfaceAreaForm");
}

}  // namespace tvx
