/*
 * Builds the group dialog and runs its choice of ending. Each window activation refills the group
 * list from the program manager and resets the group name. The one activation that follows a
 * refusal or failure message is skipped, so typed values survive. OK checks the values and sends
 * the four commands: if any fail, the dialog stays open with a message; otherwise it closes and
 * leaves the final message to the target dialog. Cancel, Esc and the close button end the
 * installation through program_.finish(), and leaving_ stops a second ending from starting once
 * one is under way.
 */
#include "setup/groupdlg.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "platform/msgbox.h"
#include "setup/drivesdlg.h"
#include "setup/groupcommands.h"
#include "setup/installdlg.h"
#include "setup/setuphelp.h"
#include "setup/setupprogram.h"
#include "setup/setupstyle.h"

namespace tvx {

namespace {

// Each entry is one line of the explanation; the constructor joins them with newlines, so these
// are the memo's line breaks.
const char* const kMemoLines[] = {
    "SETUP is about to install a new Program ",
    "Manager Group and  to install the ",
    "necessary program item icons into the ",
    "group.  If necessary, you may select an ",
    "existing group into which to install the ",
    "program icons and you may enter a different ",
    "program item description.",
};

// One button per entry: the member that receives it, its object name, caption, standard icon, x
// position and click slot, so that the loop builds all three buttons the same way.
struct ButtonRow {
  QPushButton* TGroupDlg::*member;
  const char* name;
  const char* caption;
  QStyle::StandardPixmap glyph;
  int x;
  void (TGroupDlg::*handler)();
};

// A WindowActivate that arrives less than this long after refusedAt_ was started counts as the
// return from the message box, and is skipped once.
constexpr qint64 kRefusalGraceMs = 1000;

}  // namespace

TGroupDlg::TGroupDlg(SetupProgram& program, QWidget* parent) : QDialog(parent), program_(program) {
  setObjectName(QStringLiteral("GroupDlg"));
  setWindowTitle(QStringLiteral("Program Manager Group Installation"));
  setAccessibleName(windowTitle());
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(317, 371);
  setupstyle::setBackground(this, kSilver);
  setFont(setupstyle::font(setupstyle::Face::Sans, 11, true));

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Raised);
  Bevel1->setGeometry(8, 8, 301, 310);

  // The three captions, each above the field it names.
  struct Row {
    QLabel* TGroupDlg::*label;
    const char* labelName;
    const char* caption;
    int y;
  };
  const Row rows[] = {
      {&TGroupDlg::Label1, "Label1", "Program Manager Group:", 18},
      {&TGroupDlg::Label2, "Label2", "Program Manager Command Line:", 66},
      {&TGroupDlg::Label3, "Label3", "Item description:", 114},
  };
  for (const Row& r : rows) {
    auto* l = new QLabel(QString::fromUtf8(r.caption), this);
    l->setObjectName(QLatin1String(r.labelName));
    l->setGeometry(20, r.y, 277, 16);
    // The label is stored through the row's member pointer, so Label1 to Label3 are set before the
    // buddies loop reads them.
    this->*(r.label) = l;
  }

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  // A typed name is not added to the list; OKBtnClick reads it from currentText().
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->setGeometry(20, 36, 277, 24);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // Edit1 only shows the calculator's command line; OKBtnClick rebuilds that line from the target
  // path rather than reading this field.
  Edit1->setReadOnly(true);
  Edit1->setGeometry(20, 84, 277, 24);

  // FormActivate never resets Edit2, so a changed description survives reactivation.
  Edit2 = new QLineEdit(QStringLiteral("Tivadex"), this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setGeometry(20, 132, 277, 24);

  const std::pair<QLabel*, QWidget*> buddies[] = {
      {Label1, ComboBox1}, {Label2, Edit1}, {Label3, Edit2}};
  for (auto [label, field] : buddies) {
    label->setBuddy(field);
    field->setAccessibleName(label->text());
  }

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  QStringList lines;
  for (const char* line : kMemoLines) lines << QString::fromUtf8(line);
  Memo1->setPlainText(lines.join(QLatin1Char('\n')));
  Memo1->setGeometry(28, 170, 261, 101);
  Memo1->setAccessibleName(QStringLiteral("Explanation"));
  // Tab moves on to the buttons, as in every other box of the dialog,
  // rather than typing a tab character into the explanation.
  Memo1->setTabChangesFocus(true);

  const ButtonRow buttons[] = {
      {&TGroupDlg::OKBtn, "OKBtn", "OK", QStyle::SP_DialogOkButton, 14, &TGroupDlg::OKBtnClick},
      {&TGroupDlg::CancelBtn, "CancelBtn", "Cancel", QStyle::SP_DialogCancelButton, 114,
       &TGroupDlg::CancelBtnClick},
      {&TGroupDlg::HelpBtn, "HelpBtn", "&Help", QStyle::SP_DialogHelpButton, 214,
       &TGroupDlg::HelpBtnClick},
  };
  for (const ButtonRow& r : buttons) {
    auto* b = setupstyle::dialogButton(this, r.name, r.caption, r.glyph, QRect(r.x, 328, 89, 33));
    connect(b, &QPushButton::clicked, this, r.handler);
    this->*(r.member) = b;
  }
  // Enter in any field presses OK.
  OKBtn->setDefault(true);

  // The tab chain starts at OK, the button that showEvent focuses.
  setTabOrder(OKBtn, CancelBtn);
  setTabOrder(CancelBtn, HelpBtn);
  setTabOrder(HelpBtn, ComboBox1);
  setTabOrder(ComboBox1, Edit1);
  setTabOrder(Edit1, Memo1);
  setTabOrder(Memo1, Edit2);
}

bool TGroupDlg::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    if (refusedAt_.isValid() && refusedAt_.elapsed() < kRefusalGraceMs) {
      // Only one activation is skipped: a later one refills the dialog as usual.
      refusedAt_.invalidate();
    } else {
      FormActivate();
    }
  }
  return QDialog::event(event);
}

void TGroupDlg::showEvent(QShowEvent* event) {
  setupstyle::centreOnScreen(this);
  QDialog::showEvent(event);
  OKBtn->setFocus();
}

void TGroupDlg::FormActivate() {
  // The list is cleared first because every activation appends the groups again.
  ComboBox1->clear();
  const std::string target = program_.targetPath();
  Edit1->setText(QString::fromStdString(calculatorCommandLine(target)));
  // This line is kept for readmeCommandLine(); OKBtnClick builds its own from the current target.
  readmeLine_ = tvx::readmeCommandLine(program_.windowsDirPrefix, target);
  for (const std::string& g : fetchGroups(program_.programManager())) {
    ComboBox1->addItem(QString::fromStdString(g));
  }
  // Adding items to an empty editable box shows the first group; this puts the default name back
  // over it.
  ComboBox1->setEditText(QStringLiteral("Tivadex"));
}

void TGroupDlg::OKBtnClick() {
  const std::string group = ComboBox1->currentText().toStdString();
  const std::string description = Edit2->text().toStdString();
  const std::string calculatorLine = calculatorCommandLine(program_.targetPath());
  const std::string readmeLine =
      tvx::readmeCommandLine(program_.windowsDirPrefix, program_.targetPath());
  if (auto refusal = refuseGroupValues(group, description, calculatorLine, readmeLine)) {
    // Nothing was sent: a Cancel after this is a plain Cancel.
    messageBox(this, QString::fromStdString(*refusal), QStringLiteral("Error"),
               QMessageBox::Critical, QMessageBox::Ok);
    // The timer starts after messageBox returns, so the activation that follows is skipped.
    refusedAt_.start();
    return;
  }
  const std::vector<std::string> failures = sendGroupCommands(
      program_.programManager(), groupCommands(group, description, calculatorLine, readmeLine));
  if (!failures.empty()) {
    // Never the final message over a menu that was not made: say what could
    // not be written and stay, so the user can put it right and press OK
    // again, or Cancel.
    QStringList reasons;
    for (const std::string& f : failures) reasons << QString::fromStdString(f);
    messageBox(this,
               QStringLiteral("The menu entries could not be written: %1.")
                   .arg(reasons.join(QStringLiteral("; "))),
               QStringLiteral("Error"), QMessageBox::Critical, QMessageBox::Ok);
    // A later Cancel then finishes with notInMenuMessage instead of the plain final message.
    notRegistered_ = true;
    refusedAt_.start();
    return;
  }
  program_.installComplete = true;
  notRegistered_ = false;
  if (QWidget* backdrop = program_.installDlg()) {
    backdrop->raise();
    backdrop->activateWindow();
  }
  // leaving_ is set before close(), because closing reaches reject(), which must then only hide
  // the dialog instead of running Cancel.
  leaving_ = true;
  close();
  // The target dialog shows the final message when it is next painted.
  if (QWidget* drives = program_.drivesDlg()) {
    drives->raise();
    drives->update();
  }
}

// For a target of "/opt/tivadex/", this gives "Tivadex has been copied to /opt/tivadex/, but its
// menu entries could not be made."
QString TGroupDlg::notInMenuMessage(const QString& target) {
  return QStringLiteral("Tivadex has been copied to %1, but its menu entries could not be made.")
      .arg(target);
}

void TGroupDlg::reject() {
  if (leaving_) {
    QDialog::reject();  // hides it
  } else if (isEnabled()) {
    // While the dialog is disabled, Esc and the close button do nothing at all.
    CancelBtnClick();
  }
}

void TGroupDlg::CancelBtnClick() {
  // A second Cancel, or a Cancel after OK has started closing, would call finish() twice.
  if (leaving_) return;
  leaving_ = true;
  close();
  // Cancel skips the menu on purpose, and the files are in place: that is an
  // installation. After an OK whose entries could not be written it is said
  // as it is.
  if (notRegistered_) {
    program_.finish(notInMenuMessage(QString::fromStdString(program_.targetPath())));
  } else {
    program_.finish();
  }
}

void TGroupDlg::HelpBtnClick() {
  showSetupHelp(this, QStringLiteral("Group Creation"), program_.helpFile);
  // Back from the viewer the dialog is active again and fills itself anew.
  activateWindow();
  FormActivate();
}

}  // namespace tvx
