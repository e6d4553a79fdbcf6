/*
 * Gives widgets marked with a role an accessibility interface that lists only their shown child
 * widgets, and keeps a combo box's accessible description and view selection in step with its
 * current item. exposeShownChildrenOnly installs the factory once and stores the role in a dynamic
 * property. Qt then asks the factory for an interface; the factory answers only for widgets that
 * carry the property, and only when asked under the widget's own class name. The interface
 * rebuilds the child list on every call, so childCount, child and indexOfChild agree as children
 * are shown or hidden.
 */
#include "controls/accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QFocusFrame>
#include <QGroupBox>
#include <QMenu>
#include <QWidget>

namespace tvx {

namespace {

// A widget is marked by the presence of this property; its value is the role as an int.
constexpr const char* kRoleProperty = "tvxShownChildrenRole";

// The child widgets Qt itself would list, less the hidden ones.
QList<QWidget*> shownChildren(const QWidget* w) {
  // Direct children only, in children() order, so positions stay stable between calls.
  QList<QWidget*> out;
  for (QObject* o : w->children()) {
    auto* c = qobject_cast<QWidget*>(o);
    if (!c || c->isWindow() || c->isHidden()) continue;
    if (qobject_cast<QFocusFrame*>(c) || qobject_cast<QMenu*>(c)) continue;
    const QString name = c->objectName();
    if (name == QLatin1String("qt_rubberband") || name == QLatin1String("qt_spinbox_lineedit"))
      continue;
    out.append(c);
  }
  return out;
}

class ShownChildrenAccessible : public QAccessibleWidget {
 public:
  ShownChildrenAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

  int childCount() const override { return static_cast<int>(shownChildren(widget()).size()); }

  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> kids = shownChildren(widget());
    // An index out of range gives nullptr.
    if (index < 0 || index >= kids.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(kids.at(index));
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    // A child that is not in the shown list gives -1 from indexOf.
    if (!child || !child->object()) return -1;
    return static_cast<int>(
        shownChildren(widget()).indexOf(qobject_cast<QWidget*>(child->object())));
  }

  QString text(QAccessible::Text t) const override {
    QString s = QAccessibleWidget::text(t);
    // A group box without an accessible name uses its title with the ampersands removed: "&Rate"
    // becomes "Rate".
    if (t == QAccessible::Name && s.isEmpty()) {
      if (auto* box = qobject_cast<QGroupBox*>(widget())) s = QString(box->title()).remove('&');
    }
    return s;
  }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(object);
  // Asked once per class from the most derived one up: answer only for the
  // object's own class, before Qt's interfaces for its base classes.
  if (className != QLatin1String(object->metaObject()->className())) return nullptr;
  // Widgets without the property get nullptr, so Qt falls back to its own interfaces.
  const QVariant role = object->property(kRoleProperty);
  if (role.isValid())
    return new ShownChildrenAccessible(w, static_cast<QAccessible::Role>(role.toInt()));
  return nullptr;
}

// Makes the interfaces above available; safe to call any number of times.
void installAccessibility() {
  // A function-local static is initialized once, so the factory is installed only once.
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    return true;
  }();
  (void)installed;
}

}  // namespace

void exposeShownChildrenOnly(QWidget* w, QAccessible::Role role) {
  installAccessibility();
  w->setProperty(kRoleProperty, static_cast<int>(role));
}

void setAccessibleRole(QWidget* w, QAccessible::Role role) {
  // A widget without children: the same interface, listing none.
  exposeShownChildrenOnly(w, role);
}

void describeShownItem(QComboBox* list) {
  // Joins the current text and the tooltip with ". ", leaving out empty parts: "Monthly" and
  // "Payment period" give "Monthly. Payment period". The description is written only when it
  // differs, and the current item is selected in the popup view if it is not selected already.
  const auto show = [list] {
    QStringList said;
    if (!list->currentText().isEmpty()) said << list->currentText();
    if (!list->toolTip().isEmpty()) said << list->toolTip();
    const QString description = said.join(QStringLiteral(". "));
    if (list->accessibleDescription() != description) list->setAccessibleDescription(description);
    if (QItemSelectionModel* chosen = list->view()->selectionModel()) {
      const QModelIndex item =
          list->model()->index(list->currentIndex(), list->modelColumn(), list->rootModelIndex());
      if (item.isValid() && !chosen->isSelected(item))
        chosen->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    }
  };
  // Runs once now so the state is right from the start, then again on every index change; the
  // connection ends when the list is destroyed.
  show();
  QObject::connect(list, &QComboBox::currentIndexChanged, list, show);
}

}  // namespace tvx
