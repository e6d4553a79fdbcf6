// The tape is 209 pixels wide, as the old one was: every line the calculator
// and the financial windows write for everyday values stands on one line of
// it, on screen and when printed (printing splits lines where the tape
// wraps them). Only the two long label lines of the loan and investment
// blocks, longer than the old tape too, may wrap, and then at a blank, never
// inside their number.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "finance/currencycalc.h"
#include "services/currencytable.h"
#include "finance/dividendcalc.h"
#include "finance/financialcalc.h"
#include "finance/interestcalc.h"
#include "finance/investcalc.h"
#include "finance/loancalc.h"
#include "finance/pricingcalc.h"
#include "platform/looks.h"
#include "tape/tapewidget.h"
#include "tests/engine/keyscript.h"

namespace tvx {
namespace {

using Lines = std::vector<std::string>;

void add(Lines& out, const Lines& more) { out.insert(out.end(), more.begin(), more.end()); }

// The engine's lines for everyday key sequences, in both display modes.
Lines engineLines() {
  const char* scripts[] = {
      "2 + 3 X 4 =",
      "Fin 10 / 4 =",
      "Fin 0 - 1234.567 =",
      "Fin 123456789 X 1000 =",
      "1000 n!",
      "1754 n!",
      "1 / 3 =",
      "2 Sqrt +/-",
      "0.0001 / 3 =",
      "1 E- 300 / 7 +/-",
      "Pi x2",
      "30 Sin 1 aCos 0.5 aTan",
      "Type Type 2 Sin 3 aSinh 0.5 aTanh",
      "5 Perm 2 = 5 Comb 2 = 3 Hypot 4 = 2 x^y 10 = 27 Root 3 =",
      "100 + 10 % = 5 / 0 = CE",
      "5 + 7 CE CE",
  };
  Lines out;
  for (const char* keys : scripts) {
    VectorTape tape;
    Engine e(tape);
    e.startUp('.');
    e.setDisplayMode(DisplayMode::Sci);
    e.startShowing();
    test::pressKeys(e, keys);
    add(out, tape.lines());
  }
  return out;
}

// The financial windows' blocks for the examples of their calculations.
Lines financeLines() {
  Lines out;
  {
    LoanFields f;
    f.principal = "100000";
    f.rate = "7.5";
    f.periods = 360;
    f.afterPayment = 12;
    add(out, solveLoan(f, LoanItem::Payment, 3).tape.lines());  // Monthly
    LoanFields g;
    g.principal = "10000";
    g.rate = "6";
    g.periods = 60;
    g.afterPayment = 24;
    g.down = "2500";
    add(out, solveLoan(g, LoanItem::Payment, 5).tape.lines());  // Semi-Annual
    LoanFields h;
    h.rate = "5.25";
    h.payment = "1250";
    h.periods = 52;
    h.afterPayment = 30;
    add(out, solveLoan(h, LoanItem::Principal, 6).tape.lines());  // Weekly
  }
  {
    CurrencyTable t;
    t.factors.fill(1);
    t.factors[kBritishPound] = 1.6234;
    CurrencyFields f{"100", "", ""};
    add(out, solveCurrency(f, CurrencyDirection::FromForeign, t, kBritishPound).tape.lines());
    CurrencyFields g{"", "", "2500"};
    add(out, solveCurrency(g, CurrencyDirection::FromDollars, t, 9).tape.lines());
  }
  {
    DividendFields f{"1", "28", ""};
    add(out, solveDividend(f, DividendChoice::Yield).tape.lines());
    DividendFields g{"2.5", "", "4.25"};
    add(out, solveDividend(g, DividendChoice::Price).tape.lines());
  }
  {
    PricingFields f{"80", "100", ""};
    add(out, solvePricing(f, PricingChoice::Margin).tape.lines());
    PricingFields g{"1250.50", "", "35"};
    add(out, solvePricing(g, PricingChoice::Sell).tape.lines());
  }
  {
    FinancialFields ci{"1000", "", "12", "0"};
    add(out, solveFinancial(ci, FinItem::FutureValue, FinType::CompoundInterest, 3).tape.lines());
    FinancialFields rate{"2000", "2500", "", "0"};
    add(out, solveFinancial(rate, FinItem::Rate, FinType::CompoundInterest, 5).tape.lines());
    FinancialFields oa{"", "", "12", "100"};
    add(out, solveFinancial(oa, FinItem::PresentValue, FinType::OrdinaryAnnuity, 3).tape.lines());
    FinancialFields ad{"", "", "8", "250"};
    add(out, solveFinancial(ad, FinItem::FutureValue, FinType::AnnuityDue, 2).tape.lines());
  }
  {
    for (const Period& p : kStandardPeriods) {
      InterestFields f{"12", ""};
      add(out, solveInterest(f, InterestChoice::Actual, p.perYear, p.name).lines);
    }
    InterestFields g{"", "7"};
    add(out, solveInterest(g, InterestChoice::Nominal, 365, "Day (365)").lines);
  }
  {
    for (const Period& p : kInvestmentPeriods) {
      InvestFields f{"1000", "", "", 10, "8", "100", "28", "3"};
      add(out, solveInvestment(f, InvestChoice::Target, p.perYear, p.name).tape.lines());
    }
    InvestFields g{"", "250000", "", 25, "7.5", "200", "15", "2.5"};
    add(out, solveInvestment(g, InvestChoice::Start, 12, "Monthly").tape.lines());
  }
  return out;
}

// The label lines that were wider than the old tape as well.
bool longerThanTheOldTape(const QString& line) {
  return line.startsWith(QLatin1String("Annual Interest Rate (APR) (%) :")) ||
         line.startsWith(QLatin1String("% Annual return on Investment (expected):"));
}

// How many lines a tape line takes on screen, as the editor lays it out.
int screenLines(const TapeWidget& tape, int line) {
  const QTextBlock block = tape.document()->findBlockByNumber(line);
  tape.document()->documentLayout()->blockBoundingRect(block);  // lays it out
  return block.layout()->lineCount();
}

// Puts the line alone on the tape and lets the tape lay it out.
void showAlone(TapeWidget& tape, const std::string& line) {
  tape.clearTape();
  tape.appendLine(line);
  QApplication::processEvents();
}

// The line stands on one line of the tape, on screen and printed.
void expectOnOneLine(const TapeWidget& tape, const QString& text) {
  EXPECT_EQ(tape.printLines(), QStringList{text});
  EXPECT_EQ(screenLines(tape, 0), 1);
}

TEST(TapeFit, EverydayLinesStandOnOneLineOfTheTape) {
  Lines lines = engineLines();
  ASSERT_GT(lines.size(), 40u);
  const std::size_t engineCount = lines.size();
  add(lines, financeLines());
  ASSERT_GT(lines.size(), engineCount + 100);

  // The tape as the main window has it: an application font of the same
  // family and the tape's own size and place.
  QWidget window;
  window.setFont(applicationFont());
  window.resize(396, 426);
  TapeWidget tape(&window);
  tape.setGeometry(183, 4, 209, 395);
  EXPECT_EQ(tape.font().family(), QString::fromLatin1(kSansFamily));
  EXPECT_EQ(QFontInfo(tape.font()).family(), QString::fromLatin1(kSansFamily))
      << "fonts-liberation is not installed";
  window.show();

  std::set<std::string> seen;
  for (const std::string& line : lines) {
    if (!seen.insert(line).second) continue;
    SCOPED_TRACE(line);
    showAlone(tape, line);
    const QString text = QString::fromStdString(line);
    if (longerThanTheOldTape(text)) {
      // Broken at blanks only: the value stands whole on the last line.
      const QStringList printed = tape.printLines();
      EXPECT_EQ(printed.join(QLatin1Char(' ')), text);
      const QString value = text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1);
      EXPECT_TRUE(printed.last() == value || printed.last().endsWith(QLatin1Char(' ') + value))
          << printed.last().toStdString();
      continue;
    }
    expectOnOneLine(tape, text);
    // A selection is split for printing the same way.
    if (text.isEmpty()) continue;
    tape.selectAll();
    EXPECT_EQ(tape.selectionLines(), QStringList{text});
  }
}

// The lines the faults showed, by name: they were two lines each.
TEST(TapeFit, LinesThatWrappedBefore) {
  QWidget window;
  TapeWidget tape(&window);
  tape.setGeometry(183, 4, 209, 395);
  window.show();
  for (const char* line :
       {"--- Currency Conversion ---", "Payment Period: Monthly", "Principal Balance: 6928.64",
        "= 4.02387260077094E2567", "= -1.23456789012346E-100", "Compounding Period: Semi-Annual",
        "Annual Interest Rate (APR) (%) : 7.5"}) {
    SCOPED_TRACE(line);
    showAlone(tape, line);
    expectOnOneLine(tape, QString::fromUtf8(line));
  }
}

}  // namespace
}  // namespace tvx
