#include "app/calculator1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QShortcut>
#include <QSessionManager>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "app/aboutcal.h"
#include "app/calcsettings.h"
#include "app/hintfilter.h"
#include "app/keytable.h"
#include "app/mainlayout.h"
#include "app/numlock.h"
#include "app/programpicture.h"
#include "controls/accessibility.h"
#include "controls/colorbutton.h"
#include "controls/keyfilter.h"
#include "controls/numericfield.h"
#include "help/helpfile.h"
#include "help/helpform.h"
#include "platform/application.h"
#include "platform/inifile.h"
#include "platform/looks.h"
#include "platform/msgbox.h"
#include "platform/settingspath.h"
#include "platform/settingsstore.h"
#include "platform/textnum.h"
#include "tape/tapewidget.h"

namespace tvx {

namespace {

// The accelerator of any button: the character after the first "&".
QChar acceleratorOf(const QAbstractButton* b) {
  if (auto* cb = qobject_cast<const TColorButton*>(b)) return cb->accelerator();
  int k = 0;
  QString t = TColorButton::strippedCaption(b->text(), &k);
  return k > 0 ? t.at(k - 1) : QChar();
}

// A Wayland client can neither learn nor choose where its window is: the
// compositor places it, and pos() tells nothing about the screen.
// What assistive technology is told of a key that waits, and of help mode.
constexpr const char* kStoWaiting = "Sto: press a digit, 0 to 9, for the memory location";
constexpr const char* kRecWaiting = "Rec: press a digit, 0 to 9, for the memory location";
constexpr const char* kHelpModeOn = "Help mode: press a key for its help, Escape to leave";
constexpr const char* kHelpModeOff = "Help mode off";
constexpr const char* kScientificDisplay = "Scientific display";

bool windowSystemTellsPositions() {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

// ---------------------------------------------------------------------------

Tcalculator1::Tcalculator1(std::string programDir, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      dir_(std::move(programDir)) {
  if (dir_.empty()) dir_ = QCoreApplication::applicationDirPath().toStdString();
  setObjectName(QStringLiteral("calculator1"));
  setWindowTitle(QStringLiteral("Tivadex"));
  setWindowIcon(QIcon(programPicture(32)));
  layoutWidth_ = kClientWidth;
  setFixedSize(kClientWidth, kClientHeight);
  build();
  setServices(this);
  FormCreate();
#if QT_CONFIG(sessionmanager)
  connect(qApp, &QGuiApplication::commitDataRequest, this,
          [this](QSessionManager& manager) { guarded([&] { commitData(manager); }); });
#endif
}

Tcalculator1::~Tcalculator1() {
  waitForStoreSave();
  if (&services() == this) setServices(nullptr);
}

void Tcalculator1::build() {
  setFont(sansFont(11));  // the form's font
  setAutoFillBackground(true);
  setColors(this, kTeal, kWhite);
  // To assistive technology the window is a window (a frame that is active
  // or not) and the plain frames inside it are panels: Qt gives a bare
  // QFrame the role of a border, which reaches AT-SPI as a frame, and a
  // screen reader then takes the key panel for a window of its own that is
  // never active and keeps silent on every key in it.
  exposeShownChildrenOnly(this, QAccessible::Window);

  // Containers.
  std::array<QWidget*, 6> areas{};
  areas[static_cast<int>(Area::Window)] = this;
  for (const AreaDef& a : kAreas) {
    QWidget* parent = areas[static_cast<int>(a.parent)];
    QWidget* w = nullptr;
    if (a.title) {
      auto* g = new QGroupBox(QString::fromUtf8(a.title), parent);
      g->setFont(sansFont(11));
      w = g;
      setColors(w, kGray, kWhite);
    } else {
      auto* f = new QFrame(parent);
      f->setFrameStyle(a.area == Area::Panel ? QFrame::Panel | QFrame::Raised
                                             : QFrame::Box | QFrame::Plain);
      f->setLineWidth(1);
      w = f;
      setColors(w, kGray, a.area == Area::DegBox ? kBlack : kWhite);
    }
    w->setObjectName(QString::fromUtf8(a.name));
    if (!a.title) exposeShownChildrenOnly(w, QAccessible::Pane);
    w->setAutoFillBackground(true);
    w->setGeometry(a.geometry);
    areas[static_cast<int>(a.area)] = w;
  }

  // The display.
  display_ = new QLineEdit(this);
  display_->setObjectName(QStringLiteral("display"));
  display_->setAccessibleName(QStringLiteral("Display"));
  display_->setGeometry(4, 4, 169, 25);
  display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  display_->setReadOnly(true);
  display_->setMaxLength(255);
  display_->setFont(arialFont(12));
  display_->setFocusPolicy(Qt::NoFocus);
  display_->setEnabled(false);  // never takes the focus
  {
    QPalette pal = display_->palette();
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      pal.setColor(g, QPalette::Base, kBlack);
      pal.setColor(g, QPalette::Text, kYellow);
      pal.setColor(g, QPalette::Window, kBlack);
    }
    display_->setPalette(pal);
  }

  // What a screen reader says without the focus moving (it stays on "="):
  // a notice behind the display, which appears anew with each result.
  // Orca 43 does not speak a new name or description of the focused
  // control that Qt 6.4 reports, but it speaks a notification as it
  // appears. It shows nothing: no text, and the display covers it.
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("Notice"));
  setAccessibleRole(notice_, QAccessible::Notification);
  notice_->setGeometry(display_->geometry());
  notice_->lower();

  // The tape, and the engine writing to it.
  tape_ = new TapeWidget(this);
  tape_->setGeometry(183, 4, 209, 395);
  engine_ = std::make_unique<Engine>(*tape_);
  engine_->setReciprocalOfZeroHandler([this] {
    messageBox(this, QString::fromUtf8(kCantDivideByZero),
               QString::fromUtf8(kCantDivideByZeroTitle), QMessageBox::Critical, QMessageBox::Ok);
  });

  // The keys, row by row.
  keys_.reserve(std::size(kKeys));
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    const KeyDef& k = kKeys[i];
    QWidget* parent = areas[static_cast<int>(k.area)];
    const QString caption = QString::fromUtf8(k.caption);
    QAbstractButton* b = nullptr;
    switch (k.kind) {
      case Kind::Color: {
        auto* cb = new TColorButton(parent);
        cb->setBevelSize(1);
        cb->setButtonStyle(TColorButton::TButtonStyles(TColorButton::bsCenter) |
                           TColorButton::bsShowFocus | TColorButton::bsShowKey);
        cb->setColor(k.face);
        cb->setFontColor(k.text);
        cb->setCaption(caption);
        b = cb;
        break;
      }
      case Kind::Push: {
        auto* pb = new QPushButton(caption, parent);
        setColors(pb, k.face, k.text);
        pb->setAutoDefault(false);
        pb->setFocusPolicy(Qt::TabFocus);
        b = pb;
        break;
      }
      case Kind::Flat: {
        auto* tb = new QToolButton(parent);
        tb->setAutoRaise(true);
        tb->setFocusPolicy(Qt::NoFocus);
        tb->setText(caption);
        if (caption.isEmpty()) {
          tb->setIcon(QIcon(programPicture(20)));
          tb->setIconSize(QSize(20, 20));
          tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
        } else {
          tb->setIcon(QIcon(helpPicture()));
          tb->setIconSize(QSize(12, 12));
          tb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        setColors(tb, k.face, k.text);
        b = tb;
        break;
      }
    }
    b->setObjectName(QString::fromUtf8(k.name));
    b->setFont(fontOf(k.font));
    b->setGeometry(k.geometry);
    b->setAccessibleName(caption.isEmpty() ? QStringLiteral("About")
                         : qstrcmp(k.name, "ButMultiply") == 0
                             // Its caption "X" would be heard as the letter.
                             ? QStringLiteral("times")
                             : TColorButton::strippedCaption(caption));
    if (*k.hint) b->setToolTip(QString::fromUtf8(k.hint));
    const int row = static_cast<int>(i);
    connect(b, &QAbstractButton::clicked, this, [this, row] { guarded([&] { keyClicked(row); }); });
    b->installEventFilter(this);
    keys_.push_back(b);
  }
  equals_ = keys_[rowOf("ButtonEnte")];
  helpOn_ = keys_[rowOf("SpeedButton1")];
  helpOff_ = keys_[rowOf("SpeedButton2")];
  helpOff_->raise();
  // The switches are on or off, and say so to assistive technology as
  // checked or not (Sci/Fin: checked while the display is scientific). A
  // click toggles Qt's check state first; showStates() then sets it from
  // what the window holds, also when help mode took the click.
  for (const char* name : {"HintBut", "TapeBut", "PlacesBut", "SpeedButton1", "SpeedButton2"})
    button(name)->setCheckable(true);
  tape_->installEventFilter(this);

  // Accelerator order: the left column first, then the window's controls.
  QWidget* panel = areas[static_cast<int>(Area::Panel)];
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    if (panel->isAncestorOf(keys_[i])) acceleratorOrder_.push_back(keys_[i]);
  for (const char* name : kAcceleratorTail) acceleratorOrder_.push_back(keys_[rowOf(name)]);

  // Tab follows the screen: down the left column, from the switches under
  // the display through the key panel to the bottom strip, then the tape
  // and its buttons.
  std::vector<QWidget*> tabOrder;
  for (const char* name : {"TapeBut", "PlacesBut", "HintBut", "ButClear", "ColorButton9"})
    tabOrder.push_back(keys_[rowOf(name)]);
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    if (panel->isAncestorOf(keys_[i])) tabOrder.push_back(keys_[i]);
  for (const char* name : {"ClearMemBut", "ButtonEnte"}) tabOrder.push_back(keys_[rowOf(name)]);
  tabOrder.push_back(tape_);
  for (const char* name : {"ButtonClearTape", "ButtonPrint", "ButtonCopy"})
    tabOrder.push_back(keys_[rowOf(name)]);
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

QAbstractButton* Tcalculator1::button(const char* objectName) const {
  int r = rowOf(objectName);
  return r < 0 ? nullptr : keys_[r];
}

TapeSink& Tcalculator1::tape() { return *tape_; }

std::string Tcalculator1::settingsPath() const {
  return settingsLocation(dir_, SettingsEnvironment::fromProcess()).file;
}

void Tcalculator1::focusEquals() { equals_->setFocus(Qt::OtherFocusReason); }

// ---------------------------------------------------------------------------
// Life cycle

void Tcalculator1::FormCreate() {
  fromHelpButton_ = false;
  ensureNumLockOn();
  QPalette tip = QToolTip::palette();
  tip.setColor(QPalette::ToolTipBase, kYellow);
  tip.setColor(QPalette::ToolTipText, kBlack);
  QToolTip::setPalette(tip);
  hintFilter_ = new HintFilter(this);
  qApp->installEventFilter(hintFilter_);
}

// The settings are read before the window is first shown: its position must
// be given before the window system sees it (only then does it place the
// outer frame there, instead of the client area, wherever its frame turns
// out to be), and the switches are then drawn before anything can be typed.
void Tcalculator1::setVisible(bool visible) {
  if (visible && !shown_ && !isVisible()) {
    startupIni_ = readSettings(settingsLocation(dir_, SettingsEnvironment::fromProcess()));
    settings_ = readCalcSettings(*startupIni_);
    settingsRead_ = true;
    // A hidden tape: the window is narrow from the start. It is given its
    // width here, before the window system knows the window: a resize after
    // that but before the first show makes Qt take the position for the
    // client area's, and the window would then creep by its frame at every
    // start. Placed at that width, a narrow window saved near the right edge
    // stays where the wide one would not fit.
    if (!settings_.tape) layoutWidth_ = kOuterNarrow - kAssumedFrame;
    const QPoint saved(static_cast<int>(settings_.left), static_cast<int>(settings_.top));
    // The screen the window opens on may be smaller than the layout (200 %
    // on a small screen): then the window takes what fits and scrolls.
    fitToScreen(QGuiApplication::screenAt(saved));
    // Top/Left are the frame's top-left; a window that has not been shown
    // yet takes move() as exactly that. No settings file gives 0, 0: the
    // top-left corner.
    move(placeOnScreen(saved));
  }
  QWidget::setVisible(visible);
}

QPoint Tcalculator1::placeOnScreen(QPoint p) const {
  QScreen* screen = QGuiApplication::screenAt(p);
  if (!screen) {
    // The screen nearest to the point.
    qint64 best = -1;
    for (QScreen* s : QGuiApplication::screens()) {
      const QRect g = s->availableGeometry();
      const qint64 dx = p.x() < g.left()    ? g.left() - p.x()
                        : p.x() > g.right() ? p.x() - g.right()
                                            : 0;
      const qint64 dy = p.y() < g.top()      ? g.top() - p.y()
                        : p.y() > g.bottom() ? p.y() - g.bottom()
                                             : 0;
      const qint64 d = dx * dx + dy * dy;
      if (best < 0 || d < best) {
        best = d;
        screen = s;
      }
    }
  }
  if (!screen) return p;
  const QRect area = screen->availableGeometry();
  // Before the first show the frame is not known and the client area is all
  // there is to fit: a place the program saved under this window manager
  // then comes back as it was, also flush against the right or bottom edge.
  // What the frame adds is fitted once it is known (keepFrameOnScreen).
  const QSize frame = frameGeometry().size();
  const int w = std::max(frame.width(), width()), h = std::max(frame.height(), height());
  int x = p.x(), y = p.y();
  if (x + w > area.right() + 1) x = area.right() + 1 - w;
  if (y + h > area.bottom() + 1) y = area.bottom() + 1 - h;
  if (x < area.left()) x = area.left();
  if (y < area.top()) y = area.top();
  return {x, y};
}

void Tcalculator1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!e->spontaneous() && !shown_) {
    shown_ = true;
    // Moved to a screen of another size or scale: fitted again.
    if (QWindow* w = windowHandle())
      connect(w, &QWindow::screenChanged, this, [this](QScreen* s) { fitToScreen(s); });
    FormShow();
  }
}

void Tcalculator1::FormShow() {
  const QString point = QLocale().decimalPoint();
  const char sep = point.size() == 1 && point[0].unicode() < 128 ? point[0].toLatin1() : '.';
  setDecimalSeparator(sep);
  engine_->startUp(sep);
  refresh();
  focusEquals();
  // A factor that is not a number stops here; the rest stay 0.
  guarded([this] {
    std::unique_ptr<IniFile> ini = std::move(startupIni_);
    if (!ini) ini = readSettings(settingsLocation(dir_, SettingsEnvironment::fromProcess()));
    loadCurrencyFactors(*ini, currency_);
  });
  applySettings();
  // Without a window manager (a bare X server) the window may never be made
  // active; the settings are still loaded once the event loop runs.
  activateWindow();
  QTimer::singleShot(0, this, [this] {
    if (!activatedOnce_) FormActivate();
  });
}

// Once the window manager has framed the window: a frame that a saved place
// leaves partly off the screen (a place saved on a larger or differently
// scaled desktop) is moved just far enough onto it. Done once.
void Tcalculator1::keepFrameOnScreen() {
  if (frameFitted_) return;
  const QRect frame = frameGeometry();
  if (frame.size() == size()) return;  // not framed yet (or no window manager)
  frameFitted_ = true;
  fitToScreen();  // with the frame the window manager really drew
  const QPoint fitted = placeOnScreen(frame.topLeft());
  if (fitted != frame.topLeft()) move(fitted);
}

bool Tcalculator1::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    FormActivate();
    keepFrameOnScreen();
  }
  // Alt with an accelerator: taken here rather than as Qt's mnemonic
  // shortcut, which only moves the focus when two buttons share the letter
  // (Pi's and Print's "I"); the key press then comes to previewKey. The
  // event comes up from whichever child has the focus.
  if (e->type() == QEvent::ShortcutOverride && altAcceleratorButton(static_cast<QKeyEvent*>(e))) {
    e->accept();
    return true;
  }
  return QWidget::event(e);
}

QAbstractButton* Tcalculator1::acceleratorButton(QChar c) const {
  for (QAbstractButton* b : acceleratorOrder_) {
    if (!b->isEnabled()) continue;
    const QChar a = acceleratorOf(b);
    if (!a.isNull() && a.toUpper() == c.toUpper()) return b;
  }
  return nullptr;
}

QAbstractButton* Tcalculator1::altAcceleratorButton(const QKeyEvent* e) const {
  if (!(e->modifiers() & Qt::AltModifier) ||
      (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
    return nullptr;
  // With Alt held the text may be empty; the key then names the character.
  QChar c;
  if (e->text().size() == 1 && e->text()[0].unicode() > 0x20) {
    c = e->text()[0];
  } else if (e->key() > 0x20 && e->key() < 0x7f) {
    c = QChar(e->key());
  } else {
    return nullptr;
  }
  return acceleratorButton(c);
}

void Tcalculator1::FormActivate() {
  engine_->activate();
  tape_->mainWindowActivated();
  activatedOnce_ = true;
}

// The settings read before the window was shown, applied once the start-up
// All Clear has run (the display stays blank) and before the window appears.
void Tcalculator1::applySettings() {
  const CalcSettings& s = settings_;
  for (int i = 0; i < 10; ++i) engine_->memory().settle(i, s.memory[i]);
  hints_ = s.hints;
  tapeOn_ = s.tape;
  engine_->setDisplayMode(s.displayMode);
  engine_->startShowing();
  refresh();
  showHintSwitch();
  showTapeSwitch();
}

CalcSettings Tcalculator1::currentSettings() const {
  CalcSettings s;
  for (int i = 0; i < 10; ++i) s.memory[i] = engine_->memoryText(i);
  s.hints = hints_;
  s.tape = tapeOn_;
  s.displayMode = engine_->displayMode();
  if (windowSystemTellsPositions()) {
    s.top = pos().y();
    s.left = pos().x();
  } else {
    // The place as read or last saved, so that it never counts as changed;
    // and a file without one does not get a made-up one.
    s.top = settings_.top;
    s.left = settings_.left;
    s.positionKnown = false;
  }
  return s;
}

SaveResult Tcalculator1::saveSettings(int lockWaitMs) {
  waitForStoreSave();
  if (!settingsRead_)
    return SaveResult::Saved;  // nothing read, so nothing of the file's can change
  const SettingsLocation at = settingsLocation(dir_, SettingsEnvironment::fromProcess());
  return saveChangedSettings(at, currentSettings(), settings_, engine_->memory(), lockWaitMs);
}

struct Tcalculator1::StoreSave {
  SettingsLocation at;
  CalcSettings now;
  CalcSettings saved;  // becomes what was written
  MemoryLocations memory;
  std::array<MemoryChange, MemoryLocations::kCount> changes;  // as the save began
  SaveResult result = SaveResult::Failed;
};

// A memory store is saved at once, without waiting for another copy: while
// another copy of the program is in the middle of a save of the same folder
// (a slow disk can keep it there for seconds), the store stays pending and
// is tried again shortly, and the window goes on answering keys meanwhile.
// The save itself runs on a thread of its own, on a copy of the settings
// and memory: the window waits for it a moment (long enough for any healthy
// disk) and otherwise goes on while the disk finishes it; stores made
// meanwhile are saved after it. A save that fails for another reason is
// silent; the next store or the close tries it again.
void Tcalculator1::saveStoredMemory() {
  if (storeSaving_) {
    storeSaveAgain_ = true;
    return;
  }
  if (!engine_->memory().anyChange() || !settingsRead_) return;
  auto job = std::make_shared<StoreSave>();
  job->at = settingsLocation(dir_, SettingsEnvironment::fromProcess());
  job->now = currentSettings();
  job->saved = settings_;
  job->memory = engine_->memory();
  for (int i = 0; i < MemoryLocations::kCount; ++i) job->changes[i] = job->memory.change(i);
  storeSave_ = job;
  storeSaving_ = QThread::create([job] {
    job->result = saveChangedSettings(job->at, job->now, job->saved, job->memory, 0);
  });
  connect(storeSaving_, &QThread::finished, this, [this] { guarded([this] { finishStoreSave(); }); });
  storeSaving_->start();
  if (storeSaving_->wait(QDeadlineTimer(kStoreSaveWaitMs))) finishStoreSave();
}

void Tcalculator1::finishStoreSave() {
  if (!storeSaving_) return;  // taken over already
  QThread* thread = std::exchange(storeSaving_, nullptr);
  thread->wait();
  delete thread;
  const std::shared_ptr<StoreSave> job = std::move(storeSave_);
  const bool again = std::exchange(storeSaveAgain_, false);
  if (job->result == SaveResult::Saved) {
    // What was written is settled; what was done since is still to save.
    for (int i = 0; i < MemoryLocations::kCount; ++i)
      if (job->changes[i].any())
        engine_->memory().settleSaved(i, job->changes[i], job->memory.text(i));
    settings_ = job->saved;
  }
  if (job->result == SaveResult::Busy) {
    if (!saveRetry_) {
      saveRetry_ = new QTimer(this);
      saveRetry_->setSingleShot(true);
      saveRetry_->setInterval(kSaveRetryMs);
      connect(saveRetry_, &QTimer::timeout, this,
              [this] { guarded([this] { saveStoredMemory(); }); });
    }
    saveRetry_->start();
  } else if (again) {
    saveStoredMemory();
  }
}

void Tcalculator1::waitForStoreSave() {
  storeSaveAgain_ = false;  // the save that follows takes those stores
  finishStoreSave();
}

bool Tcalculator1::askCloseAnyway() {
  // Nowhere to keep the values: the user decides between closing without
  // them and keeping the window open (to copy them elsewhere, or to free the
  // file and try again).
  const std::string file = settingsLocation(dir_, SettingsEnvironment::fromProcess()).file;
  const QString text = QString::fromStdString("Unable to write to " + file + ".") +
                       QStringLiteral("\n\nClose anyway? The values not saved will be lost.");
  return messageBox(this, text, QStringLiteral("Tivade"), QMessageBox::Critical,
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// The close waits a while for another copy's save of the same folder, and
// then rather reports the file as not written than write it without the lock.
void Tcalculator1::closeEvent(QCloseEvent* e) {
  if (saveSettings(IniFile::kLockWaitMs) == SaveResult::Saved) {
    e->accept();
  } else if (closingUnasked_) {
    const std::string file = settingsLocation(dir_, SettingsEnvironment::fromProcess()).file;
    std::fprintf(stderr, "Unable to write to %s.\n", file.c_str());
    e->accept();
  } else if (askCloseAnyway()) {
    e->accept();
  } else {
    e->ignore();
  }
}

void Tcalculator1::closeWithoutAsking() {
  closingUnasked_ = true;
  close();
}

void Tcalculator1::commitData(QSessionManager& manager) {
  if (saveSettings(IniFile::kLockWaitMs) == SaveResult::Saved || !manager.allowsInteraction())
    return;
  const bool closeAnyway = askCloseAnyway();
  manager.release();
  if (!closeAnyway) manager.cancel();
}

// ---------------------------------------------------------------------------
// Keys

QString Tcalculator1::topicOf(int row) const {
  const KeyDef& k = kKeys[row];
  if (qstrcmp(k.topic, kCaptionTopic) == 0) return keys_[row]->text();
  return QString::fromUtf8(k.topic);
}

void Tcalculator1::keyClicked(int row) {
  const KeyDef& k = kKeys[row];
  if (helpMode_ && k.topic) {
    if (k.helpFocus) focusEquals();
    ShowButtonHelp(topicOf(row));
    if (k.helpFocus) focusEquals();
    showStates();
    return;
  }
  // The display and captions follow the engine even when a key throws.
  struct Refresh {
    Tcalculator1* w;
    ~Refresh() { w->refresh(); }
  } refreshAfter{this};
  const bool waiting = engine_->storeSelected() || engine_->recallSelected();
  const bool keepFocus = k.focus == Focus::Entry && (waiting || engine_->error());
  const std::string before = engine_->display();
  if (k.action) k.action(*this);
  saveStoredMemory();
  if (k.focus == Focus::Equals || (k.focus == Focus::Entry && !keepFocus)) focusEquals();
  // A result is announced; a digit typed is not (the screen reader echoes
  // the key), unless it completed a Rec. "=" is announced even when the
  // number stays. Sto and Rec waiting for their digit say so.
  const bool changed = engine_->display() != before;
  if (engine_->storeSelected())
    announce(QString::fromUtf8(kStoWaiting));
  else if (engine_->recallSelected())
    announce(QString::fromUtf8(kRecWaiting));
  else if ((changed && (k.focus != Focus::Entry || waiting)) || keys_[row] == equals_)
    announce(QString::fromStdString(engine_->display()).trimmed());
}

void Tcalculator1::announce(const QString& text) {
  if (text.isEmpty()) return;
  notice_->setAccessibleName(text);
  notice_->hide();
  notice_->show();
}

void Tcalculator1::refresh() {
  display_->setText(QString::fromStdString(engine_->display()));
  static constexpr std::array<const char*, 6> kTrigNames = {"ButSin",    "ButCos",    "ButTan",
                                                            "ButarcSin", "ButArcCos", "ButArcTan"};
  for (std::size_t i = 0; i < kTrigNames.size(); ++i) {
    auto* b = static_cast<TColorButton*>(button(kTrigNames[i]));
    b->setCaption(QString::fromStdString(engine_->trigCaption(kTrigKeys[i])));
  }
  static_cast<TColorButton*>(button("ButTrigType"))
      ->setCaption(QString::fromStdString(engine_->trigTypeCaption()));
  static_cast<TColorButton*>(button("ButDegRad"))
      ->setCaption(QString::fromStdString(engine_->angleCaption()));
  auto* places = static_cast<TColorButton*>(button("PlacesBut"));
  places->setCaption(QString::fromStdString(engine_->displayModeCaption()));
  // The caption names the display's form ("Sci" or "Fin"); heard as a
  // switch, it is the scientific display, on or off, whatever it shows.
  if (places->accessibleName() != QLatin1String(kScientificDisplay))
    places->setAccessibleName(QString::fromUtf8(kScientificDisplay));
  showStates();
}

// What the window holds beyond the captions, as assistive technology gets
// it: the switches' check states, and the description of "=" (where the
// focus rests): the display's number, then a Sto or Rec waiting for its
// digit and help mode. A screen reader speaks a new description of the
// focused control, so the user hears each result without leaving "=", and
// Where Am I tells it again. Set only when it changes: each new description
// is spoken.
void Tcalculator1::showStates() {
  const auto check = [](QAbstractButton* b, bool on) {
    if (b->isChecked() != on) b->setChecked(on);
  };
  check(button("HintBut"), hints_);
  check(button("TapeBut"), tapeOn_);
  check(button("PlacesBut"), button("PlacesBut")->text() == QLatin1String("Sci"));
  check(helpOn_, helpMode_);
  check(helpOff_, helpMode_);

  QStringList waiting;
  if (engine_->storeSelected()) waiting << QString::fromUtf8(kStoWaiting);
  if (engine_->recallSelected()) waiting << QString::fromUtf8(kRecWaiting);
  if (helpMode_) waiting << QString::fromUtf8(kHelpModeOn);
  const QString pending = waiting.join(QStringLiteral(". "));
  if (display_->accessibleDescription() != pending) display_->setAccessibleDescription(pending);
  QStringList said;
  const QString number = display_->text().trimmed();
  if (!number.isEmpty()) said << number;
  if (!pending.isEmpty()) said << pending;
  const QString description = said.join(QStringLiteral(". "));
  if (equals_->accessibleDescription() != description) equals_->setAccessibleDescription(description);
}

bool Tcalculator1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // The focused push button (CT, Print, Copy) takes Enter as it takes
    // space; the colour buttons do so themselves.
    const auto* ke = static_cast<QKeyEvent*>(event);
    auto* push = qobject_cast<QPushButton*>(watched);
    if (push && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
        !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      if (!ke->isAutoRepeat() && push->isEnabled()) push->click();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    if (previewKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event))) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void Tcalculator1::keyPressEvent(QKeyEvent* e) {
  // A key a child did not use comes up here; the child's filter has already
  // offered it to the accelerators and the key map.
  QWidget* focus = QApplication::focusWidget();
  const bool fromChild = focus && focus != this && isAncestorOf(focus);
  if (fromChild || !previewKey(this, e)) QWidget::keyPressEvent(e);
}

bool Tcalculator1::previewKey(QWidget* target, QKeyEvent* e) {
  // F1 does what the Help button does (help mode on; pressed again, the
  // help on help mode, which ends it), as F1 asks for help on every
  // desktop; Shift+F1 opens the About box, the program's own "what is
  // this". Escape leaves help mode. Neither key is in the key map or an
  // accelerator, and the About box and help viewer are left with Escape.
  const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                      Qt::MetaModifier);
  if (e->key() == Qt::Key_F1 && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
    if (!e->isAutoRepeat()) {
      const char* key = mods == Qt::ShiftModifier ? "AboutButton"
                        : helpMode_               ? "SpeedButton1"
                                                  : "SpeedButton2";
      guarded([&] { keyClicked(rowOf(key)); });
    }
    return true;
  }
  if (e->key() == Qt::Key_Escape && mods == Qt::NoModifier && helpMode_) {
    endHelpMode();
    announce(QString::fromUtf8(kHelpModeOff));
    return true;
  }
  // Alt and an accelerator clicks the first enabled button that has it,
  // wherever the focus is (as a typed accelerator does outside the tape).
  if (QAbstractButton* b = altAcceleratorButton(e)) {
    b->click();
    return true;
  }
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  QChar c;
  if (const int pad = numericPadKey(*e)) {
    // The pad's digits and decimal key, also when Num Lock is off (which the
    // program cannot change on every window system) and they come as End,
    // Down, Clear, Delete and the like: the window has no cursor to move.
    c = numericPadChar(pad, QLatin1Char('.'));
  } else if (e->key() == Qt::Key_Backspace) {
    c = QChar('\b');
  } else {
    const QString text = e->text();
    if (text.size() != 1) return false;
    c = text[0];
    // Enter, space and Tab belong to the focused control.
    if (c.unicode() <= 0x20 || c.unicode() == 0x7f) return false;
  }
  // The tape takes characters itself: only the key map applies there.
  if (target != tape_ && c != QChar('\b')) {
    if (QAbstractButton* b = acceleratorButton(c)) {
      b->click();
      return true;
    }
  }
  return FormKeyPress(c);
}

bool Tcalculator1::FormKeyPress(QChar c) {
  for (const KeyMapRow& r : kKeyMap) {
    if (QChar(r.ch) != c) continue;
    if (!r.key) {
      struct Refresh {
        Tcalculator1* w;
        ~Refresh() { w->refresh(); }
      } refreshAfter{this};
      engine_->backspace();
      return true;
    }
    keyClicked(rowOf(r.key));
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Switches and window buttons

void Tcalculator1::hintSwitch() {
  hints_ = !hints_;
  showHintSwitch();
  showStates();
}

void Tcalculator1::showHintSwitch() {
  hintFilter_->setHintsOn(hints_);
  if (!hints_) QToolTip::hideText();
  showSwitch(static_cast<TColorButton*>(button("HintBut")), hints_);
}

// The tape opens and closes in a few width steps.
constexpr int kOpeningWidths[] = {200, 300, kOuterWide};
constexpr int kClosingWidths[] = {350, 300, 200, kOuterNarrow};

void Tcalculator1::tapeSwitch() {
  tapeOn_ = !tapeOn_;
  showSwitch(static_cast<TColorButton*>(button("TapeBut")), tapeOn_);
  showStates();
  if (outerWidth() <= 185) {
    showTapeArea(true);
    for (int w : kOpeningWidths) setOuterWidth(w);
  } else {
    for (int w : kClosingWidths) setOuterWidth(w);
    showTapeArea(false);
  }
}

// The tape and its three buttons lie outside the narrow window while the
// tape is off: hidden then, so that Tab and assistive technology pass them
// by. The tape keeps its lines, and Print and Copy their accelerators.
void Tcalculator1::showTapeArea(bool shown) {
  for (QWidget* w : {static_cast<QWidget*>(tape_), static_cast<QWidget*>(button("ButtonClearTape")),
                     static_cast<QWidget*>(button("ButtonPrint")),
                     static_cast<QWidget*>(button("ButtonCopy"))})
    w->setVisible(shown);
}

// At start-up: the switch as read; a hidden tape's narrow width was given
// before the first show (setVisible).
void Tcalculator1::showTapeSwitch() {
  showSwitch(static_cast<TColorButton*>(button("TapeBut")), tapeOn_);
  showTapeArea(tapeOn_);
}

// Widths are kept in the old window's measure, whose frame added 7 pixels to
// the client width, whatever frame the desktop draws: 403 outside is the full
// 396-pixel client, 184 outside cuts the client at 177, just right of the key
// pad.
int Tcalculator1::outerWidth() const { return layoutWidth_ + kAssumedFrame; }

void Tcalculator1::setOuterWidth(int w) {
  layoutWidth_ = w - kAssumedFrame;
  fitToScreen();
}

void Tcalculator1::fitToScreen(QScreen* at) {
  const QSize layout(layoutWidth_, kClientHeight);
  if (!at) at = screen();
  QSize room = at ? at->availableGeometry().size() : layout;
  // What the frame takes: known once the window manager has framed the
  // window; before that, an ordinary title bar and border are allowed for.
  QSize frame = frameGeometry().size() - size();
  if (frame.isEmpty() && !shown_) {
    const int border = kAssumedFrame;
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    frame = QSize(border, title + border);
  }
  room -= frame;
  QSize need = layout;
  if (need.width() <= room.width() && need.height() <= room.height()) {
    if (scroller_) scroller_->widget()->setFixedSize(layout);
    setFixedSize(layout);
    return;
  }
  if (!scroller_) {
    // The controls move, as they are, into a scrolling area filling the
    // window; nothing else about them changes.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("calculator1Controls"));
    content->setAutoFillBackground(true);
    setColors(content, kTeal, kWhite);
    const QObjectList children = this->children();
    for (QObject* o : children) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w->isWindow()) continue;
      const bool hidden = w->isHidden();
      const QRect g = w->geometry();
      w->setParent(content);
      w->setGeometry(g);
      w->setVisible(!hidden);
    }
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("calculator1Scroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(false);
    setColors(scroller_, kTeal, kWhite);
    scroller_->setWidget(content);
    scroller_->show();
  }
  scroller_->widget()->setFixedSize(layout);
  // A scroll bar in one direction takes room from the other.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
  const bool tall = need.height() > room.height();
  if (tall) need.rwidth() += bar;
  if (need.width() > room.width()) need.rheight() += bar;
  if (!tall && need.height() > room.height()) need.rwidth() += bar;
  const QSize size = need.boundedTo(room).expandedTo(QSize(1, 1));
  setFixedSize(size);
  scroller_->setGeometry(rect());
}

void Tcalculator1::placesSwitch() { engine_->toggleDisplayMode(); }

void Tcalculator1::helpButton() {
  focusEquals();
  if (!helpMode_) {
    helpOff_->hide();
    helpMode_ = true;
    showStates();
    announce(QString::fromUtf8(kHelpModeOn));
  } else {
    fromHelpButton_ = true;
    ShowButtonHelp(QStringLiteral("Help"));
    fromHelpButton_ = false;
    endHelpMode();
  }
}

void Tcalculator1::endHelpMode() {
  helpOff_->show();
  helpMode_ = false;
  showStates();
}

void Tcalculator1::ShowButtonHelp(const QString& topic) { showButtonHelp(this, topic); }

void Tcalculator1::showButtonHelp(QWidget* owner, const QString& topic) {
  // The viewer belongs to the window that asked (a module window asks for
  // its own topic): it is shown above that window, and closing it returns
  // the keys there, not to the main window behind.
  QWidget* parent = owner ? owner->window() : this;
  showHelpTopic(parent, topic, findHelpFile(dir_));
  if (helpMode_ && !fromHelpButton_) endHelpMode();
}

void Tcalculator1::clearMemoryAsked() {
  auto answer = messageBox(
      this, QStringLiteral("You are about to clear all memory locations.  Continue?"),
      QStringLiteral("Confirm"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
      // The focus rests on "=", so Enter comes by habit: it must not wipe
      // all ten locations.
      QMessageBox::No);
  if (answer == QMessageBox::Yes) engine_->clearMemory();
}

void Tcalculator1::showAbout() {
  TAboutCal about(this);
  about.exec();
}

}  // namespace tvx
