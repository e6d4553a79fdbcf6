#include "setup/drivesdlg.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

#include "platform/msgbox.h"
#include "setup/copydlg.h"
#include "setup/diskspace.h"
#include "setup/groupcommands.h"
#include "setup/groupdlg.h"
#include "setup/installcopier.h"
#include "setup/installdlg.h"
#include "setup/setuphelp.h"
#include "setup/setupprogram.h"
#include "setup/setupstyle.h"
#include "setup/targetrules.h"

namespace tvx {

namespace {

using setupstyle::Face;

// Thrown through the copy when the program is ended during it.
struct CopyAborted {};

const QString kInitialBanner = QStringLiteral(
    "  Setup is about to install  Tivadex , the Scientific/Financial calculator on your       "
    "system. The default installation is shown above.  If this is not correct, make the   "
    "necessary changes before selecting 'OK'.");

struct LabelRow {
  QLabel* TDrivesDlg::*member;
  const char* name;
  const char* text;
  QRect geometry;
  Face face;
  int pixels;
  QColor colour;
  Qt::Alignment align;
};

struct ButtonRow {
  QPushButton* TDrivesDlg::*member;
  const char* name;
  const char* caption;
  QStyle::StandardPixmap glyph;
  int x;
  void (TDrivesDlg::*handler)();
};

// One step of the copy: the banner shown before it (if any), the file, whether
// the copy dialog is shown (again), and the pauses around the copy.
struct CopyStep {
  const char* banner;
  const char* file;
  bool showDialog;
  bool pauseBefore;
  bool pauseAfter;
};

constexpr CopyStep kCopySteps[] = {
    {"SETUP is copying the Tivadex files to your hard drive.  Please be patient . . .",
     "README.1ST", true, true, true},
    {"Tivadex features integrated help!!!", "CALC.ELP", false, false, true},
    {"Tivadex incorporates a calculator tape feature!", "SETUP.EXE", true, false, true},
    {nullptr, "TIVADEX.EXE", false, false, false},
};
constexpr const char* kLastBanner =
    "Tivadex features scientific, financial and geometric functions!";

}  // namespace

TDrivesDlg::TDrivesDlg(SetupProgram& program, QWidget* parent)
    : QDialog(parent), program_(program) {
  setObjectName(QStringLiteral("DrivesDlg"));
  setWindowTitle(QStringLiteral("Installation"));
  setAccessibleName(windowTitle());
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(586, 420);
  setupstyle::setBackground(this, kNavy);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Raised);
  Bevel1->setLineWidth(1);
  Bevel1->setMidLineWidth(1);
  Bevel1->setGeometry(8, 8, 570, 356);

  const LabelRow labels[] = {
      {&TDrivesDlg::Label4,
       "Label4",
       "Tivadex",
       {16, 18, 554, 40},
       Face::Serif,
       32,
       kYellow,
       Qt::AlignHCenter | Qt::AlignVCenter},
      {&TDrivesDlg::Label5,
       "Label5",
       "The Scientific/Financial/Geometry Calculator",
       {16, 62, 554, 26},
       Face::Serif,
       19,
       kLime,
       Qt::AlignHCenter | Qt::AlignVCenter},
      {&TDrivesDlg::Label6,
       "Label6",
       "Version 5.6",
       {16, 90, 554, 16},
       Face::Serif,
       11,
       kLime,
       Qt::AlignHCenter | Qt::AlignVCenter},
      {&TDrivesDlg::Label1,
       "Label1",
       "Installing from:",
       {38, 134, 140, 20},
       Face::Sans,
       13,
       kLime,
       Qt::AlignLeft | Qt::AlignVCenter},
      {&TDrivesDlg::Label3,
       "Label3",
       "Installing to:",
       {38, 170, 140, 20},
       Face::Sans,
       13,
       kLime,
       Qt::AlignLeft | Qt::AlignVCenter},
  };
  for (const LabelRow& r : labels) {
    auto* l = new QLabel(QString::fromUtf8(r.text), this);
    l->setObjectName(QLatin1String(r.name));
    l->setGeometry(r.geometry);
    l->setFont(setupstyle::font(r.face, r.pixels, true));
    l->setAlignment(r.align);
    setupstyle::setTextColours(l, r.colour);
    this->*(r.member) = l;
  }

  auto makeField = [this](const char* name, QLabel* caption, int y) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(200, y, 333, 24);
    caption->setBuddy(e);
    e->setAccessibleName(caption->text());
    return e;
  };
  Edit1 = makeField("Edit1", Label1, 132);
  Edit2 = makeField("Edit2", Label3, 168);
  Edit2->setText(QDir::homePath() + QStringLiteral("/TIVADEX"));

  Label2 = new QLabel(kInitialBanner, this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(38, 220, 509, 57);
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label2->setFont(setupstyle::font(Face::Sans, 13, true));
  setupstyle::setTextColours(Label2, kBlue, kWhite);

  const ButtonRow buttons[] = {
      {&TDrivesDlg::OKBtn, "OKBtn", "OK", QStyle::SP_DialogOkButton, 146, &TDrivesDlg::OKBtnClick},
      {&TDrivesDlg::CancelBtn, "CancelBtn", "Abort", QStyle::SP_BrowserStop, 249,
       &TDrivesDlg::CancelBtnClick},
      {&TDrivesDlg::HelpBtn, "HelpBtn", "&Help", QStyle::SP_DialogHelpButton, 352,
       &TDrivesDlg::HelpBtnClick},
  };
  for (const ButtonRow& r : buttons) {
    auto* b = setupstyle::dialogButton(this, r.name, r.caption, r.glyph, QRect(r.x, 376, 89, 33));
    connect(b, &QPushButton::clicked, this, r.handler);
    this->*(r.member) = b;
  }
  OKBtn->setDefault(true);

  setTabOrder(OKBtn, CancelBtn);
  setTabOrder(CancelBtn, HelpBtn);
  setTabOrder(HelpBtn, Edit1);
  setTabOrder(Edit1, Edit2);

  FormCreate();
}

QString TDrivesDlg::bannerText(const QString& message) {
  // The message goes below the banner's first line. A run of blanks cannot
  // do that here (a word-wrapped label never breaks inside one, so the
  // message's first word would stay on the first line): a line break does.
  return QLatin1Char('\n') + message;
}

void TDrivesDlg::FormCreate() {
  if (program_.copyDlg()) program_.copyDlg()->hide();
  Edit1->setText(QDir::currentPath());
}

void TDrivesDlg::showEvent(QShowEvent* event) {
  if (!placed_) {
    setupstyle::centreOnScreen(this);
    placed_ = true;
  }
  QDialog::showEvent(event);
  if (OKBtn->isEnabled()) OKBtn->setFocus();
}

void TDrivesDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  FormPaint();
}

void TDrivesDlg::FormPaint() {
  if (!program_.installComplete || finishQueued_) return;
  // The final message is a modal box: it is shown once this paint is over.
  finishQueued_ = true;
  QMetaObject::invokeMethod(
      this, [this] { program_.finish(); }, Qt::QueuedConnection);
}

void TDrivesDlg::closeEvent(QCloseEvent* event) {
  // The dialog is the installer's only way on; it goes when the program ends.
  if (!program_.ended()) event->ignore();
}

void TDrivesDlg::reject() {}

void TDrivesDlg::setFieldsVisible(bool visible) {
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label3),
                     static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2)}) {
    w->setVisible(visible);
  }
}

void TDrivesDlg::setBanner(const QString& message) {
  Label2->setText(bannerText(message));
  Label2->repaint();
}

void TDrivesDlg::setBusyCursors(bool busy) {
  for (QWidget* w : {static_cast<QWidget*>(program_.installDlg()),
                     static_cast<QWidget*>(program_.copyDlg()), static_cast<QWidget*>(this)}) {
    if (!w) continue;
    if (busy) {
      w->setCursor(Qt::WaitCursor);
    } else {
      w->unsetCursor();
    }
  }
}

void TDrivesDlg::error(const QString& text) {
  messageBox(this, text, QStringLiteral("Error"), QMessageBox::Critical, QMessageBox::Ok);
}

bool TDrivesDlg::confirm(const QString& text) {
  return messageBox(this, text, QStringLiteral("Confirm"), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

void TDrivesDlg::backToDialog() {
  program_.copyDlg()->hide();
  setFieldsVisible(true);
  // A copy that failed half-way leaves its progress message behind.
  Label2->setText(kInitialBanner);
}

void TDrivesDlg::OKBtnClick() {
  if (copying_) return;
  setFieldsVisible(false);
  const std::string typed = Edit2->text().toStdString();
  const QString targetText = Edit2->text();
  const std::string source = Edit1->text().toStdString();

  // Only the last level of the target may be new. A newline or tab is no
  // part of a folder anyone means to install to (and would break the menu
  // entries' command lines after the copy).
  const std::optional<std::string> parent = targetParent(typed);
  if (holdsControlCharacter(typed) || !parent || !directoryPresent(*parent)) {
    error(QStringLiteral("The path you specified is not valid . . ."));
    return backToDialog();
  }
  // From here on the target as an absolute path, as the menu entries need it.
  const std::string target = program_.targetPath();
  // The menu entries are made from the target's command lines: a target
  // they cannot be made from is refused now, while it can still be changed,
  // before anything is made or copied.
  if (const auto refusal = refuseTarget(target, textViewerDirPrefix())) {
    error(QString::fromStdString(*refusal));
    return backToDialog();
  }
  const bool exists = directoryPresent(target);
  const bool root = exists && isRootDirectory(target);
  if (root && !confirm(targetText + QStringLiteral(" is the root directory. Proceed?"))) {
    return backToDialog();
  }
  if (sameDirectory(target, source)) {
    error(QStringLiteral("The source and destination directories cannot be the same!"));
    return backToDialog();
  }
  bool created = false;
  if (exists && !root) {
    if (!confirm(targetText + QStringLiteral(" already exits. Proceed?"))) return backToDialog();
  } else if (!exists) {
    if (::mkdir(target.c_str(), 0777) != 0) {
      error(QStringLiteral("Cannot create ") + targetText + QStringLiteral(". Invalid path . . ."));
      return backToDialog();
    }
    created = true;
  }
  // Refused before anything is copied: a folder made just now goes again
  // (rmdir removes it only while it is empty), so the target is left as it
  // was found.
  auto undoCreate = [&] {
    if (created) ::rmdir(target.c_str());
  };

  InstallCopier copier(source, target);
  try {
    copier.measure();
  } catch (const InstallFileError& e) {
    undoCreate();
    error(QString::fromStdString(e.what()));
    return backToDialog();
  }
  if (!targetHasRoom(target, copier.totalBytes())) {
    undoCreate();
    error(QString::fromStdString(diskSpaceMessage(copier.totalBytes())));
    program_.endProgram();
    return;
  }

  setBusyCursors(true);
  copying_ = true;
  OKBtn->setEnabled(false);
  HelpBtn->setEnabled(false);
  // A copy run again from the group step: the group dialog takes no input
  // until it is over (its OK or Cancel would end the program mid-copy).
  program_.groupDlg()->setEnabled(false);
  program_.copyDlg()->copying = true;
  auto done = [this] {
    copying_ = false;
    program_.copyDlg()->copying = false;
    OKBtn->setEnabled(true);
    HelpBtn->setEnabled(true);
    program_.groupDlg()->setEnabled(true);
    setBusyCursors(false);
  };
  try {
    copySequence(copier);
  } catch (const CopyAborted&) {
    done();
    return;
  } catch (const InstallFileError& e) {
    done();
    // The copy window stays on top of everything else: the box belongs to
    // it, so that it shows above it; the window is hidden once the box has
    // been answered.
    messageBox(program_.copyDlg(), QString::fromStdString(e.what()), QStringLiteral("Error"),
               QMessageBox::Critical, QMessageBox::Ok);
    return backToDialog();
  }
  done();

  program_.copyDlg()->close();
  program_.windowsDirPrefix = textViewerDirPrefix();
  program_.installComplete = false;
  program_.groupDlg()->show();
  program_.groupDlg()->raise();
  program_.groupDlg()->activateWindow();
}

void TDrivesDlg::copySequence(InstallCopier& copier) {
  TCopyDlg* dlg = program_.copyDlg();
  auto pause = [this] {
    program_.pause(1);
    if (program_.ended()) throw CopyAborted{};
  };
  // Keeps the windows painted and Abort answering during a long copy. A round
  // of events after every block would cost more than the copy itself, so it
  // runs when some time has passed, and always when a file is complete.
  constexpr qint64 kEventIntervalMs = 15;
  QElapsedTimer sinceEvents;
  sinceEvents.start();
  auto progress = [this, dlg, &sinceEvents](int filePercent, int totalPercent) {
    dlg->setFilePercent(filePercent);
    dlg->setTotalPercent(totalPercent);
    if (filePercent < 100 && sinceEvents.elapsed() < kEventIntervalMs) return;
    QCoreApplication::processEvents();
    sinceEvents.restart();
    if (program_.ended()) throw CopyAborted{};
  };

  dlg->setFilePercent(0);
  dlg->setTotalPercent(0);
  for (const CopyStep& step : kCopySteps) {
    if (step.banner) setBanner(QString::fromUtf8(step.banner));
    dlg->setCaption(QStringLiteral("Copying file %1 . . .").arg(QString::fromUtf8(step.file)));
    if (step.showDialog) dlg->show();
    if (step.pauseBefore) pause();
    copier.copyFile(step.file, progress);
    dlg->Gauge1->repaint();
    if (step.pauseAfter) pause();
  }
  setBanner(QString::fromUtf8(kLastBanner));
  pause();
}

void TDrivesDlg::CancelBtnClick() { program_.endProgram(); }

void TDrivesDlg::HelpBtnClick() {
  showSetupHelp(this, QStringLiteral("Installation"), program_.helpFile);
}

}  // namespace tvx
