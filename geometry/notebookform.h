#pragma once
// A geometry notebook window built from its table (geometry/page.h).
//
// A window is one SolverNotebook: give it to NotebookForm and every page,
// picture, instruction text, field, caption, type switch, spin field and the
// four buttons (Clear, Solve, Close, Help) are made from it. Solve runs the
// page through solvePage() on the fields' texts; the invalid-data report
// ("Error" dialog, then ClearEmAll), the "Information" dialog and the general
// error box for faults (results written before the fault stay) are handled
// here. A window class is then a constructor plus, where the window has rules
// of its own, the two hooks below:
//
//   class TVolumeForm : public NotebookForm {
//    public:
//     explicit TVolumeForm(QWidget* parent = nullptr)
//         : NotebookForm(volumeNotebook(), parent) {}
//   };
//
// Pictures are SVG resources; a window whose resources live in a static
// library initialises them (Q_INIT_RESOURCE) before building, see areaform.cpp.
//
// A page's controls are made when the page is first shown or first needed
// (any accessor below that reaches into a page builds it), so opening a
// window costs only its first page. A page never built holds no entry, so
// clearing it is nothing to do.
#include <QDialog>
#include <string>
#include <vector>

#include "geometry/page.h"

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace tvx {

class NumericField;

class NotebookForm : public QDialog {
  Q_OBJECT
 public:
  NotebookForm(const SolverNotebook& definition, QWidget* parent = nullptr);
  ~NotebookForm() override;

  const SolverNotebook& definition() const { return def_; }
  QTabWidget* notebook() const { return notebook_; }

  // Empties every entry field of every page (not the spin field, the current
  // page or the type switches).
  void ClearEmAll();
  // The invalid-data report for a page's figure phrase, then ClearEmAll.
  void ShowError(int page);
  // The page's Solve, with faults shown in the general error box.
  void solve(int page);
  // Opens the help viewer on the window's topic.
  void help();

  // Builds every page that has not been built yet (for looking controls up
  // by name across the whole window).
  void buildAllPages() const;

  // The chosen item of a page's type switch (1-based; 1 without a switch).
  int typeOf(int page) const;
  // Chooses an item of a page's type switch, as a click on it does.
  void chooseType(int page, int item);

  // The widgets of a page, for windows with rules of their own and for tests.
  // Each builds the page first when it has not been built yet.
  QWidget* page(int page) const;
  NumericField* field(int page, const std::string& key) const;
  QSpinBox* spinField(int page) const;

 protected:
  // Once per opening, when the window is first activated. Default: clear the
  // notebook when the table says so.
  virtual void firstActivation();
  // Once per opening, when the focus first enters the notebook.
  virtual void notebookEntered() {}
  // Type switch rule: show the chosen item's fields, captions and pictures,
  // fix the tab stops, replace the instruction text where the table says
  // so, then clear the notebook.
  void applyTypeSwitch(int page);

  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  struct Page {
    QWidget* widget = nullptr;  // in the notebook from the start, empty until built
    bool built = false;
    bool switchApplied = false;         // the type switch rule has run (the page built or not)
    std::vector<NumericField*> fields;  // in the table's field order
    std::vector<QLabel*> labels;
    std::vector<QLabel*> pictures;
    QPlainTextEdit* memo = nullptr;
    QGroupBox* typeBox = nullptr;
    QButtonGroup* types = nullptr;
    QSpinBox* spin = nullptr;
    std::vector<QPushButton*> buttons;  // Clear, Solve, Close, Help
  };

  void buildPage(int index);
  Page& built(int index) const;
  QWidget* buildTabRows();
  void showType(int page);
  void setInstruction(int page, const std::vector<std::string>& lines);
  void fixTabOrder(int page);

  const SolverNotebook& def_;
  QTabWidget* notebook_ = nullptr;
  mutable std::vector<Page> pages_;
  bool activated_ = false;
  bool entered_ = false;
  bool centred_ = false;
};

}  // namespace tvx
