#pragma once
// What assistive technology reaches from a window down: every interface of
// the accessibility tree below it, depth first; and what labels a control.
#include <QAccessible>
#include <QStringList>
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

// The captions of the labels a control is "labelled by" (the labels that have
// it as their buddy), as a screen reader reads them: without "&", and
// without the blanks a caption may end in.
inline QStringList labelsOf(QWidget* control) {
  QStringList out;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
  if (!iface) return out;
  for (const auto& [label, relation] : iface->relations(QAccessible::Label))
    out << label->text(QAccessible::Name).remove('&').trimmed();
  return out;
}

}  // namespace tvx::test
