#pragma once
// Records the message boxes and general error boxes a test expects, answering
// each with a chosen button, and restores the failing hooks afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/msgbox.h"

namespace tvx::test {

class BoxRecorder {
 public:
  explicit BoxRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok) : answer_(answer) {
    setMessageBoxHook([this](const ShownBox& b) {
      boxes.push_back(b);
      return answer_;
    });
    setGeneralErrorHook([this](const std::string& t) { errors.push_back(t); });
  }
  ~BoxRecorder() {
    setMessageBoxHook([](const ShownBox& b) {
      ADD_FAILURE() << "unexpected message box \"" << b.title.toStdString()
                    << "\": " << b.text.toStdString();
      return QMessageBox::Ok;
    });
    setGeneralErrorHook([](const std::string& text) {
      ADD_FAILURE() << "unexpected general error box: " << text;
    });
  }
  void answerWith(QMessageBox::StandardButton b) { answer_ = b; }

  std::vector<ShownBox> boxes;
  std::vector<std::string> errors;  // general error box texts, full stop added

 private:
  QMessageBox::StandardButton answer_;
};

}  // namespace tvx::test
