#pragma once
// The target dialog: where to install from and to, the banner that reports
// the copy, and OK / Abort / Help. OK runs the installation procedure.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace tvx {

class SetupProgram;
class InstallCopier;

class TDrivesDlg : public QDialog {
  Q_OBJECT
 public:
  TDrivesDlg(SetupProgram& program, QWidget* parent);

  // The banner text as set for a progress message: the text, starting on the
  // banner's second line.
  static QString bannerText(const QString& message);

  QFrame* Bevel1 = nullptr;
  QLabel* Label4 = nullptr;  // "Tivadex"
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label1 = nullptr;    // "Installing from:"
  QLineEdit* Edit1 = nullptr;  // source
  QLabel* Label3 = nullptr;    // "Installing to:"
  QLineEdit* Edit2 = nullptr;  // target
  QLabel* Label2 = nullptr;    // banner
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;  // "Abort"
  QPushButton* HelpBtn = nullptr;

  void OKBtnClick();
  void CancelBtnClick();
  void HelpBtnClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void FormCreate();
  void FormPaint();
  void setFieldsVisible(bool visible);
  void setBanner(const QString& message);
  void setBusyCursors(bool busy);
  void backToDialog();
  void copySequence(InstallCopier& copier);
  void error(const QString& text);
  bool confirm(const QString& text);

  SetupProgram& program_;
  bool copying_ = false;
  bool placed_ = false;
  bool finishQueued_ = false;
};

}  // namespace tvx
