// Runs GUI tests in an offscreen application. A test that opens a message box
// it did not expect fails instead of hanging: the default hook records the
// box as a failure and answers it.
//
// No test reaches the machine's printers: the print system is one that is
// not there (a socket in a folder that does not exist), unless a test starts
// one of its own (tests/support/privatecups.h).
#include <gtest/gtest.h>

#include <QDir>

#include "platform/application.h"
#include "platform/msgbox.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("CUPS_SERVER", QDir::temp().filePath("tivadex-no-print-system/cups.sock").toLocal8Bit());
  ::testing::InitGoogleTest(&argc, argv);
  tvx::TivadexApplication app(argc, argv);
  tvx::setMessageBoxHook([](const tvx::ShownBox& b) {
    ADD_FAILURE() << "unexpected message box \"" << b.title.toStdString()
                  << "\": " << b.text.toStdString();
    return QMessageBox::Ok;
  });
  tvx::setGeneralErrorHook(
      [](const std::string& text) { ADD_FAILURE() << "unexpected general error box: " << text; });
  return RUN_ALL_TESTS();
}
