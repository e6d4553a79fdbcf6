#pragma once
// What assistive technology (screen readers, automated clients) sees of the
// module windows, beyond Qt's own interfaces:
//  - a ChoiceList is a combo box named after its label, its shown item being
//    its value;
//  - a container marked with exposeShownChildrenOnly() lists only the child
//    controls that are not hidden, so a notebook's own tab bar behind the
//    rows of page buttons, the pages not on view and the fields of a type
//    not chosen stay out of reach.
#include <QAccessible>

class QWidget;

namespace tvx {

// Makes the interfaces above available; safe to call any number of times.
void installAccessibility();

// Marks w (before anything asks for its interface) as a container that
// exposes only its shown children, with the role given.
void exposeShownChildrenOnly(QWidget* w, QAccessible::Role role);

}  // namespace tvx
