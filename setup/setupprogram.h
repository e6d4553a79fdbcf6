#pragma once
// The installer as a whole: its four windows, created at start in this order
// (backdrop, copy dialog, group dialog, target dialog), and the values they
// share. main() makes one; tests make one per run and replace the pause, the
// end of the program and the program manager.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "setup/programmanager.h"

namespace tvx {

class TInstallDlg;
class TCopyDlg;
class TGroupDlg;
class TDrivesDlg;

class SetupProgram {
 public:
  // The source directory is the installer's working directory.
  SetupProgram();
  ~SetupProgram();
  SetupProgram(const SetupProgram&) = delete;
  SetupProgram& operator=(const SetupProgram&) = delete;

  // Shows the backdrop; its first paint brings up the target dialog.
  void start();

  TInstallDlg* installDlg() const { return installDlg_; }
  TCopyDlg* copyDlg() const { return copyDlg_; }
  TGroupDlg* groupDlg() const { return groupDlg_; }
  TDrivesDlg* drivesDlg() const { return drivesDlg_; }

  // The text of the target field, read afresh each time.
  std::string targetPath() const;

  // Waits for a number of seconds while the windows stay painted and Abort
  // still answers. Replaceable (tests use no wait at all).
  void pause(int seconds);
  void setPauseFunction(std::function<void(int seconds)> fn) { pause_ = std::move(fn); }

  // Ends the program: hides every window and leaves the event loop (or calls
  // the replacement, for tests). A copy in progress stops at its next block.
  void endProgram();
  bool ended() const { return ended_; }
  void setEndFunction(std::function<void()> fn) { end_ = std::move(fn); }

  ProgramManager& programManager() { return *pm_; }
  void setProgramManager(std::unique_ptr<ProgramManager> pm) { pm_ = std::move(pm); }

  // The help file both dialogs read ("" = CALC.ELP beside the installer).
  std::string helpFile;
  // The folder of the desktop's text viewer command, with "/" (set after the copy).
  std::string windowsDirPrefix;
  // Set once the group has been created; the target dialog then shows the
  // final message and ends the program.
  bool installComplete = false;

  // Shown in an information box when the installation is done.
  static inline const QString kFinalMessage =
      QStringLiteral("Tivadex has been installed on your system.");
  // Shows the final message (or the one given) and ends the program.
  void finish(const QString& message = kFinalMessage);

 private:
  TInstallDlg* installDlg_ = nullptr;
  TCopyDlg* copyDlg_ = nullptr;
  TGroupDlg* groupDlg_ = nullptr;
  TDrivesDlg* drivesDlg_ = nullptr;
  std::unique_ptr<ProgramManager> pm_;
  std::function<void(int)> pause_;
  std::function<void()> end_;
  bool ended_ = false;
  bool finishing_ = false;
};

}  // namespace tvx
