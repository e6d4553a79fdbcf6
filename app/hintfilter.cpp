/*
 * Swallows tooltip events while hints are off; every other event passes on unchanged.
 */
#include "app/hintfilter.h"

#include <QEvent>

namespace tvx {

bool HintFilter::eventFilter(QObject* watched, QEvent* event) {
  if (!on_ && event->type() == QEvent::ToolTip) return true;
  return QObject::eventFilter(watched, event);
}

}  // namespace tvx
