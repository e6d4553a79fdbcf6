#include "geometry/notebookform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/accessibility.h"
#include "controls/devicepixels.h"
#include "controls/numericfield.h"
#include "controls/typedspinbox.h"
#include "geometry/notebookpage.h"
#include "geometry/solver.h"
#include "platform/application.h"
#include "platform/looks.h"
#include "platform/msgbox.h"
#include "services/services.h"

namespace tvx {

namespace {

// Page geometry in pixels.
constexpr int kMargin = 8;
constexpr int kPicture = 150;
constexpr int kMemoHeight = 70;
constexpr int kCaptionX = 166;
constexpr int kCaptionWidth = 170;
constexpr int kFieldX = 340;
constexpr int kFieldWidth = 130;
constexpr int kFieldHeight = 26;
constexpr int kRowStep = 32;
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 24;
constexpr int kPageWidth = kFieldX + kFieldWidth + kMargin;
constexpr int kPageHeight = kMargin + kPicture + 6 + kMemoHeight + 6 + kButtonHeight + kMargin;

QString qs(const std::string& s) { return QString::fromStdString(s); }

std::string labelNameOf(const SolverField& f) {
  if (!f.labelName.empty()) return f.labelName;
  std::string n = f.name;
  if (n.size() > 4 && n.compare(n.size() - 4, 4, "Edit") == 0) n.resize(n.size() - 4);
  return n + "Label";
}

int rowOf(const SolverPage& page, size_t index) {
  int row = -1;
  for (size_t i = 0; i <= index; ++i) row = page.fields[i].row >= 0 ? page.fields[i].row : row + 1;
  return row;
}

// Parsing and drawing the pictures, and loading the style's button icons
// (which reads every size of their PNGs), cost most of a window's opening.
// Both are fixed for the run, so each is made once and shared by every later
// window (QPixmap and QIcon are implicitly shared). The caches are emptied
// before the application object goes, as pixmaps must not outlive it.

// A figure drawn from its SVG on white, at the screen's pixel density. The
// SVG is read through Qt's image plugin, which brings in the SVG library only
// when the first figure is drawn, so the calculator alone never loads it.
QPixmap figurePixmap(const QString& resource, qreal ratio) {
  static QHash<QString, QPixmap> cache;
  const QString key = resource + '@' + QString::number(ratio);
  if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  const QSize size = QSize(kPicture, kPicture) * ratio;
  QPixmap pm(size);
  pm.setDevicePixelRatio(ratio);
  pm.fill(Qt::white);
  QImageReader reader(resource, "svg");
  reader.setScaledSize(size);
  const QImage figure = reader.read();
  QPainter painter(&pm);
  painter.drawImage(QRectF(0, 0, kPicture, kPicture), figure);
  painter.end();
  if (cache.isEmpty()) qAddPostRoutine([] { cache.clear(); });
  cache.insert(key, pm);
  return pm;
}

bool shownIn(int variant, int type) { return variant == 0 || variant == type; }

// Fields of the window, as the Solve rule reads and writes them.
class WidgetFields : public FieldAccess {
 public:
  explicit WidgetFields(const std::vector<NumericField*>& f) : fields_(f) {}
  std::string text(int i) const override { return fields_.at(i)->fieldText(); }
  void setText(int i, const std::string& t) override { fields_.at(i)->setFieldText(t); }

 private:
  const std::vector<NumericField*>& fields_;
};

// One tab of the rows above the notebook: blue text in a gray frame open at
// the bottom with rounded top corners, bold when its page is on view. Painted
// here rather than through a style sheet, whose parsing and per-widget
// styling showed in the opening time.
class RowTab : public QToolButton {
 public:
  using QToolButton::QToolButton;

  QSize sizeHint() const override {
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    return {fm.horizontalAdvance(text()) + 2 * kPadX + 2, fm.height() + 2 * kPadY + 1};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The frame in device pixels, its line a whole number of them wide (see
    // devicepixels.h): straight edges stay sharp at any scale.
    const DevicePixels g(p, *this);
    const qreal half = g.line / 2.0;
    const qreal radius = kRadius * g.scale;
    p.save();
    DevicePixels::use(p);
    const QRectF frame(QPointF(g.rect.left() + half, g.rect.top() + half),
                       QPointF(g.rect.right() + 1 - half, g.rect.bottom() + 1));
    QPainterPath path;
    path.moveTo(frame.bottomLeft());
    path.lineTo(frame.left(), frame.top() + radius);
    path.quadTo(frame.topLeft(), QPointF(frame.left() + radius, frame.top()));
    path.lineTo(frame.right() - radius, frame.top());
    path.quadTo(frame.topRight(), QPointF(frame.right(), frame.top() + radius));
    path.lineTo(frame.bottomRight());
    if (isChecked()) p.fillPath(path, palette().brush(QPalette::Window));
    p.setPen(QPen(Qt::gray, g.line));
    p.drawPath(path);
    p.restore();
    QFont f = font();
    f.setBold(isChecked());
    p.setFont(f);
    p.setPen(isEnabled() ? QColor(Qt::blue) : palette().color(QPalette::Disabled, QPalette::Text));
    p.drawText(rect().adjusted(kPadX + 1, kPadY + 1, -kPadX - 1, -kPadY), Qt::AlignCenter, text());
  }

 private:
  static constexpr int kPadX = 6;
  static constexpr int kPadY = 4;
  static constexpr qreal kRadius = 3;
};

// Hints are switched off in the solver windows: their tooltips never show.
class NoHints : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::ToolTip; }
};

}  // namespace

// The application's focus signal must not reach a half-destroyed window:
// ~QWidget still moves the focus, after this class's members are gone.
NotebookForm::~NotebookForm() { disconnect(qApp, nullptr, this, nullptr); }

NotebookForm::NotebookForm(const SolverNotebook& definition, QWidget* parent)
    : QDialog(parent), def_(definition) {
  // Assistive technology sees the shown page and its shown controls only:
  // not the hidden tab bar, the pages not on view or a type not chosen.
  // (Marked before anything makes Qt build an interface.)
  exposeShownChildrenOnly(this, QAccessible::Dialog);
  setWindowTitle(qs(def_.caption));
  setObjectName(qs(def_.caption).remove(' '));

  notebook_ = new QTabWidget(this);
  exposeShownChildrenOnly(notebook_, QAccessible::Pane);
  notebook_->setObjectName(qs(def_.notebookName));
  notebook_->setFont(arialFont(13, true));
  notebook_->tabBar()->hide();  // the rows of tabs below stand in for it
  // Nor does the hidden tab bar take the focus. The notebook hands the focus
  // on to it (its focus proxy), so while it would take it, Tab from a page's
  // last control chose the notebook, which then took nothing, and the focus
  // stayed on that control instead of going round to the page's first one.
  notebook_->tabBar()->setFocusPolicy(Qt::NoFocus);
  if (auto* stack = notebook_->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
    exposeShownChildrenOnly(stack, QAccessible::LayeredPane);
  // Empty pages first; each is filled when it is first shown or needed.
  pages_.resize(def_.pages.size());
  for (size_t i = 0; i < def_.pages.size(); ++i) {
    auto* w = new NotebookPage(qs(def_.pages[i].tab));
    w->setObjectName(qs(def_.pages[i].prefix) + "Page");
    w->setMinimumSize(kPageWidth, kPageHeight);
    pages_[i].widget = w;
    notebook_->addTab(w, qs(def_.pages[i].tab));
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);
  layout->addWidget(buildTabRows());
  layout->addWidget(notebook_);

  notebook_->setCurrentIndex(0);
  buildPage(0);
  connect(notebook_, &QTabWidget::currentChanged, this, [this](int i) {
    if (i >= 0) buildPage(i);
  });

  // The notebook holds every control of the window, so the focus enters it
  // once per opening.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (entered_ || !now || (now != notebook_ && !notebook_->isAncestorOf(now))) return;
    entered_ = true;
    notebookEntered();
  });

  // A fixed layout: the window takes the size its pages need and keeps it.
  // (The notebook's own size hint would still leave room for its hidden tab bar.)
  notebook_->setFixedSize(QSize(kPageWidth, kPageHeight) + QSize(6, 6));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* NotebookForm::buildTabRows() {
  // The old notebook showed its tabs in rows; a grid of flat buttons that
  // never take the focus does the same and drives the notebook's pages.
  auto* rows = new QWidget(this);
  auto* grid = new QGridLayout(rows);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  auto* group = new QButtonGroup(rows);
  int perRow = std::max(1, def_.tabsPerRow);
  for (size_t i = 0; i < def_.pages.size(); ++i) {
    auto* tab = new RowTab(rows);
    tab->setText(qs(def_.pages[i].tab));
    tab->setObjectName(qs(def_.pages[i].prefix) + "Tab");
    tab->setCheckable(true);
    tab->setFocusPolicy(Qt::NoFocus);
    tab->setFont(arialFont(11, false));
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    group->addButton(tab, static_cast<int>(i));
    grid->addWidget(tab, static_cast<int>(i) / perRow, static_cast<int>(i) % perRow);
  }
  group->button(0)->setChecked(true);
  // A page is shown when its button becomes the checked one. A click checks
  // it, and so does the toggle action assistive technology runs on a
  // checkable button (which calls toggle() and never emits clicked).
  connect(group, &QButtonGroup::idToggled, notebook_, [this](int id, bool checked) {
    if (checked) notebook_->setCurrentIndex(id);
  });
  connect(notebook_, &QTabWidget::currentChanged, group, [group](int i) {
    if (auto* b = group->button(i)) b->setChecked(true);
  });
  return rows;
}

NotebookForm::Page& NotebookForm::built(int index) const {
  Page& page = pages_.at(index);
  if (!page.built) const_cast<NotebookForm*>(this)->buildPage(index);
  return page;
}

QWidget* NotebookForm::page(int page) const { return built(page).widget; }

void NotebookForm::buildAllPages() const {
  for (size_t i = 0; i < pages_.size(); ++i) built(static_cast<int>(i));
}

void NotebookForm::buildPage(int index) {
  const SolverPage& def = def_.pages[index];
  Page& page = pages_[index];
  if (page.built) return;
  page.built = true;
  QWidget* w = page.widget;

  for (const SolverPicture& p : def.pictures) {
    auto* picture = new QLabel(w);
    picture->setObjectName(qs(p.name));
    picture->setGeometry(kMargin, kMargin, kPicture, kPicture);
    picture->setPixmap(figurePixmap(qs(p.resource), devicePixelRatioF()));
    page.pictures.push_back(picture);
  }

  page.memo = new QPlainTextEdit(w);
  page.memo->setObjectName(qs(def.instructionName));
  page.memo->setGeometry(kMargin, kMargin + kPicture + 6, kPicture, kMemoHeight);
  page.memo->setReadOnly(true);
  page.memo->setEnabled(def.instructionEnabled);
  page.memo->setFrameShape(QFrame::NoFrame);
  page.memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  page.memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  page.memo->setFont(arialFont(12, true));
  QPalette pal = page.memo->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Base, pal.color(QPalette::Active, QPalette::Button));
    pal.setColor(group, QPalette::Text, QColor("navy"));
  }
  page.memo->setPalette(pal);
  QTextOption centred(Qt::AlignHCenter);
  centred.setWrapMode(QTextOption::WordWrap);
  page.memo->document()->setDefaultTextOption(centred);
  page.memo->setFocusPolicy(def.instructionEnabled ? Qt::StrongFocus : Qt::NoFocus);
  setInstruction(index, def.instruction);

  QPalette fieldPalette = palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    fieldPalette.setColor(group, QPalette::Text, QColor("lime"));
    fieldPalette.setColor(group, QPalette::Base, Qt::black);
  }
  const QFont fieldFont = arialFont(13, true);
  int rows = 0;
  for (size_t i = 0; i < def.fields.size(); ++i) {
    const SolverField& f = def.fields[i];
    int row = rowOf(def, i);
    rows = std::max(rows, row + 1);
    int y = kMargin + row * kRowStep;
    auto* field = new NumericField(w);
    field->setObjectName(qs(f.name));
    field->setTypingLimit(def.typingLimit);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setGeometry(kFieldX, y, kFieldWidth, kFieldHeight);
    // Lime on black through the palette: a style sheet per field is parsed
    // and applied per widget, which showed in the opening time.
    field->setPalette(fieldPalette);
    field->setFont(fieldFont);
    auto* label = new QLabel(qs(f.caption), w);
    label->setObjectName(qs(labelNameOf(f)));
    label->setGeometry(kCaptionX, y, kCaptionWidth, kFieldHeight);
    label->setAlignment((def.captionsRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    label->setBuddy(field);
    page.fields.push_back(field);
    page.labels.push_back(label);
  }

  int below = kMargin + rows * kRowStep;
  if (def.typeSwitch) {
    const TypeSwitch& ts = *def.typeSwitch;
    page.typeBox = new QGroupBox(qs(ts.caption), w);
    page.typeBox->setObjectName(qs(ts.name));
    page.typeBox->setGeometry(kCaptionX, below, kFieldX + kFieldWidth - kCaptionX,
                              20 + 20 * static_cast<int>(ts.items.size()));
    page.types = new QButtonGroup(page.typeBox);
    auto* box = new QVBoxLayout(page.typeBox);
    box->setContentsMargins(8, 2, 8, 2);
    box->setSpacing(0);
    for (size_t i = 0; i < ts.items.size(); ++i) {
      auto* item = new QRadioButton(qs(ts.items[i]), page.typeBox);
      item->setObjectName(qs(ts.name) + "Item" + QString::number(i + 1));
      item->setFont(arialFont(11, true));
      item->setChecked(i == 0);
      page.types->addButton(item, static_cast<int>(i) + 1);
      box->addWidget(item);
    }
    connect(page.types, &QButtonGroup::idToggled, this, [this, index](int, bool on) {
      if (on) applyTypeSwitch(index);
    });
  }
  if (def.spin) {
    const SpinField& sf = *def.spin;
    auto* panel = new QFrame(w);
    panel->setObjectName(qs(sf.panelName));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(kCaptionX, below, kFieldX + kFieldWidth - kCaptionX, 34);
    auto* label = new QLabel(qs(sf.caption), panel);
    label->setGeometry(8, 4, 160, 26);
    // A text box of two characters beside the arrows.
    page.spin = new TypedSpinBox(2, panel);
    page.spin->setObjectName(qs(sf.name));
    page.spin->setRange(sf.min, sf.max);
    page.spin->setValue(sf.start);
    page.spin->setGeometry(180, 4, 60, 26);
    label->setBuddy(page.spin);
  }

  static const char* const kButtons[] = {"ClearBtn", "SolveBtn", "CloseBtn", "HelpBtn"};
  static const char* const kCaptions[] = {"C&lear", "&Solve", "&Close", "&Help"};
  auto* noHints = new NoHints(w);
  int step = (kPageWidth - 2 * kMargin - kButtonWidth) / 3;
  for (int b = 0; b < 4; ++b) {
    auto* button = new QPushButton(kCaptions[b], w);
    std::string name = def.prefix + kButtons[b];
    if (b == 2 && !def.closeButtonName.empty()) name = def.closeButtonName;
    if (b == 3 && !def.helpButtonName.empty()) name = def.helpButtonName;
    button->setObjectName(qs(name));
    button->setAutoDefault(false);
    button->setGeometry(kMargin + b * step, kPageHeight - kMargin - kButtonHeight, kButtonWidth,
                        kButtonHeight);
    if (b == 2) button->setIcon(standardButtonIcon(style(), QStyle::SP_DialogCloseButton));
    if (b == 3) button->setIcon(standardButtonIcon(style(), QStyle::SP_DialogHelpButton));
    if (!def.hints[b].empty()) {
      button->setToolTip(qs(def.hints[b]));
      button->installEventFilter(noHints);
    }
    page.buttons.push_back(button);
  }
  connect(page.buttons[0], &QPushButton::clicked, this, &NotebookForm::ClearEmAll);
  connect(page.buttons[1], &QPushButton::clicked, this, [this, index] { solve(index); });
  connect(page.buttons[2], &QPushButton::clicked, this, &QDialog::reject);
  connect(page.buttons[3], &QPushButton::clicked, this, &NotebookForm::help);

  showType(index);
  if (page.switchApplied && def.typeSwitch) {
    size_t item = static_cast<size_t>(typeOf(index)) - 1;
    const auto& texts = def.typeSwitch->instructions;
    if (item < texts.size() && !texts[item].empty()) setInstruction(index, texts[item]);
  }
  fixTabOrder(index);
  // A page built while it is on view (it has just become the current one):
  // controls made after their parent was shown stay hidden until shown.
  if (w->isVisible()) {
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!c->testAttribute(Qt::WA_WState_ExplicitShowHide)) c->show();
    }
  }
}

void NotebookForm::setInstruction(int page, const std::vector<std::string>& lines) {
  QStringList text;
  for (const auto& l : lines) text << qs(l);
  pages_[page].memo->setPlainText(text.join('\n'));
}

void NotebookForm::fixTabOrder(int page) {
  // Fields from the top down (a hidden alternative is no tab stop), then the
  // type switch and the spin field, the buttons, and an enabled memo last.
  const SolverPage& def = def_.pages[page];
  Page& p = pages_[page];
  std::vector<size_t> order(def.fields.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return rowOf(def, a) < rowOf(def, b); });
  std::vector<QWidget*> chain;
  for (size_t i : order) chain.push_back(p.fields[i]);
  if (p.types) {
    for (auto* b : p.types->buttons()) chain.push_back(b);
  }
  if (p.spin) chain.push_back(p.spin);
  for (auto* b : p.buttons) chain.push_back(b);
  if (def.instructionEnabled) chain.push_back(p.memo);
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void NotebookForm::showType(int page) {
  const SolverPage& def = def_.pages[page];
  Page& p = pages_[page];
  int type = typeOf(page);
  for (size_t i = 0; i < def.fields.size(); ++i) {
    bool shown = shownIn(def.fields[i].variant, type);
    p.fields[i]->setVisible(shown);
    p.fields[i]->setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
    p.labels[i]->setVisible(shown);
  }
  for (size_t i = 0; i < def.pictures.size(); ++i) {
    p.pictures[i]->setVisible(shownIn(def.pictures[i].variant, type));
  }
}

void NotebookForm::applyTypeSwitch(int page) {
  const SolverPage& def = def_.pages[page];
  if (!pages_.at(page).built) {
    // Nothing to show or hide yet: the page is built in its current type, with
    // that type's instruction text.
    pages_[page].switchApplied = true;
    ClearEmAll();
    return;
  }
  pages_[page].switchApplied = true;
  showType(page);
  if (def.typeSwitch) {
    size_t item = static_cast<size_t>(typeOf(page)) - 1;
    const auto& texts = def.typeSwitch->instructions;
    if (item < texts.size() && !texts[item].empty()) setInstruction(page, texts[item]);
  }
  ClearEmAll();
}

int NotebookForm::typeOf(int page) const {
  // A page never built still has its first item chosen.
  const Page& p = pages_.at(page);
  if (!p.built || !p.types || p.types->checkedId() < 1) return 1;
  return p.types->checkedId();
}

void NotebookForm::chooseType(int page, int item) {
  const Page& p = built(page);
  if (!p.types) return;
  if (auto* b = p.types->button(item)) b->click();
}

NumericField* NotebookForm::field(int page, const std::string& key) const {
  int i = def_.pages.at(page).indexOf(key);
  return i < 0 ? nullptr : built(page).fields[i];
}

QSpinBox* NotebookForm::spinField(int page) const { return built(page).spin; }

void NotebookForm::ClearEmAll() {
  for (Page& p : pages_) {
    for (NumericField* f : p.fields) f->clear();
  }
}

void NotebookForm::ShowError(int page) {
  messageBox(this, qs(invalidDataMessage(def_, def_.pages[page])), "Error", QMessageBox::Critical,
             QMessageBox::Ok);
  ClearEmAll();
}

void NotebookForm::solve(int page) {
  // A fault ends Solve in the general error box; results already written stay.
  guarded([&] {
    const Page& p = built(page);
    WidgetFields fields(p.fields);
    std::string spinText = p.spin ? p.spin->text().toStdString() : std::string();
    SolveOutcome out = solvePage(def_, def_.pages[page], typeOf(page), fields, spinText);
    if (out.kind == SolveOutcome::Kind::InvalidData) {
      ShowError(page);
    } else if (out.kind == SolveOutcome::Kind::Information) {
      messageBox(this, qs(out.message), "Information", QMessageBox::Information, QMessageBox::Ok);
    }
  });
}

void NotebookForm::help() { services().showButtonHelp(this, qs(def_.helpTopic)); }

void NotebookForm::firstActivation() {
  if (def_.clearOnActivate) ClearEmAll();
}

void NotebookForm::showEvent(QShowEvent* e) {
  // Centred on the screen once, when it first opens (not when it comes
  // back from being minimized).
  if (!centred_) {
    centred_ = true;
    centreOnScreen(this);
  }
  // The window opens with the focus in the current page's first field, so
  // typing works at once.
  if (!focusWidget()) {
    const Page& p = built(notebook_->currentIndex());
    for (QWidget* w : p.fields) {
      if (!w->isHidden()) {
        w->setFocus(Qt::ActiveWindowFocusReason);
        break;
      }
    }
  }
  QDialog::showEvent(e);
}

bool NotebookForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && !activated_) {
    activated_ = true;
    firstActivation();
  }
  return QDialog::event(e);
}

}  // namespace tvx
