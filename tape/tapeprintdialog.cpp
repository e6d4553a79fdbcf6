#include "tape/tapeprintdialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QStandardPaths>

namespace tvx {

namespace {

// The file proposed for Qt's PDF printer: the document's name with ".pdf" in
// the user's documents folder, or in the home folder where there is none.
QString proposedPdfFile(const QString& docName) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  const QString name = docName.isEmpty() ? QStringLiteral("print") : docName;
  return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

}  // namespace

TapePrintDialog::TapePrintDialog(QPrinter* printer, QWidget* parent, bool printToFile)
    : QPrintDialog(printer, parent) {
  // Alt+T: "f" is the access key of Qt's own "Output file" field, and a key
  // two controls share only moves the focus between them.
  toFile_ = new QCheckBox(tr("Print &to file (CALCULAT.TXT)"), this);
  toFile_->setObjectName(QStringLiteral("PrintToFileCheck"));
  toFile_->setChecked(printToFile);
  if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
    box->insertWidget(qMax(0, box->count() - 1), toFile_);
  } else {
    setOptionTabs({toFile_});
  }
  // The output file Qt's PDF printer proposes: Qt names it after the document
  // only on X11 and elsewhere (Wayland) leaves just a folder in the field,
  // which Print then refuses as a directory. Every platform gets the same
  // proposal, in the user's documents folder. Only the field is filled: the
  // printer chosen at the start stays the system's default one.
  if (auto* file = findChild<QLineEdit*>(QStringLiteral("filename"));
      file && printer && printer->outputFileName().isEmpty())
    file->setText(proposedPdfFile(printer->docName()));
  // Print runs the dialog's checks of the printer's output file before it
  // accepts; they are Qt's, reached only through the button box.
  if (auto* buttons = findChild<QDialogButtonBox*>()) {
    disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
    connect(buttons, &QDialogButtonBox::accepted, this, &TapePrintDialog::printPressed);
  }
}

bool TapePrintDialog::printToFile() const { return toFile_->isChecked(); }

void TapePrintDialog::printPressed() {
  // The tape file is written by the caller: the checks of the printer's own
  // output file (is it there? overwrite it?) do not apply.
  if (printToFile()) {
    done(QDialog::Accepted);
    return;
  }
  // Qt's own path: its field checks, then accept().
  if (!QMetaObject::invokeMethod(this, "_q_checkFields")) accept();
}

}  // namespace tvx
