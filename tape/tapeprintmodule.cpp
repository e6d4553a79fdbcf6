// The print module (tivadex-print.so): the tape's print dialog and the
// printing of its lines, on Qt's print support. See tapeprintmodule.h.
#include "tape/tapeprintmodule.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "tape/tapeprintdialog.h"

namespace tvx {
namespace {

// Implements the module's interface on Qt's print support; one instance serves every call through
// the exported entry function below.
class Module final : public TapePrintModule {
 public:
  // The printer is allocated here and must be handed back to deletePrinter, so it is both made and
  // freed inside the module.
  QPrinter* newPrinter(const QString& docName, bool selectionRange) override {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setCopyCount(1);
    printer->setDocName(docName);
    printer->setPrintRange(selectionRange ? QPrinter::Selection : QPrinter::AllPages);
    return printer;
  }

  void deletePrinter(QPrinter* printer) override { delete printer; }

  bool runDialog(QPrinter* printer, QWidget* parent, Choice& choice) override {
    TapePrintDialog dialog(printer, parent, choice.printToFile);
    // Qt's own output-file choice stays enabled, page ranges and the current page are hidden, and
    // the selection range is offered only when part of the tape is selected.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, choice.selectionAvailable);
    dialog.setPrintRange(choice.selectionRange ? QAbstractPrintDialog::Selection
                                               : QAbstractPrintDialog::AllPages);
    // On cancel, choice keeps its preset values and the caller gets false.
    if (dialog.exec() != QDialog::Accepted) return false;
    choice.printToFile = dialog.printToFile();
    choice.selectionRange = dialog.printRange() == QAbstractPrintDialog::Selection;
    return true;
  }

  bool printLines(QPrinter& printer, const QFont& font, const QStringList& lines) override {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setFont(font);
    const QFontMetrics fm(font, &printer);
    // The paint rectangle in device pixels at the printer's resolution; y counts from its top.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int height = page.height();
    int y = 0;
    for (const QString& line : lines) {
      if (y + fm.height() > height && y > 0) {
        printer.newPage();
        y = 0;
      }
      painter.drawText(0, y + fm.ascent(), line);
      y += fm.lineSpacing();
    }
    painter.end();
    return true;
  }
};

}  // namespace
}  // namespace tvx

extern "C" __attribute__((visibility("default"))) tvx::TapePrintModule* tivadex_tape_print_module(
    int version) {
  // A function-local static, constructed on the first call and returned by every later matching
  // call.
  static tvx::Module module;
  return version == tvx::kTapePrintModuleVersion ? &module : nullptr;
}
