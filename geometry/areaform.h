#pragma once
// The area notebook: fifteen plane figures, with the Triangle and Sector type
// switches and the polygon's number of sides.
#include "geometry/notebookform.h"

namespace tvx {

class TAreaForm : public NotebookForm {
  Q_OBJECT
 public:
  explicit TAreaForm(QWidget* parent = nullptr);

 protected:
  // AreaNotebookEnter: applies the Sector switch, then the Triangle switch,
  // as they stand (each clears the notebook).
  void notebookEntered() override;
};

}  // namespace tvx
