#include <QLabel>

#include "platform/application.h"

int main(int argc, char** argv) {
  tvx::TivadexApplication app(argc, argv);
  QLabel w("Tivadex");
  w.show();
  return app.exec();
}
