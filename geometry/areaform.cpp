#include "geometry/areaform.h"

#include "geometry/areapages.h"

// The pictures live in a static library; their resources are registered
// before the first window is built.
static const tvx::SolverNotebook& areaNotebookWithPictures() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(area);
    return true;
  }();
  (void)registered;
  return tvx::areaNotebook();
}

namespace tvx {

TAreaForm::TAreaForm(QWidget* parent) : NotebookForm(areaNotebookWithPictures(), parent) {
  setObjectName("AreaForm");
}

void TAreaForm::notebookEntered() {
  applyTypeSwitch(definition().pageIndex("Sector"));
  applyTypeSwitch(definition().pageIndex("Triangle"));
}

}  // namespace tvx
