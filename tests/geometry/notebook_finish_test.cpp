// How the three geometry notebooks open and read: centred on their screen,
// long results shown from their first character, and to assistive technology
// only what is on view (no hidden tab bar, no page not shown, no field of a
// type not chosen), each field named by its caption.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSize>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

#include "controls/numericfield.h"
#include "geometry/areaform.h"
#include "geometry/surfaceareaform.h"
#include "geometry/volumeform.h"
#include "services/services.h"
#include "tests/support/exposed.h"
#include "tests/support/tabround.h"

// Sizes read as "w x h" in failure messages.
static void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }

namespace tvx {
using tvx::test::exposed;
using tvx::test::reversedRound;
using tvx::test::roundNames;
using tvx::test::tabRound;

namespace {

struct Window {
  const char* caption;
  std::function<std::unique_ptr<NotebookForm>(QWidget*)> make;
};

const std::vector<Window>& windows() {
  static const std::vector<Window> w = {
      {"Area Calculation", [](QWidget* p) { return std::make_unique<TAreaForm>(p); }},
      {"Volume Calculation", [](QWidget* p) { return std::make_unique<TVolumeForm>(p); }},
      {"Surface Area", [](QWidget* p) { return std::make_unique<TSurfaceAreaForm>(p); }},
  };
  return w;
}

class NotebookFinish : public ::testing::Test {
 protected:
  void SetUp() override { setServices(&svc_); }
  void TearDown() override { setServices(nullptr); }

  static void open(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  }

  StandaloneServices svc_;
};

TEST_F(NotebookFinish, OpensCentredOnTheScreenNotOverTheMainWindow) {
  QWidget main;
  main.resize(420, 300);
  main.move(0, 0);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.caption);
    std::unique_ptr<NotebookForm> form = w.make(&main);
    open(*form);
    const QPoint screenCentre = main.screen()->availableGeometry().center();
    const QPoint centre = form->frameGeometry().center();
    EXPECT_LE(std::abs(centre.x() - screenCentre.x()), 2);
    EXPECT_LE(std::abs(centre.y() - screenCentre.y()), 2);
    // Another page, then minimized and back: it stays where it is.
    const QPoint at = form->pos();
    form->notebook()->setCurrentIndex(1);
    form->hide();
    form->show();
    EXPECT_EQ(form->pos(), at);
  }
}

// The caret before the first character lies at the field's left edge: the
// text is shown from its beginning.
void expectShowsBeginning(NumericField* f) {
  SCOPED_TRACE(f->objectName().toStdString() + " = " + f->fieldText());
  EXPECT_EQ(f->cursorPosition(), 0);
  f->grab();  // lays the text out as painting does
  const QRect caret = f->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // (Showing the end instead would put it a text's overflow left of the field.)
  EXPECT_GE(caret.center().x(), 0);
  EXPECT_LE(caret.center().x(), f->contentsRect().left() + 8);
}

TEST_F(NotebookFinish, LongResultsShowTheirFirstCharacter) {
  TAreaForm form;
  open(form);
  NumericField* area = form.field(0, "A");
  area->setFieldText("1E-8");
  form.solve(0);
  struct Row {
    const char* key;
    const char* text;
  };
  for (const Row& r : {Row{"r", "5.64189583547756E-5"}, Row{"d", "0.000112837916709551"}}) {
    NumericField* f = form.field(0, r.key);
    ASSERT_EQ(f->fieldText(), r.text);
    expectShowsBeginning(f);
  }
  NumericField* d = form.field(0, "d");
  EXPECT_GT(d->fontMetrics().horizontalAdvance(d->text()), d->contentsRect().width())
      << "the result should be wider than its field";
}

TEST_F(NotebookFinish, OnlyWhatIsOnViewIsExposed) {
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.caption);
    std::unique_ptr<NotebookForm> form = w.make(nullptr);
    open(*form);
    for (int page : {0, 1, form->notebook()->count() - 1}) {
      SCOPED_TRACE(page);
      form->notebook()->setCurrentIndex(page);
      const QRect window(QPoint(0, 0), form->size());
      bool pageSeen = false;
      for (QAccessibleInterface* iface : exposed(form.get())) {
        auto* c = qobject_cast<QWidget*>(iface->object());
        ASSERT_NE(c, nullptr);
        if (c->isWindow()) continue;
        // The instruction memo's scroll bars are switched off; Qt still lists
        // their empty containers under the memo's own interface.
        if (c->objectName().startsWith("qt_scrollarea_")) continue;
        EXPECT_FALSE(c->isHidden()) << c->objectName().toStdString();
        EXPECT_EQ(qobject_cast<QTabBar*>(c), nullptr) << "the notebook's own tab bar";
        const QRect r(c->mapTo(form.get(), QPoint(0, 0)), c->size());
        EXPECT_TRUE(window.contains(r)) << c->objectName().toStdString();
        for (int other = 0; other < form->notebook()->count(); ++other) {
          if (other != page) {
            EXPECT_NE(c, form->notebook()->widget(other));
          }
        }
        if (c == form->notebook()->widget(page)) {
          pageSeen = true;
          EXPECT_EQ(iface->text(QAccessible::Name), form->notebook()->tabText(page));
        }
      }
      EXPECT_TRUE(pageSeen);
    }
  }
}

TEST_F(NotebookFinish, FieldsOfTheTypeNotChosenAreNotExposed) {
  TAreaForm form;
  open(form);
  const int triangle = form.notebook()->count() - 1;
  form.notebook()->setCurrentIndex(triangle);
  for (int type : {2, 1}) {
    SCOPED_TRACE(type);
    form.chooseType(triangle, type);
    NumericField* height = form.field(triangle, "h");  // base and height only
    NumericField* sideA = form.field(triangle, "a");   // all sides only
    NumericField* shown = type == 1 ? height : sideA;
    NumericField* hidden = type == 1 ? sideA : height;
    bool shownSeen = false;
    for (QAccessibleInterface* iface : exposed(&form)) {
      EXPECT_NE(iface->object(), hidden);
      if (iface->object() == shown) {
        shownSeen = true;
        EXPECT_EQ(iface->text(QAccessible::Name), type == 1 ? "Height (h) =" : "Side (a) =");
      }
    }
    EXPECT_TRUE(shownSeen);
  }
}

TEST_F(NotebookFinish, PolygonSidesSpinIsNamedByItsCaption) {
  TAreaForm form;
  open(form);
  for (int p = 0; p < form.notebook()->count(); ++p) {
    if (!form.spinField(p)) continue;
    form.notebook()->setCurrentIndex(p);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(form.spinField(p));
    EXPECT_EQ(iface->text(QAccessible::Name), "Number of sides:");
    EXPECT_EQ(iface->role(), QAccessible::SpinBox);
    bool seen = false;
    for (QAccessibleInterface* i : exposed(&form)) seen = seen || i == iface;
    EXPECT_TRUE(seen);
  }
}

// Tab runs through a page's fields and buttons and from the last tab stop
// (Help, or the enabled instruction text after it) back to the first field;
// Shift+Tab runs the same round backwards, from the first field to the last
// tab stop.
TEST_F(NotebookFinish, TabGoesRoundEachPageBothWays) {
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.caption);
    std::unique_ptr<NotebookForm> form = w.make(nullptr);
    open(*form);
    for (int p = 0; p < form->notebook()->count(); ++p) {
      SCOPED_TRACE(form->notebook()->tabText(p).toStdString());
      form->notebook()->setCurrentIndex(p);
      QWidget* page = form->page(p);
      std::vector<QWidget*> fields;
      for (NumericField* f : page->findChildren<NumericField*>())
        if (f->isVisibleTo(page)) fields.push_back(f);
      ASSERT_FALSE(fields.empty());
      // The round starts at the top field.
      std::stable_sort(fields.begin(), fields.end(),
                       [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
      const QList<QPushButton*> buttons = page->findChildren<QPushButton*>();
      ASSERT_EQ(buttons.size(), 4);  // Clear, Solve, Close, Help
      auto* memo = page->findChild<QPlainTextEdit*>();
      QWidget* last = memo && memo->isEnabled() ? static_cast<QWidget*>(memo) : buttons.back();

      fields.front()->setFocus(Qt::TabFocusReason);
      ASSERT_EQ(QApplication::focusWidget(), fields.front());
      const std::vector<QWidget*> forward = tabRound();
      ASSERT_GE(forward.size(), 2u) << roundNames(forward);
      EXPECT_EQ(forward.back(), fields.front()) << roundNames(forward);
      EXPECT_EQ(forward[forward.size() - 2], last) << roundNames(forward);
      for (QWidget* c : forward) {
        ASSERT_NE(c, nullptr) << roundNames(forward);
        EXPECT_TRUE(page->isAncestorOf(c) && c->isVisible()) << c->objectName().toStdString();
      }
      for (QWidget* c : fields)
        EXPECT_NE(std::find(forward.begin(), forward.end(), c), forward.end())
            << c->objectName().toStdString() << " not reached: " << roundNames(forward);
      // The buttons one after the other, in their row's order.
      auto clear = std::find(forward.begin(), forward.end(), buttons.front());
      ASSERT_GE(forward.end() - clear, buttons.size()) << roundNames(forward);
      EXPECT_TRUE(std::equal(buttons.begin(), buttons.end(), clear)) << roundNames(forward);

      // Backwards: the same controls in the opposite order.
      const std::vector<QWidget*> backward = tabRound(true);
      ASSERT_FALSE(backward.empty());
      EXPECT_EQ(backward.front(), last) << roundNames(backward);
      EXPECT_EQ(backward, reversedRound(forward)) << roundNames(backward);
    }
  }
}

// Qt Svg takes a font-family value as one family name, never as a list of
// fallbacks: each picture names one installed family, and its letters stay
// inside the picture.
TEST_F(NotebookFinish, PictureLettersUseOneInstalledFamilyAndStayInside) {
  const QStringList families = QFontDatabase::families();
  const QRegularExpression textElement(R"(<text\b([^>]*)>([^<]*)</text>)");
  const QRegularExpression attr(R"re(([a-z-]+)="([^"]*)")re");
  int pictures = 0;
  QDirIterator it(QStringLiteral(TIVADEX_SOURCE_DIR "/data/pictures"), {"*.svg"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    SCOPED_TRACE(path.toStdString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    ++pictures;
    for (auto m = textElement.globalMatch(svg); m.hasNext();) {
      const auto text = m.next();
      QHash<QString, QString> a;
      for (auto am = attr.globalMatch(text.captured(1)); am.hasNext();) {
        const auto one = am.next();
        a.insert(one.captured(1), one.captured(2));
      }
      const QString family = a.value("font-family");
      EXPECT_FALSE(family.contains(',')) << family.toStdString();
      EXPECT_TRUE(families.contains(family)) << family.toStdString() << " is not installed";
      QFont font(family);
      font.setPixelSize(a.value("font-size", "16").toInt());
      font.setItalic(a.value("font-style") == "italic");
      font.setBold(a.value("font-weight") == "bold");
      const QFontMetricsF fm(font);
      const qreal y = a.value("y").toDouble();
      const QRectF ink = fm.tightBoundingRect(text.captured(2));
      EXPECT_LE(y + ink.bottom(), 148.0)
          << "\"" << text.captured(2).toStdString() << "\" at the bottom edge";
      EXPECT_GE(y + ink.top(), 2.0)
          << "\"" << text.captured(2).toStdString() << "\" at the top edge";
    }
  }
  EXPECT_EQ(pictures, 32);
}

// Every figure on every page is its SVG drawn on white, as the SVG library
// draws it (the window reads it through the image plugin).
TEST_F(NotebookFinish, EveryPageShowsItsFigureDrawn) {
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.caption);
    auto form = w.make(nullptr);
    form->buildAllPages();
    int figures = 0;
    for (const SolverPage& page : form->definition().pages) {
      for (const SolverPicture& pic : page.pictures) {
        SCOPED_TRACE(pic.resource);
        const auto* label = form->findChild<QLabel*>(QString::fromStdString(pic.name));
        ASSERT_NE(label, nullptr);
        const QPixmap shown = label->pixmap();
        ASSERT_FALSE(shown.isNull());
        QImage expected(shown.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
          QPainter p(&expected);
          QSvgRenderer svg(QString::fromStdString(pic.resource));
          ASSERT_TRUE(svg.isValid());
          svg.render(&p, QRectF(QPointF(0, 0), QSizeF(shown.size())));
        }
        const QImage got = shown.toImage().convertToFormat(QImage::Format_RGB32);
        int inked = 0, worst = 0;
        for (int y = 0; y < got.height(); ++y)
          for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y), b = expected.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
            if (qGray(a) < 128) ++inked;
          }
        EXPECT_LE(worst, 2);
        EXPECT_GT(inked, 100) << "hardly anything drawn";
        ++figures;
      }
    }
    EXPECT_GE(figures, int(form->definition().pages.size()));
  }
}

// The notebooks are of fixed layout and so of fixed size for the window
// manager: minimum and maximum size are the size they open with.
TEST_F(NotebookFinish, FixedAtTheSizeOfItsLayout) {
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.caption);
    std::unique_ptr<NotebookForm> form = w.make(nullptr);
    open(*form);
    EXPECT_FALSE(form->size().isEmpty());
    EXPECT_EQ(form->minimumSize(), form->size());
    EXPECT_EQ(form->maximumSize(), form->size());
  }
}

// The page buttons above the notebook, by the page each one shows.
std::vector<QAbstractButton*> pageButtons(const NotebookForm& form) {
  std::vector<QAbstractButton*> out;
  const QList<QToolButton*> all = form.findChildren<QToolButton*>();
  for (int i = 0; i < form.notebook()->count(); ++i) {
    QAbstractButton* found = nullptr;
    for (QToolButton* b : all) {
      if (b->isCheckable() && b->text() == form.notebook()->tabText(i)) found = b;
    }
    out.push_back(found);
  }
  return out;
}

// A screen reader activates a page button through its accessible action,
// the toggle action of a checkable button. It shows the button's page, as a
// click does, on every page of every window, in either order.
TEST_F(NotebookFinish, PageButtonsActionsShowTheirPage) {
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.caption);
    std::unique_ptr<NotebookForm> form = w.make(nullptr);
    open(*form);
    const std::vector<QAbstractButton*> buttons = pageButtons(*form);
    const int count = form->notebook()->count();
    ASSERT_GE(count, 2);
    for (QAbstractButton* b : buttons) ASSERT_NE(b, nullptr);

    auto run = [&](int page, const QString& action) {
      SCOPED_TRACE(form->notebook()->tabText(page).toStdString() + " by " + action.toStdString());
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(buttons[page]);
      ASSERT_NE(iface, nullptr);
      QAccessibleActionInterface* actions = iface->actionInterface();
      ASSERT_NE(actions, nullptr);
      ASSERT_TRUE(actions->actionNames().contains(action))
          << actions->actionNames().join(", ").toStdString();
      actions->doAction(action);
      EXPECT_EQ(form->notebook()->currentIndex(), page);
      EXPECT_TRUE(buttons[page]->isChecked());
      for (int other = 0; other < count; ++other) {
        if (other != page) {
          EXPECT_FALSE(buttons[other]->isChecked()) << other;
        }
      }
      EXPECT_TRUE(form->notebook()->widget(page)->isVisible());
    };
    // Forwards (page 0 is shown on opening), then backwards.
    const QString toggle = QAccessibleActionInterface::toggleAction();
    for (int page = 1; page < count; ++page) run(page, toggle);
    for (int page = count - 2; page >= 0; --page) run(page, toggle);
    // The action on the button of the page on view leaves it on view.
    run(0, toggle);
  }
}

// The page buttons' look before their frame knew of device pixels: an
// antialiased one-pixel grey frame open at the bottom with rounded top
// corners, filled when checked, and the caption in blue.
QImage referenceTab(const QAbstractButton& tab) {
  constexpr int kPadX = 6, kPadY = 4;
  constexpr qreal kRadius = 3;
  QImage img(tab.size(), QImage::Format_RGB32);
  img.fill(tab.palette().brush(tab.backgroundRole()).color());
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(tab.rect()).adjusted(0.5, 0.5, -0.5, 0);
  QPainterPath path;
  path.moveTo(frame.bottomLeft());
  path.lineTo(frame.left(), frame.top() + kRadius);
  path.quadTo(frame.topLeft(), QPointF(frame.left() + kRadius, frame.top()));
  path.lineTo(frame.right() - kRadius, frame.top());
  path.quadTo(frame.topRight(), QPointF(frame.right(), frame.top() + kRadius));
  path.lineTo(frame.bottomRight());
  if (tab.isChecked()) p.fillPath(path, tab.palette().brush(QPalette::Window));
  p.setPen(QPen(Qt::gray, 1));
  p.drawPath(path);
  QFont f = tab.font();
  f.setBold(tab.isChecked());
  p.setFont(f);
  p.setPen(tab.isEnabled() ? QColor(Qt::blue)
                           : tab.palette().color(QPalette::Disabled, QPalette::Text));
  p.drawText(tab.rect().adjusted(kPadX + 1, kPadY + 1, -kPadX - 1, -kPadY), Qt::AlignCenter,
             tab.text());
  return img;
}

QImage grabbedRgb(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// At 100 % the page buttons look as they always have, checked or not.
TEST_F(NotebookFinish, PageButtonsLookAsTheyAlwaysHaveAt100Percent) {
  if (qApp->devicePixelRatio() != 1.0) GTEST_SKIP() << "checked in the run at 100 %";
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.caption);
    std::unique_ptr<NotebookForm> form = w.make(nullptr);
    open(*form);
    for (QAbstractButton* tab : pageButtons(*form)) {
      ASSERT_NE(tab, nullptr);
      SCOPED_TRACE(tab->text().toStdString());
      EXPECT_EQ(grabbedRgb(*tab), referenceTab(*tab))
          << (tab->isChecked() ? "checked" : "not checked");
    }
  }
}

// Pixels of colour c from (x, y) stepping by (dx, dy).
int colourRun(const QImage& img, int x, int y, int dx, int dy, QRgb c) {
  int n = 0;
  for (; x >= 0 && y >= 0 && x < img.width() && y < img.height() && img.pixel(x, y) == c;
       x += dx, y += dy)
    ++n;
  return n;
}

// At any scale the page buttons' frames are straight runs of whole device
// pixels: round(scale) pixels of grey on the left, top and right, with no
// blended grey beside them, wherever the button sits.
TEST_F(NotebookFinish, PageButtonFramesAtAnyScaleAreWholeDevicePixels) {
  const qreal scale = qApp->devicePixelRatio();
  const QByteArray wanted = qgetenv("QT_SCALE_FACTOR");
  if (!wanted.isEmpty()) {
    ASSERT_DOUBLE_EQ(scale, wanted.toDouble());
  }
  const int line = std::max(1, qRound(scale));
  const QRgb grey = QColor(Qt::gray).rgb();
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.caption);
    std::unique_ptr<NotebookForm> form = w.make(nullptr);
    open(*form);
    const std::vector<QAbstractButton*> tabs = pageButtons(*form);
    QWidget* rows = tabs.front()->parentWidget();
    const QImage img = grabbedRgb(*rows);
    for (QAbstractButton* tab : tabs) {
      SCOPED_TRACE(tab->text().toStdString());
      const QRectF f(QPointF(tab->pos()) * scale, QSizeF(tab->size()) * scale);
      const QRect r(QPoint(qRound(f.left()), qRound(f.top())),
                    QPoint(qRound(f.right()) - 1, qRound(f.bottom()) - 1));
      const int midY = r.center().y(), midX = r.center().x();
      EXPECT_EQ(colourRun(img, r.left(), midY, 1, 0, grey), line) << "left";
      EXPECT_EQ(colourRun(img, r.right(), midY, -1, 0, grey), line) << "right";
      EXPECT_EQ(colourRun(img, midX, r.top(), 0, 1, grey), line) << "top";
      // Beside the lines: the face, not a blend of grey into it.
      const QRgb inside = img.pixel(r.left() + line, midY);
      EXPECT_EQ(img.pixel(r.right() - line, midY), inside);
      EXPECT_EQ(img.pixel(r.left() + line, r.top() + r.height() - 2), inside);
      EXPECT_EQ(img.pixel(midX, r.top() + line), inside) << "below the top";
    }
  }
}

// A click on a page button still shows its page, and a click on the button
// of the page on view keeps it.
TEST_F(NotebookFinish, PageButtonsClicksShowTheirPage) {
  for (const Window& w : windows()) {
    SCOPED_TRACE(w.caption);
    std::unique_ptr<NotebookForm> form = w.make(nullptr);
    open(*form);
    const std::vector<QAbstractButton*> buttons = pageButtons(*form);
    for (int page : {form->notebook()->count() - 1, 1, 1, 0}) {
      ASSERT_NE(buttons[page], nullptr);
      QTest::mouseClick(buttons[page], Qt::LeftButton);
      EXPECT_EQ(form->notebook()->currentIndex(), page);
      EXPECT_TRUE(buttons[page]->isChecked());
    }
  }
}
}  // namespace
}  // namespace tvx
