/*
 * Builds the fixed drop-down list: accessibility is installed first, then typing is switched off.
 */
#include "controls/choicelist.h"

#include "controls/accessibility.h"

namespace tvx {

ChoiceList::ChoiceList(QWidget* parent) : QComboBox(parent) {
  installAccessibility();
  setEditable(false);
}

}  // namespace tvx
