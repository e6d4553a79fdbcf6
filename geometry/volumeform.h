#pragma once
// The volume notebook: ten solids, built from the volume page table.
#include "geometry/notebookform.h"

namespace tvx {

class TVolumeForm : public NotebookForm {
  Q_OBJECT
 public:
  explicit TVolumeForm(QWidget* parent = nullptr);
};

}  // namespace tvx
