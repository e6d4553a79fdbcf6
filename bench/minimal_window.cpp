// The floor of the start-up benchmark: a minimal Qt Widgets window (a main
// window holding a line edit over a 4 x 4 grid of push buttons), measured
// from outside as the calculator is (bench/startup.sh) and shown at the
// calculator's size.
//
// With --text-box the window also holds an empty, read-only QPlainTextEdit,
// Qt's text editor, which the calculator's tape is: the benchmark shows it as
// a reference, what such a box alone costs at start-up.
#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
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
  if (argc > 1 && std::strcmp(argv[1], "--text-box") == 0) {
    auto* box = new QPlainTextEdit(central);
    box->setReadOnly(true);
    column->addWidget(box);
  }
  window.setCentralWidget(central);
  window.resize(396, 426);
  window.show();
  return app.exec();
}
