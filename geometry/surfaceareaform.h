#pragma once
// The surface area notebook: six solids, built from the surface page table.
#include "geometry/notebookform.h"

namespace tvx {

class TSurfaceAreaForm : public NotebookForm {
  Q_OBJECT
 public:
  explicit TSurfaceAreaForm(QWidget* parent = nullptr);
};

}  // namespace tvx
