#pragma once
// Keyboard rounds through a window: the controls the focus visits on
// pressing Tab (or Shift+Tab) again and again.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

namespace tvx::test {

// The controls the focus visits, one per key press, from the focused control
// until it is back there (that control then last) or has made far more moves
// than a window has controls. Shift+Tab when backwards.
inline std::vector<QWidget*> tabRound(bool backwards = false) {
  QWidget* start = QApplication::focusWidget();
  std::vector<QWidget*> visited;
  for (int i = 0; i < 60 && start; ++i) {
    if (backwards)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    else
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
    if (!visited.back() || visited.back() == start) break;
  }
  return visited;
}

// The object names of a round, for failure messages.
inline std::string roundNames(const std::vector<QWidget*>& round) {
  std::string s;
  for (QWidget* w : round) {
    if (!s.empty()) s += ' ';
    s += w ? (w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                        : w->objectName().toStdString())
           : std::string("(nothing)");
  }
  return s;
}

// The round backwards is the round forwards read from its end: the controls
// before the start in the opposite order, then the start.
inline std::vector<QWidget*> reversedRound(const std::vector<QWidget*>& forwards) {
  if (forwards.empty()) return {};
  std::vector<QWidget*> r(forwards.rbegin() + 1, forwards.rend());
  r.push_back(forwards.back());
  return r;
}

}  // namespace tvx::test
