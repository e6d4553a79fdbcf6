#pragma once
// One page of a geometry notebook. Its own class, so that assistive
// technology is given the page's own interface (only the controls on view,
// named after the page's tab) rather than that of a plain widget.
#include <QWidget>

namespace tvx {

class NotebookPage : public QWidget {
  Q_OBJECT
 public:
  explicit NotebookPage(const QString& tab, QWidget* parent = nullptr);
};

}  // namespace tvx
