#pragma once
// What assistive technology (screen readers, automated clients) sees of the
// module windows, beyond Qt's own interfaces: a container marked with
// exposeShownChildrenOnly() lists only the child controls that are not
// hidden, so a notebook's own tab bar behind the rows of page buttons, the
// pages not on view and the fields of a type not chosen stay out of reach.
//
// Everything else is Qt's own. A drop-down list or spin field has a label as
// its buddy (QLabel::setBuddy), which reaches a screen reader as the control's
// "labelled by" relation; a drop-down list then reads as the item it shows,
// as Qt's combo box does on Linux, so it is given no accessible name.
#include <QAccessible>

class QComboBox;
class QWidget;

namespace tvx {

// Marks w (before anything asks for its interface) as a container that
// exposes only its shown children, with the role given.
void exposeShownChildrenOnly(QWidget* w, QAccessible::Role role);

// Gives w (before anything asks for its interface) the role given, where
// Qt's own would mislead a screen reader.
void setAccessibleRole(QWidget* w, QAccessible::Role role);

// Makes a drop-down list tell the item it shows, and each new one. Qt 6.4
// gives AT-SPI no selection of a closed list, so a screen reader finds no
// chosen item to read: the item (then the list's hint, its tool tip) becomes
// the list's accessible description, which is read with the list and spoken
// again when the item changes while the list has the focus; the item is
// also made the selected one of the list's view.
void describeShownItem(QComboBox* list);

}  // namespace tvx
