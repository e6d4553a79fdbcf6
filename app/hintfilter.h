#pragma once
// The program-wide hint switch: while hints are off, tooltip events of every
// window of the program are dropped before any widget sees them.
#include <QObject>

namespace tvx {

class HintFilter : public QObject {
 public:
  explicit HintFilter(QObject* parent = nullptr) : QObject(parent) {}
  void setHintsOn(bool on) { on_ = on; }
  bool hintsOn() const { return on_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool on_ = true;
};

}  // namespace tvx
