/*
 * Builds the group, item and show commands from the install target and the viewer's folder,
 * refuses values whose characters or length would break a command, and sends the commands to a
 * ProgramManager. refuseTarget runs these same checks with "Tivadex" as group and description, so
 * a bad target is caught before the copy. fetchGroups reads the existing groups line by line.
 * sendGroupCommands retries openings and sends up to kMaxTries times and gathers the distinct
 * failure reasons the manager reports.
 */
#include "setup/groupcommands.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "setup/targetrules.h"

namespace tvx {

namespace {

constexpr const char* kViewer = "xdg-open";
// Characters that could change where an argument or the whole bracketed command ends.
constexpr const char* kBreakingChars = ",()[]\"";
constexpr int kMaxTries = 7;

// Control characters below 0x20 and DEL count as breaking, just like kBreakingChars.
bool breaksCommand(const std::string& s) {
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) return true;
  }
  return s.find_first_of(kBreakingChars) != std::string::npos;
}

std::string refusedChars(const std::string& what, const std::string& value) {
  return what + " \"" + value +
         "\" cannot be used: it may not contain any of the characters , ( ) [ ] \" or control "
         "characters.";
}

}  // namespace

// Appends a slash unless one is already last: "/home/a" and "/home/a/" both give "/home/a/".
std::string targetPrefix(const std::string& target) {
  if (!target.empty() && target.back() == '/') return target;
  return target + "/";
}

std::string calculatorCommandLine(const std::string& target) {
  return targetPrefix(target) + "TIVADEX.EXE";
}

// The prefix is either empty or a folder ending in "/", giving for example "/usr/bin/xdg-open
// /home/a/TIVADEX/README.1ST".
std::string readmeCommandLine(const std::string& viewerDirPrefix, const std::string& target) {
  return viewerDirPrefix + kViewer + " " + targetPrefix(target) + "README.1ST";
}

// Walks PATH in order, skipping empty and relative entries; the first folder holding an executable
// xdg-open is returned with a trailing slash. It returns "" when PATH is unset or no folder
// matches, so the viewer is then named bare.
std::string textViewerDirPrefix() {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty() || dir[0] != '/') continue;
    if (::access(joinPath(dir, kViewer).c_str(), X_OK) == 0) return targetPrefix(dir);
  }
  return {};
}

std::string createGroupCommand(const std::string& group) { return "[CreateGroup(" + group + ",)]"; }

std::string addItemCommand(const std::string& commandLine, const std::string& description) {
  return "[AddItem(" + commandLine + "," + description + ",,,)]";
}

std::string showGroupCommand() { return "[ShowGroup(nonexist,1)]"; }

// The array order is the send order; sendGroupCommands treats index 0 as the group command.
std::array<std::string, 4> groupCommands(const std::string& group, const std::string& description,
                                         const std::string& calculatorLine,
                                         const std::string& readmeLine) {
  return {createGroupCommand(group), addItemCommand(calculatorLine, description),
          addItemCommand(readmeLine, "README.1ST"), showGroupCommand()};
}

std::optional<std::string> refuseGroupValues(const std::string& group,
                                             const std::string& description,
                                             const std::string& calculatorLine,
                                             const std::string& readmeLine) {
  // The checks run in order and the first refusal found is returned.
  if (group.empty()) return "Please enter the name of a Program Manager group.";
  if (breaksCommand(group)) return refusedChars("The group name", group);
  if (description.empty()) return "Please enter an item description.";
  if (breaksCommand(description)) return refusedChars("The item description", description);
  for (const std::string& line : {calculatorLine, readmeLine}) {
    if (breaksCommand(line)) return refusedChars("The command line", line);
  }
  // Length is checked on the complete commands, so a long target or viewer path counts as well as
  // the names.
  for (const std::string& c : groupCommands(group, description, calculatorLine, readmeLine)) {
    if (c.size() > kMaxCommandLength) {
      return "The command " + c + " is longer than " + std::to_string(kMaxCommandLength) +
             " characters. Please choose a shorter group name, item description or "
             "installation directory.";
    }
  }
  return std::nullopt;
}

std::optional<std::string> refuseTarget(const std::string& target,
                                        const std::string& viewerDirPrefix) {
  return refuseGroupValues("Tivadex", "Tivadex", calculatorCommandLine(target),
                           readmeCommandLine(viewerDirPrefix, target));
}

std::vector<std::string> fetchGroups(ProgramManager& pm) {
  std::vector<std::string> groups;
  // The service name is used as both service and topic; a conversation that does not open yields
  // no groups.
  if (!pm.openConversation(kProgmanService, kProgmanService)) return groups;
  std::stringstream lines(pm.requestItem(kGroupsItem));
  std::string line;
  while (std::getline(lines, line)) {
    // A CR left by CRLF line endings is dropped, and blank lines are skipped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) groups.push_back(line);
  }
  return groups;
}

std::vector<std::string> sendGroupCommands(ProgramManager& pm,
                                           const std::array<std::string, 4>& commands) {
  std::vector<std::string> failures;
  // Keeps the manager's reason only when it is non-empty and not already listed.
  auto noteFailure = [&] {
    const std::string why = pm.commandFailure();
    if (!why.empty() && std::find(failures.begin(), failures.end(), why) == failures.end()) {
      failures.push_back(why);
    }
  };
  // The group: each attempt opens the conversation; the first that opens
  // sends the command once, whatever the answer.
  for (int attempt = 1; attempt <= kMaxTries; ++attempt) {
    if (pm.openConversation(kProgmanService, kProgmanService)) {
      if (pm.sendCommand(commands[0])) noteFailure();
      break;
    }
  }
  // The items and the show command: one opening, up to seven sends.
  for (std::size_t i = 1; i < commands.size(); ++i) {
    // The result of opening is ignored; the sends are tried anyway.
    pm.openConversation(kProgmanService, kProgmanService);
    for (int send = 1; send <= kMaxTries; ++send) {
      // Retries only while sendCommand returns false; after a true answer, any reason
      // commandFailure reports is kept.
      if (pm.sendCommand(commands[i])) {
        noteFailure();
        break;
      }
    }
  }
  // A single close ends everything opened above.
  pm.closeConversation();
  return failures;
}

}  // namespace tvx
