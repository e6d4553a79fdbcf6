#include "finance/moduleform.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "controls/accessibility.h"
#include "controls/numericfield.h"
#include "platform/looks.h"
#include "platform/msgbox.h"
#include "services/services.h"

namespace tvx {

namespace {

QFont systemFont13(bool bold) {
  QFont f;
  f.setPixelSize(13);
  f.setBold(bold);
  return f;
}

Qt::WindowFlags flagsFor(ModuleForm::FrameKind kind) {
  using K = ModuleForm::FrameKind;
  const Qt::WindowFlags base = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  switch (kind) {
    case K::MinimizeClose:
      return base | Qt::WindowMinimizeButtonHint;
    case K::Standard:
      return base | Qt::WindowMinMaxButtonsHint;
    case K::FixedOnTop:
      return base | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint;
  }
  return base;
}

void styleField(NumericField* f, bool bold) {
  f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  f->setFont(systemFont13(bold));
  QPalette p = f->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Base, Qt::black);
    p.setColor(group, QPalette::Text, QColor(0, 255, 0));  // lime
  }
  f->setPalette(p);
}

}  // namespace

ModuleForm::ModuleForm(QWidget* parent, Frame frame)
    : QDialog(parent, flagsFor(frame.kind)), frame_(std::move(frame)) {
  // Assistive technology sees the controls on view only (marked before
  // anything makes Qt build the window's interface).
  exposeShownChildrenOnly(this, QAccessible::Dialog);
  setWindowTitle(frame_.caption);
  setModal(true);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(192, 192, 192));  // silver
  p.setColor(QPalette::WindowText, Qt::black);
  p.setColor(QPalette::ButtonText, Qt::black);
  setPalette(p);
  setFont(arialFont(13));

  auto* outer = new QVBoxLayout(this);
  // The roll-up shrinks the window below what its controls need.
  outer->setSizeConstraint(QLayout::SetNoConstraint);
  outer->setContentsMargins(8, 8, 8, 8);
  content_ = new QGridLayout;
  content_->setVerticalSpacing(6);
  outer->addLayout(content_);
  outer->addStretch(1);
  buttonRow_ = new QGridLayout;
  outer->addLayout(buttonRow_);

  // A fixed layout: the window manager offers no resizing (minimum and
  // maximum size both the window's size), whatever frame buttons it has.
  setFixedSize(frame_.width, frame_.height);

  connect(qApp, &QGuiApplication::focusWindowChanged, this, &ModuleForm::onFocusWindowChanged);
}

// The application's focus signal must not reach a half-destroyed window:
// ~QWidget still moves the focus, after this class's members are gone.
ModuleForm::~ModuleForm() { disconnect(qApp, nullptr, this, nullptr); }

QString ModuleForm::tooltipOf(std::string_view hint) {
  return QString::fromStdString(std::string(hint.substr(0, hint.find('|'))));
}

int ModuleForm::outsideHeight() const { return frameGeometry().height(); }

namespace {

// A window's frame height as reported, or -1 when that is not a frame. The
// platform window may know its frame before the window is first shown.
int reportedFrameHeight(const QWidget* w) {
  // Far more than any title bar and border, even at twice the pixel size.
  constexpr int kMostFrame = 160;
  const QWindow* handle = w->windowHandle();
  const int extra = handle ? handle->frameMargins().top() + handle->frameMargins().bottom()
                           : w->frameGeometry().height() - w->geometry().height();
  return extra >= 0 && extra <= kMostFrame ? extra : -1;
}

}  // namespace

int ModuleForm::frameHeight() const {
  if (const int own = reportedFrameHeight(this); own > 0) return own;
  std::vector<const QWidget*> others{QApplication::activeWindow()};
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) others.push_back(w);
  for (const QWidget* w : others)
    if (w && w != this)
      if (const int other = reportedFrameHeight(w); other > 0) return other;
  return 0;
}

void ModuleForm::setOutsideHeight(int h) {
  // The height stays fixed; the fixed size moves with it.
  setFixedHeight(std::max(0, h - frameHeight()));
}

NumericField* ModuleForm::entryField(const QString& name, const QString& accessibleName,
                                     int typingLimit, std::string_view hint,
                                     const QString& startText, bool bold) {
  auto* f = new NumericField(this);
  f->setObjectName(name);
  f->setAccessibleName(accessibleName);
  f->setTypingLimit(typingLimit);
  f->setFieldText(startText.toStdString());
  styleField(f, bold);
  setHint(f, hint);
  return f;
}

NumericField* ModuleForm::resultField(const QString& name, const QString& accessibleName,
                                      std::string_view hint, bool bold) {
  auto* f = entryField(name, accessibleName, 0, hint, {}, bold);
  f->setReadOnly(true);
  return f;
}

QLabel* ModuleForm::label(const QString& name, const QString& caption, QWidget* buddy) {
  auto* l = new QLabel(caption, this);
  l->setObjectName(name);
  if (buddy) l->setBuddy(buddy);
  return l;
}

QComboBox* ModuleForm::periodList(const QString& name, const std::vector<std::string>& items,
                                  std::string_view hint) {
  auto* c = new QComboBox(this);
  c->setObjectName(name);
  for (const std::string& s : items) c->addItem(QString::fromStdString(s));
  c->setCurrentIndex(0);
  setHint(c, hint);
  describeShownItem(c);
  return c;
}

QSpinBox* ModuleForm::spinField(const QString& name, const QString& accessibleName, int min,
                                int max, int start, int maxDigits) {
  auto* s = new QSpinBox(this);
  s->setObjectName(name);
  s->setAccessibleName(accessibleName);
  s->setRange(min, max);
  s->setValue(start);
  s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (maxDigits > 0) {
    // Limits typing only: the arrows may reach a longer value.
    // Keys reach the spin field itself, which hands them to its editor.
    s->installEventFilter(this);
    digitLimits_.emplace_back(s, maxDigits);
  }
  return s;
}

void ModuleForm::addButtons(const Buttons& b) {
  solve_ = new QPushButton("&Solve", this);
  solve_->setObjectName(b.solveName);
  setHint(solve_, b.solveHint.toStdString());

  close_ =
      new QPushButton(standardButtonIcon(style(), QStyle::SP_DialogCloseButton), "&Close", this);
  close_->setObjectName(b.closeName);
  setHint(close_, b.closeHint.toStdString());

  help_ = new QPushButton(standardButtonIcon(style(), QStyle::SP_DialogHelpButton), "&Help", this);
  help_->setObjectName(b.helpName);
  setHint(help_, "Get help...");

  int col = 0;
  for (QPushButton* pb : {solve_, close_, help_}) {
    pb->setAccessibleName(pb->text().remove('&'));
    pb->setAutoDefault(false);
    buttonRow_->addWidget(pb, 0, col++);
  }
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  connect(help_, &QPushButton::clicked, this, &ModuleForm::showHelp);
}

void ModuleForm::setHint(QWidget* w, std::string_view hint) {
  const QString tip = tooltipOf(hint);
  w->setToolTip(tip);
  if (!tip.isEmpty()) w->installEventFilter(this);
}

void ModuleForm::selectOnEntry(QWidget* w) {
  w->installEventFilter(this);
  QPointer<QWidget> guard(w);
  focusHooks_.push_back({w, QEvent::FocusIn, [guard] {
                           // After the click or key that brought the focus has acted.
                           QTimer::singleShot(0, guard, [guard] {
                             if (!guard) return;
                             if (auto* le = qobject_cast<QLineEdit*>(guard.data()))
                               le->selectAll();
                             else if (auto* sb = qobject_cast<QAbstractSpinBox*>(guard.data()))
                               sb->selectAll();
                           });
                         }});
}

void ModuleForm::zeroOnExit(NumericField* f) {
  onFocusOut(f, [f] {
    if (!present(f->fieldText())) f->setFieldText("0");
  });
}

void ModuleForm::onFocusOut(QWidget* w, std::function<void()> fn) {
  w->installEventFilter(this);
  focusHooks_.push_back({w, QEvent::FocusOut, std::move(fn)});
}

void ModuleForm::moduleError(const std::string& message) {
  errorBox(this, QString::fromStdString(message));
}

void ModuleForm::finishSolve(const SolveResult& r) {
  if (r.failed()) {
    moduleError(r.moduleError);
    return;
  }
  r.tape.appendTo(services().tape());
}

void ModuleForm::showHelp() { services().showButtonHelp(this, frame_.helpTopic); }

bool ModuleForm::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::ToolTip:
      if (!services().hintsOn()) return true;
      break;
    case QEvent::KeyPress:
      for (const auto& [obj, limit] : digitLimits_) {
        if (obj != watched) continue;
        const QLineEdit* le = static_cast<QSpinBox*>(watched)->findChild<QLineEdit*>();
        auto* k = static_cast<QKeyEvent*>(e);
        if (le && !k->text().isEmpty() && k->text().at(0).isPrint() &&
            le->text().size() - le->selectedText().size() >= limit)
          return true;
      }
      break;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
      // Only moves between controls of this window count, not the window
      // losing the focus to another window or to a drop-down list.
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      // Copy first: a hook may add hooks or throw.
      std::vector<std::function<void()>> run;
      for (const FocusHook& h : focusHooks_)
        if (h.widget == watched && h.type == e->type()) run.push_back(h.fn);
      guarded([&] {
        for (auto& fn : run) fn();
      });
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, e);
}

void ModuleForm::onFocusWindowChanged(QWindow* w) {
  if (!w) return;  // another program got the focus
  // A drop-down list's popup takes the focus window while it is open; closing
  // it is not the window coming back from another window.
  if (w->type() == Qt::Popup) return;
  // Message boxes do not count as windows of their own.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == w && qobject_cast<QMessageBox*>(top)) return;
  const bool mine = windowHandle() && w == windowHandle();
  const bool changed = lastProgramWindow_ != w;
  lastProgramWindow_ = w;
  if (mine && changed) formActivate();
}

void ModuleForm::showEvent(QShowEvent* e) {
  if (!centred_) {
    centred_ = true;
    spreadRows();
    centreOnScreen(this);
  }
  QDialog::showEvent(e);
}

void ModuleForm::spreadRows() {
  // The window keeps the size of its definition. The room its controls leave
  // over goes evenly above, between and below the rows, never into one empty
  // band above the buttons.
  auto* outer = static_cast<QVBoxLayout*>(layout());
  const int spare = height() - outer->sizeHint().height();
  const int gaps = content_->rowCount() + 1;
  if (spare <= 0) return;
  const int extra = spare / gaps;
  outer->insertSpacing(0, extra);
  content_->setVerticalSpacing(content_->verticalSpacing() + extra);
}

void ModuleForm::reject() {
  // Escape closes like the Close button, through the roll-up.
  if (!closing_)
    close();
  else
    QDialog::reject();
}

void ModuleForm::closeEvent(QCloseEvent* e) {
  closing_ = true;
  rollUp_.clear();
  const int s = outsideHeight() / 5;
  for (int k = 5; k >= 0; --k) {
    setOutsideHeight(k * s);
    rollUp_.push_back(k * s);
  }
  QDialog::closeEvent(e);
  closing_ = false;
}

}  // namespace tvx
