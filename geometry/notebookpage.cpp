#include "geometry/notebookpage.h"

#include "controls/accessibility.h"

namespace tvx {

NotebookPage::NotebookPage(const QString& tab, QWidget* parent) : QWidget(parent) {
  // Marked before anything (such as naming it) makes Qt build its interface.
  exposeShownChildrenOnly(this, QAccessible::PropertyPage);
  setAccessibleName(tab);
}

}  // namespace tvx
