// The main window's financial buttons open these windows, modally, and get
// the program's tape.
#include <QTimer>

#include "tests/finance/form_fixture.h"

#include "app/calculator1.h"

using namespace tvx;

namespace {

// Uses the shared finance fixture's setup unchanged.
class MainWindowButtons : public tvx::test::FinanceFormTest {};

}  // namespace

TEST_F(MainWindowButtons, OpenTheirWindows) {
  struct Row {
    const char* button;
    const char* caption;
  };
  const Row rows[] = {{"CurrencyBut", "Currency Conversion"},
                      {"ColorButton3", "Dividend Calculator"},
                      {"ProfitLossBut", "Pricing and Profit"},
                      {"ColorButton7", "Interest"},
                      {"ColorButton8", "Investments"}};
  // The main window is built on the fixture's `dir_`.
  Tcalculator1 main(dir_);
  open(main);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    QString seen;
    bool modal = false;
    // While a modal window runs, the click does not return until it is closed. This timer, started
    // before the click, finds the modal widget, records its title and modality, stops itself and
    // closes the window so the click can return.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w) return;
      seen = w->windowTitle();
      modal = w->isModal();
      poll.stop();
      w->close();
    });
    poll.start();
    main.button(row.button)->click();
    EXPECT_EQ(seen, row.caption);
    EXPECT_TRUE(modal);
    // Checks that closing the window left no modal widget behind before the next row.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}
