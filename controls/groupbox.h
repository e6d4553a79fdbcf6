#pragma once
// A group box painted like the style's own, without its frame picture: the
// Fusion style draws every group box frame from a PNG image, and the first
// such image read at start-up makes Qt load every image-format plugin (GIF,
// ICO, JPEG, SVG). This box draws the same faint rounded outline itself and
// leaves the title to the style, and its place and accessibility to QGroupBox.
#include <QGroupBox>

namespace tvx {

class TGroupBox : public QGroupBox {
 public:
  explicit TGroupBox(const QString& title, QWidget* parent = nullptr) : QGroupBox(title, parent) {}

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace tvx
