#include "geometry/volumeform.h"

#include "geometry/volumepages.h"

// The pictures live in a static library; their resources are registered
// once, before the first window is built.
static const tvx::SolverNotebook& volumeNotebookWithPictures() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(volume_surface);
    return true;
  }();
  (void)registered;
  return tvx::volumeNotebook();
}

namespace tvx {

TVolumeForm::TVolumeForm(QWidget* parent) : NotebookForm(volumeNotebookWithPictures(), parent) {
  setObjectName("VolumeForm");
}

}  // namespace tvx
