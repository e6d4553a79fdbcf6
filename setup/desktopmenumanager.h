#pragma once
// The program manager of a freedesktop.org desktop: carries the group
// commands out on the user's application menu.
//
//   [CreateGroup(name,)]        a submenu: name.directory under
//                               $XDG_DATA_HOME/desktop-directories and a merged
//                               menu file under
//                               $XDG_CONFIG_HOME/menus/applications-merged
//   [AddItem(command,name,...)] a desktop entry under
//                               $XDG_DATA_HOME/applications, in the submenu
//                               last created; the calculator's entry is named
//                               by the program's desktop-file id (one entry,
//                               in the latest installation's submenu, hiding
//                               the package's entry) and also gets
//                               Categories=Utility;Calculator;, its icon and
//                               the program's window class
//   [ShowGroup(name,n)]         nothing to do (menus are always shown)
//   item "Groups"               the submenus made so far, one per line
//
// Every file name is made from safe names, so nothing is ever written outside
// those folders whatever the group or item is called.
#include <set>
#include <string>
#include <vector>

#include "setup/programmanager.h"

namespace tvx {

class DesktopMenuManager : public ProgramManager {
 public:
  // Folders from the XDG base directory variables.
  DesktopMenuManager();
  DesktopMenuManager(std::string dataHome, std::string configHome);

  bool openConversation(const std::string& service, const std::string& topic) override;
  std::string requestItem(const std::string& item) override;
  bool sendCommand(const std::string& command) override;
  void closeConversation() override;

  // The names of the groups made so far (by any run), sorted.
  std::vector<std::string> groups() const;
  // Why the last command could not be carried out (naming the file or
  // folder that could not be written); empty when it was.
  const std::string& lastError() const { return lastError_; }
  std::string commandFailure() const override { return lastError_; }

  std::string directoriesDir() const;   // $XDG_DATA_HOME/desktop-directories
  std::string mergedMenusDir() const;   // $XDG_CONFIG_HOME/menus/applications-merged
  std::string applicationsDir() const;  // $XDG_DATA_HOME/applications
  std::string iconsDir() const;         // $XDG_DATA_HOME/icons/hicolor/scalable/apps
  // The file name of the calculator's entry in applicationsDir().
  static std::string calculatorEntryName();

 private:
  bool execute(const std::string& name, const std::vector<std::string>& args);
  bool createGroup(const std::string& group);
  bool addItem(const std::string& commandLine, const std::string& description);
  bool addCalculator(std::string entry);
  // The safe name of the group the calculator's entry is in; "" for none.
  std::string calculatorGroup() const;
  bool writeMenuFile(const std::string& safeGroup);
  bool installIcon();

  std::string dataHome_;
  std::string configHome_;
  bool open_ = false;
  std::string currentGroup_;       // safe name of the group items go into
  std::set<std::string> written_;  // entry files written since the last group command
  std::string lastError_;
};

}  // namespace tvx
