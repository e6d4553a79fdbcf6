#pragma once
// The help viewer: a small modal window showing one topic of the help file,
// the heading "*** <topic> ***" followed by the topic's fifty lines, with an
// OK button below. The calculator and the installer each use their own
// style of it (caption, width, stay-on-top).
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace tvx {

struct HelpViewerStyle {
  QString caption;
  int clientWidth;
  int memoWidth;
  bool stayOnTop;

  // "Help", 352 x 219 with a 350 x 180 text box.
  static HelpViewerStyle calculator();
  // "Setup Help", 385 wide with a text box as wide, on top of other windows.
  static HelpViewerStyle setup();
};

class THelpForm : public QDialog {
  Q_OBJECT
 public:
  explicit THelpForm(QWidget* parent = nullptr,
                     const HelpViewerStyle& style = HelpViewerStyle::calculator());

  // The help file read; by default CALC.ELP beside the running program.
  void setHelpFile(const std::string& path) { helpFile_ = path; }
  const std::string& helpFile() const { return helpFile_; }

  // Fills the text box: the heading, then the topic's fifty lines.
  void loadTopic(const QString& topic);
  // Fills the text box and shows the viewer modally until OK or closing.
  void showTopic(const QString& topic);

  // The text box's lines (the heading first).
  QStringList lines() const;
  QPlainTextEdit* memo() const { return memo_; }
  QPushButton* okButton() const { return ok_; }

  // Tests: when set, showTopic() calls the hook with the filled viewer
  // instead of running the modal loop.
  using ShownHook = std::function<void(THelpForm&)>;
  static void setShownHook(ShownHook hook);

 private:
  QPlainTextEdit* memo_ = nullptr;
  QPushButton* ok_ = nullptr;
  std::string helpFile_;
};

// CALC.ELP beside the running program (the installer's help; the calculator
// passes its own file, see findHelpFile).
std::string defaultHelpFile();

// Creates a viewer owned by parent, shows the topic modally and releases it.
// An empty helpFile means defaultHelpFile().
void showHelpTopic(QWidget* parent, const QString& topic, const std::string& helpFile = {},
                   const HelpViewerStyle& style = HelpViewerStyle::calculator());

}  // namespace tvx
