#pragma once
// Printing of the tape lives in a module of its own, tivadex-print.so, which
// the program loads on the first Print. Qt's print support library is large
// (about 300 KiB resident once loaded) and nothing before the first Print
// needs it, so the program itself does not link it. This header is all the
// program and the module share: it names no print support type but
// QPrinter, and that only by pointer.
#include <QtCore/qcontainerfwd.h>  // QStringList

class QFont;
class QPrinter;
class QString;
class QWidget;

namespace tvx {

class TapePrintModule {
 public:
  // What the print dialog is preset to and what the user chose in it.
  struct Choice {
    bool printToFile = false;         // "Print to file (CALCULAT.TXT)" ticked
    bool selectionRange = false;      // range chosen: the selection
    bool selectionAvailable = false;  // a part of the tape is selected
  };

  // A high-resolution printer for one copy of a document of that name, its
  // range preset to the selection or to all pages. Freed by deletePrinter.
  virtual QPrinter* newPrinter(const QString& docName, bool selectionRange) = 0;
  virtual void deletePrinter(QPrinter* printer) = 0;

  // Shows the tape's print dialog for the printer, preset from choice; on
  // Print, writes the user's choice back and returns true.
  virtual bool runDialog(QPrinter* printer, QWidget* parent, Choice& choice) = 0;

  // Prints the lines in that font, a new page whenever one is full. False
  // when the printer could not be started.
  virtual bool printLines(QPrinter& printer, const QFont& font, const QStringList& lines) = 0;

 protected:
  ~TapePrintModule() = default;
};

// The module's one exported function, looked up by this name. It returns
// nullptr when the program was built with another version of this header.
inline constexpr int kTapePrintModuleVersion = 1;
inline constexpr const char* kTapePrintModuleEntry = "tivadex_tape_print_module";
extern "C" {
using TapePrintModuleEntry = TapePrintModule* (*)(int version);
}

}  // namespace tvx
