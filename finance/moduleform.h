#pragma once
// The frame every financial module window shares.
//
// How a module window is written on it:
//   class TXxxForm : public ModuleForm {
//     TXxxForm(QWidget* parent) : ModuleForm(parent, {"Caption", w, h, "HelpTopic"}) {
//       // controls, placed in content() (a grid) or in a RadioGroup:
//       auto* f = entryField("XxxEnter", "Accessible name:", 13, "Hint text.|");
//       auto* list = periodList("XxxDropDownBox", periodNames(kStandardPeriods), "Hint.|");
//       label("XxxPeriodLabel", "Compounding Period:", list);  // the list's label
//       auto* spin = spinField("XxxSpin", "Number of Years:", 1, 100, 1, 3);
//       label("XxxYearsLabel", "Number of Years:", spin);
//       selectOnEntry(spin); zeroOnExit(f); onFocusOut(f, [] {...});
//       addButtons({"SolveButton", "Solve hint.|", "CloseButton", "Return to calculator.",
//                   "HelpButton"});
//       connect(solveButton(), &QPushButton::clicked, this, &TXxxForm::SolveButtonClick);
//     }
//     void SolveButtonClick() {
//       XxxFields f = readControls();              // texts of the fields
//       runSolve(f, [&](XxxFields& g) { return solveXxx(g, choices); },
//                [&](const XxxFields& g) { writeControls(g); });
//     }
//     void formActivate() override { ... }       // when it becomes the active window
//   };
// runSolve writes the fields back even when the calculation throws (results
// written before the failure stay), lets the error go on to the general error
// box, shows the module error box ("ERROR!") for a failed test, and otherwise
// appends the tape block to services().tape().
// Close, the system menu, Alt+F4 and Escape all close through the roll-up;
// Help opens services().showButtonHelp(topic); tooltips show the hint text
// before the first "|", and only while services().hintsOn().
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "finance/conventions.h"
#include "platform/application.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QWindow;

namespace tvx {

class NumericField;

class ModuleForm : public QDialog {
  Q_OBJECT
 public:
  ~ModuleForm() override;

  enum class FrameKind {
    MinimizeClose,  // title bar with minimize and close (most windows)
    Standard,       // the standard set of frame buttons (pricing)
    FixedOnTop,     // fixed dialog border, stays on top (dividend)
  };
  struct Frame {
    QString caption;
    int width;  // inside size in pixels
    int height;
    QString helpTopic;
    FrameKind kind = FrameKind::MinimizeClose;
  };
  struct Buttons {
    QString solveName;
    QString solveHint;
    QString closeName;
    QString closeHint;  // "Return to calculator." in most windows
    QString helpName;
  };

  // The outside height (title bar and border included) and setting it.
  int outsideHeight() const;
  void setOutsideHeight(int h);
  // The outside heights the last closing went through: 5s, 4s, 3s, 2s, s, 0.
  const std::vector<int>& rollUpHeights() const { return rollUp_; }

  QPushButton* solveButton() const { return solve_; }
  QPushButton* closeButton() const { return close_; }
  QPushButton* helpButton() const { return help_; }
  const QString& helpTopic() const { return frame_.helpTopic; }

  // Hint text as a tooltip: the part before the first "|".
  static QString tooltipOf(std::string_view hint);

  // The height the window's frame adds (title bar and borders): its own once
  // the window manager has framed it; before that, or while the window system
  // reports a passing value (while a window is being framed or resized it
  // can report one computed from sizes the X server and the program do not
  // yet agree on, even a negative one), what the frame of the program's
  // active window, or of another of its windows, adds.
  int frameHeight() const;

 protected:
  ModuleForm(QWidget* parent, Frame frame);

  // The grid the controls go in, above the button row.
  QGridLayout* content() const { return content_; }

  // An entry field: one line, right-aligned, lime on black, 13-pixel bold.
  // typingLimit 0 = no limit.
  NumericField* entryField(const QString& name, const QString& accessibleName, int typingLimit,
                           std::string_view hint, const QString& startText = {}, bool bold = true);
  // A read-only result field looking the same.
  NumericField* resultField(const QString& name, const QString& accessibleName,
                            std::string_view hint, bool bold = true);
  // A label; with a buddy the buddy is announced by this caption too.
  QLabel* label(const QString& name, const QString& caption, QWidget* buddy = nullptr);
  // A fixed drop-down list (no typing) holding the names given; first item
  // chosen. It takes no accessible name: a screen reader reads the item it
  // shows, and its label (a label() with the list as buddy) through the
  // "labelled by" relation.
  QComboBox* periodList(const QString& name, const std::vector<std::string>& items,
                        std::string_view hint);
  // A spin field; maxDigits limits typing only (the arrows reach max). Its
  // label, too, has it as buddy; the name given is the label's caption.
  QSpinBox* spinField(const QString& name, const QString& accessibleName, int min, int max,
                      int start, int maxDigits);
  // The Solve, Close and Help buttons along the bottom edge.
  void addButtons(const Buttons& b);

  // Tooltip from a hint, shown only while the main window's hint switch is on.
  void setHint(QWidget* w, std::string_view hint);
  // Select-on-entry: the whole text is selected when the focus enters.
  void selectOnEntry(QWidget* w);
  // Zero-on-exit: an empty field becomes "0" when the focus leaves it.
  void zeroOnExit(NumericField* f);
  // Runs fn when the focus moves from w to another control of the window.
  void onFocusOut(QWidget* w, std::function<void()> fn);

  // The module error box: the message, "ERROR!", stop icon, OK.
  void moduleError(const std::string& message);
  // Ends a Solve: the module error box, or the block appended to the tape.
  void finishSolve(const SolveResult& r);

  template <class Fields, class Solve, class WriteBack>
  void runSolve(Fields& fields, Solve&& solve, WriteBack&& writeBack) {
    SolveResult r;
    try {
      r = solve(fields);
    } catch (...) {
      writeBack(fields);
      throw;
    }
    writeBack(fields);
    finishSolve(r);
  }

  // Called each time the window becomes the program's active window (not
  // when the user merely comes back from another program).
  virtual void formActivate() {}

  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void onFocusWindowChanged(QWindow* w);
  void showHelp();
  void spreadRows();

  Frame frame_;
  QGridLayout* content_;
  QGridLayout* buttonRow_;
  QPushButton* solve_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* help_ = nullptr;
  std::vector<int> rollUp_;
  bool closing_ = false;
  bool centred_ = false;
  QPointer<QWindow> lastProgramWindow_;
  struct FocusHook {
    QObject* widget;
    int type;  // QEvent::FocusIn or FocusOut
    std::function<void()> fn;
  };
  std::vector<FocusHook> focusHooks_;
  std::vector<std::pair<QObject*, int>> digitLimits_;
};

}  // namespace tvx
