#pragma once
// The print dialog of the tape: Qt's print dialog with one more switch,
// "Print to file (CALCULAT.TXT)". Ticked, Print means the tape file and
// nothing else: the dialog then asks nothing about the printer's own output
// file (Qt's PDF printer would otherwise ask whether to overwrite it, though
// it is not written). Unticked, every printer, the PDF one included, works
// as Qt has it, except that the PDF printer proposes a file named after
// the document on every platform.
#include <QPrintDialog>

class QCheckBox;

namespace tvx {

class TapePrintDialog : public QPrintDialog {
 public:
  TapePrintDialog(QPrinter* printer, QWidget* parent, bool printToFile);

  bool printToFile() const;
  QCheckBox* printToFileBox() const { return toFile_; }

 private:
  void printPressed();

  QCheckBox* toFile_ = nullptr;
};

}  // namespace tvx
