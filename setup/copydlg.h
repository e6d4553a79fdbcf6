#pragma once
// The copy progress window: the file being copied with its bar, and the bar
// of the whole installation.
#include <QDialog>

class QLabel;
class QProgressBar;

namespace tvx {

class TCopyDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TCopyDlg(QWidget* parent);

  // Sets the caption label ("Copying file ...") and redraws it at once.
  void setCaption(const QString& text);
  // Sets the bars; a bar whose value changes is redrawn at once.
  void setFilePercent(int percent);
  void setTotalPercent(int percent);

  QLabel* Label1 = nullptr;
  QProgressBar* Gauge2 = nullptr;  // the current file
  QLabel* Label2 = nullptr;
  QProgressBar* Gauge1 = nullptr;  // the whole installation

  // While the copy runs the window cannot be closed.
  bool copying = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Esc: nothing while the copy runs (only Abort stops it).
  void reject() override;
  void showEvent(QShowEvent* event) override;
};

}  // namespace tvx
