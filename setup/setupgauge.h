#pragma once
// The copy window's progress bar: a framed bar in its own colour on black,
// with the percentage drawn in a colour that reads on both parts: dark over
// a light bar, white over a dark bar, and white over the empty black part.
#include <QColor>
#include <QProgressBar>

namespace tvx {

class SetupGauge : public QProgressBar {
  Q_OBJECT
 public:
  SetupGauge(const QColor& bar, QWidget* parent);

  QColor barColour() const { return bar_; }
  // The percentage's colour over the filled part and over the empty part.
  QColor textOnBar() const;
  QColor textOnBackground() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor bar_;
};

}  // namespace tvx
