// The floor of the start-up benchmark: a minimal Qt Widgets window (a main
// window holding a line edit over a 4 x 4 grid of push buttons), measured by
// the same probe as the calculator and shown at the calculator's size.
#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/startupprobe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tvx::StartupProbe::installIfAsked();
  QMainWindow window;
  auto* central = new QWidget(&window);
  auto* column = new QVBoxLayout(central);
  column->addWidget(new QLineEdit(central));
  auto* grid = new QGridLayout;
  static const char* const kCaptions[16] = {"7", "8", "9", "/", "4", "5", "6", "*",
                                            "1", "2", "3", "-", "0", ".", "=", "+"};
  for (int i = 0; i < 16; ++i)
    grid->addWidget(new QPushButton(QString::fromLatin1(kCaptions[i]), central), i / 4, i % 4);
  column->addLayout(grid);
  window.setCentralWidget(central);
  window.resize(396, 426);
  window.show();
  return app.exec();
}
