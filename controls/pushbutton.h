#pragma once
// A standard push button that underlines its access key itself.
//
// The style underlines the access key of a caption ("Pr&int") by stroking a
// line along the text, and Qt strokes with the maths library's hypot: a part
// of that library mapped at start-up for two underlines of the main window.
// This button has the style draw its caption without the "&" and fills the
// underline as a rectangle where the style would have stroked it: the same
// pixels, the same caption for the accelerators and screen readers. Under a
// style other than Fusion (whose label placement it follows) it is a plain
// push button.
#include <vector>
#include <QPushButton>

namespace tvx {

class TPushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

  // The caption as shown: without its "&" marks (a doubled "&&" standing
  // for one "&"), with the places in it of the letters an "&" marked, all
  // of which are underlined (the first is the access key). `escaped` gets
  // the caption with only the marks taken out, "&&" kept, as the style is
  // to be given it.
  static QString withoutMnemonic(const QString& caption, std::vector<int>* marked,
                                 QString* escaped = nullptr);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace tvx
