#pragma once
// What assistive technology reaches from a window down: every interface of
// the accessibility tree below it, depth first.
#include <QAccessible>
#include <QWidget>
#include <vector>

namespace tvx::test {

inline void walkAccessible(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& out) {
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* c = iface->child(i);
    if (!c) continue;
    out.push_back(c);
    walkAccessible(c, out);
  }
}

inline std::vector<QAccessibleInterface*> exposed(QWidget* window) {
  std::vector<QAccessibleInterface*> all;
  walkAccessible(QAccessible::queryAccessibleInterface(window), all);
  return all;
}

}  // namespace tvx::test
