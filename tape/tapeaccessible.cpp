/*
 * Exposes the tape widget to screen readers as read-only, multi-line selectable text. A factory
 * registered once builds a TapeAccessible for each TapeWidget; its text interface reads the text,
 * caret and single selection from the widget and turns rectangles between viewport and screen
 * coordinates. Line boundaries follow the tape's screen lines through screenLineRange, while word
 * and character boundaries are left to Qt's defaults.
 */
#include "tape/tapeaccessible.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <algorithm>

#include "tape/tapewidget.h"

namespace tvx {

namespace {

class TapeAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  // The role is editable text so readers offer caret navigation; state() then marks it read-only.
  explicit TapeAccessible(TapeWidget* tape) : QAccessibleWidget(tape, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Without this, Qt would not find the text interface and readers would get only the name and
    // role.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.editable = false;
    s.multiLine = true;
    s.selectableText = true;
    return s;
  }

  QString text(QAccessible::Text t) const override {
    // The Value text is the whole tape text, which readers speak as the box's content.
    if (t == QAccessible::Value) return tape()->text();
    return QAccessibleWidget::text(t);
  }

  // QAccessibleTextInterface
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // At most one selection is reported, at index 0, as anchor and position in ascending order.
    if (index != 0 || !tape()->hasTapeSelection()) return;
    *start = std::min(tape()->anchor(), tape()->position());
    *end = std::max(tape()->anchor(), tape()->position());
  }
  int selectionCount() const override { return tape()->hasTapeSelection() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    // Removing the selection collapses it to the caret, which keeps its place.
    if (index == 0) tape()->setSelection(tape()->position(), tape()->position());
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) tape()->setSelection(start, end);
  }
  int cursorPosition() const override { return tape()->position(); }
  // Moving the caret clears any selection.
  void setCursorPosition(int position) override { tape()->setSelection(position, position); }
  QString text(int start, int end) const override {
    const QString all = tape()->text();
    // With 10 characters, text(-3, 50) gives offsets 0 to 10, and text(8, 4) clamps end to 8 and
    // gives "".
    start = std::clamp(start, 0, static_cast<int>(all.size()));
    end = std::clamp(end, start, static_cast<int>(all.size()));
    return all.mid(start, end - start);
  }
  int characterCount() const override { return tape()->textLength(); }
  QRect characterRect(int offset) const override {
    const QRect r = tape()->characterRect(offset);
    // The widget gives viewport coordinates; the interface wants screen ones.
    return QRect(tape()->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint at = tape()->viewport()->mapFromGlobal(point);
    // A point outside the visible viewport has no character, reported as -1.
    if (!tape()->viewport()->rect().contains(at)) return -1;
    return tape()->positionAt(at);
  }
  void scrollToSubstring(int start, int end) override {
    // The end is shown first and the start last, so the start stays in view when both cannot fit.
    tape()->ensureVisible(end);
    tape()->ensureVisible(start);
  }
  // Lines are the tape's screen lines, as a reader moving down the box meets
  // them; words and characters are Qt's.
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    if (type != QAccessible::LineBoundary)
      return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
    return line(offset, -1, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    if (type != QAccessible::LineBoundary)
      return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
    return line(offset, 1, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    if (type != QAccessible::LineBoundary)
      return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
    return line(offset, 0, start, end);
  }

  // Plain text: no attributes, the same over the whole text.
  QString attributes(int offset, int* start, int* end) const override {
    // Offsets from 0 to the count, the end included, get one run over the whole text; any other
    // offset gets -1 for both.
    const int count = characterCount();
    if (offset < 0 || offset > count) {
      *start = *end = -1;
    } else {
      *start = 0;
      *end = count;
    }
    return QString();
  }

 private:
  TapeWidget* tape() const { return static_cast<TapeWidget*>(widget()); }

  // rows picks the screen line before (-1), at (0) or after (1) the offset; an offset out of
  // range, or no such line, gives -1 for both ends and an empty string.
  QString line(int offset, int rows, int* start, int* end) const {
    if (offset < 0 || offset > characterCount() ||
        !tape()->screenLineRange(offset, rows, start, end)) {
      *start = *end = -1;
      return QString();
    }
    return text(*start, *end);
  }
};

QAccessibleInterface* tapeFactory(const QString& className, QObject* object) {
  // The check compares the class name as Qt's meta-object gives it, namespace included.
  if (className == QLatin1String("tvx::TapeWidget") && object && object->isWidgetType())
    return new TapeAccessible(static_cast<TapeWidget*>(object));
  return nullptr;
}

}  // namespace

void installTapeAccessible() {
  // The static's initialiser runs once, so the factory is registered once however often this is
  // called.
  static const bool installed = [] {
    QAccessible::installFactory(tapeFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace tvx
