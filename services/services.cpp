#include "services/services.h"

#include <QCoreApplication>

namespace tvx {

namespace {
CalculatorServices* g_services = nullptr;
}

StandaloneServices::StandaloneServices() {
  currency_.factors.fill(1.0);
  if (QCoreApplication::instance())
    dir = QCoreApplication::applicationDirPath().toStdString();
}

CalculatorServices& services() {
  // Built on the first call, so a QCoreApplication created before then supplies dir.
  static StandaloneServices standalone;
  return g_services ? *g_services : standalone;
}

void setServices(CalculatorServices* s) { g_services = s; }

}  // namespace tvx
