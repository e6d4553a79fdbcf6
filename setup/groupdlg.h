#pragma once
// The group dialog: which program-manager group gets the calculator, under
// which description. OK sends the group commands, Cancel skips them; both end
// the installation.
#include <QDialog>
#include <QElapsedTimer>
#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tvx {

class SetupProgram;

class TGroupDlg : public QDialog {
  Q_OBJECT
 public:
  TGroupDlg(SetupProgram& program, QWidget* parent);

  QFrame* Bevel1 = nullptr;
  QLabel* Label1 = nullptr;  // "Program Manager Group:"
  QComboBox* ComboBox1 = nullptr;
  QLabel* Label2 = nullptr;  // "Program Manager Command Line:"
  QLineEdit* Edit1 = nullptr;
  QLabel* Label3 = nullptr;  // "Item description:"
  QLineEdit* Edit2 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

  // Shown instead of the final message when the dialog is cancelled after
  // its menu entries could not be written: the files are in place, the menu
  // entries are not.
  static QString notInMenuMessage(const QString& target);

  // The README item's command line built at the last activation.
  const std::string& readmeCommandLine() const { return readmeLine_; }

  // Fills the dialog: command line, group list, group name "Tivadex".
  void FormActivate();
  void OKBtnClick();
  void CancelBtnClick();
  void HelpBtnClick();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Esc and the window's close button (which Qt turns into reject()) are
  // Cancel, as for any dialog with a cancel button; the installation then
  // ends with its message. Nothing while a copy runs again (the dialog is
  // disabled then), and only hiding when OK or Cancel closes the dialog.
  void reject() override;

 private:
  SetupProgram& program_;
  std::string readmeLine_;
  // When the refusal message closed: the activation that follows it must not
  // replace what the user typed.
  QElapsedTimer refusedAt_;
  // The menu entries could not all be written.
  bool notRegistered_ = false;
  bool leaving_ = false;  // OK or Cancel is closing the dialog
};

}  // namespace tvx
