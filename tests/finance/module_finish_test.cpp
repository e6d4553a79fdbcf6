// How the seven module windows look to a user and to assistive technology:
// every control announced by its label (a list by the item it shows, labelled
// by its label), nothing hidden exposed, long results shown from their first
// character, labels and fields lined up, no empty band above the buttons, a
// help glyph of its own.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSize>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>

#include "controls/numericfield.h"
#include "finance/currencyform.h"
#include "finance/dividendform.h"
#include "finance/financialform.h"
#include "finance/interestform.h"
#include "finance/investform.h"
#include "finance/loanform.h"
#include "finance/pricingform.h"
#include "services/services.h"
#include "tests/support/exposed.h"
#include "tests/support/tabround.h"

// Sizes read as "w x h" in failure messages.
static void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }

using namespace tvx;

using tvx::test::exposed;
using tvx::test::labelsOf;
using tvx::test::reversedRound;
using tvx::test::roundNames;
using tvx::test::tabRound;

namespace {

struct Named {
  const char* object;
  const char* name;
};

struct ModuleWindow {
  const char* caption;
  std::function<std::unique_ptr<QWidget>()> make;
  // Every named field, list and spin field: the name it is announced by or,
  // for a list, the caption of the label it is labelled by.
  std::vector<Named> controls;
};

const std::vector<ModuleWindow>& moduleWindows() {
  static const std::vector<ModuleWindow> windows = {
      {"Loan",
       [] { return std::make_unique<TLoanForm>(); },
       {{"LoanPrinEnter", "Principal ($):"},
        {"LoanAPREnter", "Annual Interest Rate (APR) (%) :"},
        {"LoanPayEnter", "Payment ($):"},
        {"DownPayEnter", "Down Payment ($):"},
        {"LoanDropDownBox", "Payment Period:"},
        {"NoPerSpin", "Number of Periods:"},
        {"AfterPayNoSpin", "After Payment Number:"},
        {"LoanBalanceShow", "Principal Balance:"},
        {"AccruedInterestShow", "Accrued Interest:"},
        {"IntInPmtShow", "Interest in Pmt:"},
        {"PrinInPayShow", "Principal in Pmt:"}}},
      {"Financial Calculations",
       [] { return std::make_unique<TFinancialForm>(); },
       {{"APVEnter", "Present Value ($):"},
        {"AFVEnter", "Future Value ($):"},
        {"AIREnter", "Interest Rate (%):"},
        {"APayEnter", "Payment ($):"},
        {"FinDropDownBox", "Compounding Period:"}}},
      {"Investments",
       [] { return std::make_unique<TInvestForm>(); },
       {{"StartEnter", "Starting amount ($):"},
        {"TargetEnter", "Target amount ($):"},
        {"FutureShow", "Future value:"},
        {"NumberYearsSpin", "Number of Years:"},
        {"ReturnEnter", "% Annual return on Investment (expected):"},
        {"AmountEnter", "Amount ($):"},
        {"PeriodDropDownBox", "How Often?:"},
        {"TaxEnter", "Tax rate (%):"},
        {"InflationEnter", "Inflation rate (%):"}}},
      {"Interest",
       [] { return std::make_unique<TInterestForm>(); },
       {{"NominalRateEnter", "Nominal Rate (%):"},
        {"ActualRateEnter", "Actual Rate (%):"},
        {"PeriodDropDown", "Compounding Period:"}}},
      {"Currency Conversion",
       [] { return std::make_unique<TCurrencyForm>(); },
       {{"CurFromDropDown", "Currency"},
        {"CurFromEnter", "Convert From"},
        {"CurFactor", "Conversion Factor:"},
        {"CurToEnter", "Convert From United States $"}}},
      {"Pricing and Profit",
       [] { return std::make_unique<TPricingForm>(); },
       {{"CostEnter", "Cost ($):"},
        {"SellEnter", "Selling Price ($):"},
        {"ProfitEnter", "Profit Margin (%):"}}},
      {"Dividend Calculator",
       [] { return std::make_unique<TDividendForm>(); },
       {{"DivEnter", "Dividend ($):"},
        {"PriceEnter", "Price per Share ($):"},
        {"YieldEnter", "Yield (%):"}}},
  };
  return windows;
}

// Top of a widget in window coordinates, and its vertical centre.
QRect inWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

class ModuleFinish : public ::testing::Test {
 protected:
  void SetUp() override {
    svc.currency_.factors.fill(1.0);
    setServices(&svc);
  }
  void TearDown() override { setServices(nullptr); }

  static void open(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  }

  StandaloneServices svc;
};

TEST_F(ModuleFinish, ControlsAreAnnouncedByTheirLabelsAndListsByTheItemTheyShow) {
  for (const ModuleWindow& mw : moduleWindows()) {
    SCOPED_TRACE(mw.caption);
    std::unique_ptr<QWidget> form = mw.make();
    open(*form);
    const std::vector<QAccessibleInterface*> all = exposed(form.get());
    for (const Named& n : mw.controls) {
      SCOPED_TRACE(n.object);
      QWidget* control = form->findChild<QWidget*>(n.object);
      ASSERT_NE(control, nullptr);
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
      ASSERT_NE(iface, nullptr);
      EXPECT_NE(std::find(all.begin(), all.end(), iface), all.end()) << "not reachable";
      auto* list = qobject_cast<QComboBox*>(control);
      if (list || qobject_cast<QSpinBox*>(control)) {
        // Its label is its buddy: the screen reader's "labelled by".
        const QStringList labels = labelsOf(control);
        EXPECT_TRUE(labels.contains(n.name)) << labels.join(" | ").toStdString();
      }
      if (list) {
        EXPECT_EQ(iface->role(), QAccessible::ComboBox);
        EXPECT_TRUE(list->accessibleName().isEmpty());
        // It reads as the item it shows, whichever is chosen.
        for (int i : {list->currentIndex(), list->count() - 1, 0}) {
          list->setCurrentIndex(i);
          EXPECT_EQ(iface->text(QAccessible::Name), list->itemText(i));
          EXPECT_EQ(iface->text(QAccessible::Value), list->itemText(i));
        }
        continue;
      }
      EXPECT_EQ(iface->text(QAccessible::Name), n.name);
      EXPECT_EQ(iface->role(), qobject_cast<QSpinBox*>(control) ? QAccessible::SpinBox
                                                                : QAccessible::EditableText);
    }
  }
}

// Tab runs from the control that has the focus on opening through every
// control and the Solve, Close and Help buttons, and from Help back to the
// start; Shift+Tab runs the same round backwards.
TEST_F(ModuleFinish, TabGoesRoundBothWays) {
  for (const ModuleWindow& mw : moduleWindows()) {
    SCOPED_TRACE(mw.caption);
    std::unique_ptr<QWidget> form = mw.make();
    open(*form);
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(form->isAncestorOf(start));
    const std::vector<QWidget*> forward = tabRound();
    ASSERT_GE(forward.size(), 2u) << roundNames(forward);
    EXPECT_EQ(forward.back(), start) << roundNames(forward);
    for (const Named& n : mw.controls) {
      QWidget* control = form->findChild<QWidget*>(n.object);
      if (control->focusPolicy() == Qt::NoFocus) continue;
      EXPECT_NE(std::find(forward.begin(), forward.end(), control), forward.end())
          << n.object << " not reached: " << roundNames(forward);
    }
    // Help last: the three buttons are the last three of the window's row.
    const QList<QPushButton*> buttons = form->findChildren<QPushButton*>();
    ASSERT_GE(buttons.size(), 3);
    ASSERT_GE(forward.size(), 4u) << roundNames(forward);
    EXPECT_TRUE(std::equal(buttons.end() - 3, buttons.end(), forward.end() - 4))
        << roundNames(forward);
    const std::vector<QWidget*> backward = tabRound(true);
    EXPECT_EQ(backward, reversedRound(forward)) << roundNames(backward);
  }
}

TEST_F(ModuleFinish, NoHiddenControlIsExposed) {
  for (const ModuleWindow& mw : moduleWindows()) {
    SCOPED_TRACE(mw.caption);
    std::unique_ptr<QWidget> form = mw.make();
    open(*form);
    const QRect window(QPoint(0, 0), form->size());
    for (QAccessibleInterface* iface : exposed(form.get())) {
      auto* w = qobject_cast<QWidget*>(iface->object());
      if (!w || w->isWindow()) continue;  // a list's items live in their popup
      if (!form->isAncestorOf(w)) continue;
      EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
      EXPECT_TRUE(window.contains(inWindow(w))) << w->objectName().toStdString();
    }
  }
}

TEST_F(ModuleFinish, CurrencyGroupHiddenDuringItsMessageIsNotExposed) {
  TCurrencyForm form;
  open(form);
  QWidget* group = form.findChild<QWidget*>("CurrencyGroup");
  ASSERT_NE(group, nullptr);
  group->hide();
  for (QAccessibleInterface* iface : exposed(&form)) EXPECT_NE(iface->object(), group);
  group->show();
  bool found = false;
  for (QAccessibleInterface* iface : exposed(&form)) found = found || iface->object() == group;
  EXPECT_TRUE(found);
}

// A text longer than its field shows from its first character, wherever the
// program writes it.
void expectShowsBeginning(NumericField* f) {
  SCOPED_TRACE(f->objectName().toStdString() + " = " + f->fieldText());
  EXPECT_EQ(f->cursorPosition(), 0);
  f->grab();  // lays the text out as painting does
  const QRect caret = f->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // The start of the text sits at the field's left edge, inside the field.
  // (Showing the end instead would put it a text's overflow left of the field.)
  EXPECT_GE(caret.center().x(), 0);
  EXPECT_LE(caret.center().x(), f->contentsRect().left() + 8);
}

TEST_F(ModuleFinish, LongResultsShowTheirFirstCharacter) {
  TInvestForm form;
  open(form);
  auto* target = form.findChild<NumericField*>("TargetEnter");
  target->setFixedWidth(70);  // as narrow as a field of the loan window's balance
  form.findChild<NumericField*>("StartEnter")->setFieldText("987654321987");
  form.findChild<NumericField*>("ReturnEnter")->setFieldText("8");
  form.findChild<QSpinBox*>("NumberYearsSpin")->setValue(100);
  // Compute the target from the start.
  for (auto* b : form.findChildren<QRadioButton*>())
    if (b->text() == "Target amount ($):") b->click();
  form.findChild<QPushButton*>("SolveButton")->click();
  ASSERT_FALSE(target->fieldText().empty());
  ASSERT_GT(target->fontMetrics().horizontalAdvance(target->text()), target->contentsRect().width())
      << "the result should be wider than its field";
  expectShowsBeginning(target);

  // The same for any text the program writes into a narrow field.
  auto* future = form.findChild<NumericField*>("FutureShow");
  for (const char* text :
       {"0.000112837916709551", "5.64189583547756E-5", "-123456789012345678.25"}) {
    future->setFixedWidth(60);
    future->setFieldText(text);
    expectShowsBeginning(future);
  }
}

TEST_F(ModuleFinish, CurrencyAmountsLineUpWithTheirDirectionCaptions) {
  TCurrencyForm form;
  open(form);
  auto* list = form.findChild<QComboBox*>("CurFromDropDown");
  auto* from = form.findChild<NumericField*>("CurFromEnter");
  auto* to = form.findChild<NumericField*>("CurToEnter");
  auto* factor = form.findChild<NumericField*>("CurFactor");
  QRadioButton* fromItem = nullptr;
  QRadioButton* toItem = nullptr;
  for (auto* b : form.findChildren<QRadioButton*>()) {
    if (b->text() == "Convert From") fromItem = b;
    if (b->text() == "Convert From United States $") toItem = b;
  }
  ASSERT_TRUE(list && from && to && factor && fromItem && toItem);
  auto centreY = [](QWidget* w) { return inWindow(w).center().y(); };
  // Each amount on the row of its caption; the list beside "Convert From".
  EXPECT_LE(std::abs(centreY(from) - centreY(fromItem)), 2);
  EXPECT_LE(std::abs(centreY(to) - centreY(toItem)), 2);
  EXPECT_LE(std::abs(centreY(list) - centreY(fromItem)), 2);
  // The two amounts in one column.
  EXPECT_EQ(inWindow(from).left(), inWindow(to).left());
  EXPECT_EQ(inWindow(from).right(), inWindow(to).right());
  // The list's caption is linked to it.
  QLabel* caption = nullptr;
  for (auto* l : form.findChildren<QLabel*>())
    if (l->buddy() == list) caption = l;
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text().remove('&'), "Currency");
  EXPECT_TRUE(caption->isVisibleTo(&form));
}

TEST_F(ModuleFinish, NoEmptyBandAboveTheButtons) {
  for (const ModuleWindow& mw : moduleWindows()) {
    SCOPED_TRACE(mw.caption);
    std::unique_ptr<QWidget> form = mw.make();
    open(*form);
    int buttonsTop = -1;
    for (auto* b : form->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
      if (b->text() == "&Solve") buttonsTop = inWindow(b).top();
    ASSERT_GE(buttonsTop, 0);
    int contentBottom = 0;
    for (auto* w : form->findChildren<QWidget*>()) {
      if (w->isWindow() || !w->isVisibleTo(form.get()) || qobject_cast<QPushButton*>(w)) continue;
      if (w->parentWidget() != form.get()) continue;
      contentBottom = std::max(contentBottom, inWindow(w).bottom());
    }
    int contentTop = form->height();
    for (auto* w : form->findChildren<QWidget*>()) {
      if (w->isWindow() || !w->isVisibleTo(form.get()) || w->parentWidget() != form.get()) continue;
      contentTop = std::min(contentTop, inWindow(w).top());
    }
    // Spare room is spread over the window, not left as one band: the gap
    // above the buttons is no wider than the one above the first row.
    EXPECT_LE(buttonsTop - contentBottom, contentTop + 10)
        << "empty band of " << buttonsTop - contentBottom;
  }
}

TEST_F(ModuleFinish, FieldsInsideTheGroupsLineUpWithThoseOutside) {
  struct Column {
    const char* caption;
    std::function<std::unique_ptr<QWidget>()> make;
    std::vector<const char*> sameColumn;  // left and right edges as the first
    std::vector<const char*> sameRightEdge;
  };
  const std::vector<Column> columns = {
      {"Investments",
       [] { return std::make_unique<TInvestForm>(); },
       {"TaxEnter", "StartEnter", "TargetEnter", "FutureShow", "NumberYearsSpin", "ReturnEnter",
        "AmountEnter", "PeriodDropDownBox", "InflationEnter"},
       {}},
      {"Loan",
       [] { return std::make_unique<TLoanForm>(); },
       {"LoanPrinEnter", "LoanAPREnter", "LoanPayEnter", "DownPayEnter", "LoanDropDownBox",
        "NoPerSpin"},
       {"LoanBalanceShow", "AccruedInterestShow", "IntInPmtShow", "PrinInPayShow",
        "AfterPayNoSpin"}},
      {"Interest",
       [] { return std::make_unique<TInterestForm>(); },
       {"NominalRateEnter", "ActualRateEnter", "PeriodDropDown"},
       {}},
  };
  for (const Column& c : columns) {
    SCOPED_TRACE(c.caption);
    std::unique_ptr<QWidget> form = c.make();
    open(*form);
    const QRect first = inWindow(form->findChild<QWidget*>(c.sameColumn.front()));
    for (const char* name : c.sameColumn) {
      SCOPED_TRACE(name);
      const QRect r = inWindow(form->findChild<QWidget*>(name));
      EXPECT_EQ(r.left(), first.left());
      EXPECT_EQ(r.right(), first.right());
    }
    for (const char* name : c.sameRightEdge) {
      SCOPED_TRACE(name);
      EXPECT_EQ(inWindow(form->findChild<QWidget*>(name)).right(), first.right());
    }
  }
}

TEST_F(ModuleFinish, HelpButtonsCarryAQuestionMarkGlyph) {
  for (const ModuleWindow& mw : moduleWindows()) {
    SCOPED_TRACE(mw.caption);
    std::unique_ptr<QWidget> form = mw.make();
    QPushButton* help = nullptr;
    for (auto* b : form->findChildren<QPushButton*>())
      if (b->text() == "&Help") help = b;
    ASSERT_NE(help, nullptr);
    const QImage img = help->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(img.isNull());
    int blue = 0, white = 0, red = 0;
    int rightmost = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c.alpha() < 128) continue;
        rightmost = std::max(rightmost, x);
        if (c.blue() > 150 && c.red() < 100) ++blue;
        if (c.red() > 200 && c.green() > 200 && c.blue() > 200) ++white;
        if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++red;
      }
    EXPECT_GT(blue, 40);  // the disc
    EXPECT_GT(white, 6);  // the question mark
    EXPECT_EQ(red, 0);    // no placeholder square
    EXPECT_LE(rightmost, 14) << "the glyph keeps clear of the caption";
  }
}

TEST_F(ModuleFinish, OpensCentredOnItsScreen) {
  for (const ModuleWindow& mw : moduleWindows()) {
    SCOPED_TRACE(mw.caption);
    std::unique_ptr<QWidget> form = mw.make();
    open(*form);
    const QPoint screenCentre = form->screen()->availableGeometry().center();
    const QPoint centre = form->frameGeometry().center();
    EXPECT_LE(std::abs(centre.x() - screenCentre.x()), 2);
    // The loan window grows downwards from its centred place when it becomes active.
    if (std::string(mw.caption) != "Loan") {
      EXPECT_LE(std::abs(centre.y() - screenCentre.y()), 2);
    }
  }
}

// A window of fixed layout is of fixed size for the window manager too: its
// minimum and maximum size are the size it has, from its making on, and the
// loan window's growth on activation moves all three together.
TEST_F(ModuleFinish, FixedAtTheSizeOfItsLayout) {
  const std::map<std::string, QSize> sizes = {{"Loan", {281, 425}},
                                              {"Financial Calculations", {275, 351}},
                                              {"Investments", {304, 412}},
                                              {"Interest", {277, 222}},
                                              {"Currency Conversion", {429, 205}},
                                              {"Pricing and Profit", {303, 184}},
                                              {"Dividend Calculator", {295, 175}}};
  for (const ModuleWindow& mw : moduleWindows()) {
    SCOPED_TRACE(mw.caption);
    std::unique_ptr<QWidget> form = mw.make();
    const QSize made = sizes.at(mw.caption);
    EXPECT_EQ(form->size(), made);
    EXPECT_EQ(form->minimumSize(), made);
    EXPECT_EQ(form->maximumSize(), made);
    open(*form);
    if (auto* loan = dynamic_cast<TLoanForm*>(form.get())) {
      EXPECT_TRUE(
          QTest::qWaitFor([&] { return loan->outsideHeight() == TLoanForm::kActiveHeight; }));
      EXPECT_EQ(loan->outsideHeight(), TLoanForm::kActiveHeight);
      EXPECT_EQ(form->width(), made.width());
    } else {
      EXPECT_EQ(form->size(), made);
    }
    EXPECT_EQ(form->minimumSize(), form->size());
    EXPECT_EQ(form->maximumSize(), form->size());
  }
}

// Where a caption's text ends as drawn, in window coordinates: a label's
// text laid out in its contents (less margin and indent) by its alignment,
// a radio button's to the left of its contents beside the indicator.
int drawnTextEnd(const QWidget* caption) {
  const QStyle* style = caption->style();
  const QFontMetrics fm = caption->fontMetrics();
  QRect text;
  if (auto* l = qobject_cast<const QLabel*>(caption)) {
    QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0) indent = fm.horizontalAdvance(u'x') / 2 - l->margin();
    if (indent > 0) {
      if (align & Qt::AlignLeft) r.setLeft(r.left() + indent);
      if (align & Qt::AlignRight) r.setRight(r.right() - indent);
    }
    int flags = int(align) | Qt::TextShowMnemonic;
    if (l->wordWrap()) flags |= Qt::TextWordWrap;
    text = style->itemTextRect(fm, r, flags, l->isEnabled(), l->text());
  } else if (auto* b = qobject_cast<const QAbstractButton*>(caption)) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const QRect contents = style->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
    text =
        style->itemTextRect(fm, contents, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                            b->isEnabled(), b->text());
  }
  return caption->mapTo(caption->window(), QPoint(text.right() + 1, 0)).x();
}

// Every caption left of its field (a label, or a radio button's text) ends
// inside its own control and at least 4 pixels before the field begins: no
// colon touching a field, no text cut by the control that draws it.
TEST_F(ModuleFinish, CaptionsLeaveRoomBeforeTheirFields) {
  constexpr int kGap = 4;
  for (const ModuleWindow& mw : moduleWindows()) {
    SCOPED_TRACE(mw.caption);
    std::unique_ptr<QWidget> form = mw.make();
    open(*form);
    std::vector<QWidget*> captions, fields;
    for (QWidget* w : form->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(form.get())) continue;
      if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) captions.push_back(w);
      if (qobject_cast<QRadioButton*>(w)) captions.push_back(w);
      if (qobject_cast<NumericField*>(w) || qobject_cast<QComboBox*>(w) ||
          qobject_cast<QSpinBox*>(w))
        fields.push_back(w);
    }
    std::set<std::string> measured;
    for (QWidget* c : captions) {
      // The field on the caption's row nearest to its right, if any.
      const QRect cr = inWindow(c);
      QWidget* beside = nullptr;
      for (QWidget* f : fields) {
        const QRect fr = inWindow(f);
        if (fr.left() <= cr.left() || cr.center().y() < fr.top() || cr.center().y() > fr.bottom())
          continue;
        if (!beside || fr.left() < inWindow(beside).left()) beside = f;
      }
      if (!beside) continue;
      const QString text = qobject_cast<QLabel*>(c) ? static_cast<QLabel*>(c)->text()
                                                    : static_cast<QAbstractButton*>(c)->text();
      SCOPED_TRACE(text.toStdString() + " before " + beside->objectName().toStdString());
      measured.insert(beside->objectName().toStdString());
      const int end = drawnTextEnd(c);
      EXPECT_LE(end, cr.right() + 1) << "the text runs past its own control";
      EXPECT_GE(inWindow(beside).left() - end, kGap);
    }
    EXPECT_FALSE(measured.empty()) << "no caption found left of a field";
    if (std::string(mw.caption) == "Interest") {
      EXPECT_TRUE(measured.count("NominalRateEnter"));
    }
  }
}

}  // namespace
