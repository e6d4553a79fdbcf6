#pragma once
// The program-manager commands that add the calculator to a group, built
// exactly as the program manager expects them, and the rules that refuse
// values which would break them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "setup/programmanager.h"

namespace tvx {

// Commands longer than this do not fit the command buffer.
inline constexpr std::size_t kMaxCommandLength = 255;

inline constexpr const char* kProgmanService = "Progman";
inline constexpr const char* kGroupsItem = "Groups";

// The target path with a "/" appended unless it already ends with one.
std::string targetPrefix(const std::string& target);

// T + "TIVADEX.EXE".
std::string calculatorCommandLine(const std::string& target);

// The text viewer's folder prefix + "xdg-open " + T + "README.1ST".
std::string readmeCommandLine(const std::string& viewerDirPrefix, const std::string& target);

// The folder holding the desktop's text viewer command (xdg-open) found on
// PATH, with a "/" appended; empty when it is not on PATH.
std::string textViewerDirPrefix();

std::string createGroupCommand(const std::string& group);                                    // 1
std::string addItemCommand(const std::string& commandLine, const std::string& description);  // 2, 3
std::string showGroupCommand();                                                              // 4

// The four commands, in the order they are sent.
std::array<std::string, 4> groupCommands(const std::string& group, const std::string& description,
                                         const std::string& calculatorLine,
                                         const std::string& readmeLine);

// Why the values cannot be sent, or nothing when they can: a group name or
// description that is empty (group only), holds a character that ends a
// command argument (, ( ) [ ] ") or a control character, a command line
// holding such a character, or a command over 255 characters.
std::optional<std::string> refuseGroupValues(const std::string& group,
                                             const std::string& description,
                                             const std::string& calculatorLine,
                                             const std::string& readmeLine);

// Why no menu entries can be made for a target, or nothing when they can:
// its two command lines (with the given viewer prefix) break a command or
// make one too long even with the dialog's default group and description.
std::optional<std::string> refuseTarget(const std::string& target,
                                        const std::string& viewerDirPrefix);

// Asks for the "Groups" item and returns its non-empty lines; empty when the
// program manager does not answer.
std::vector<std::string> fetchGroups(ProgramManager& pm);

// Sends the four commands: the group command tried up to 7 times, opening the
// conversation each time, until one opens (then it is sent once); each of the
// other commands after opening the conversation once, sent again at once
// while refused, at most 7 times. Closes the conversation at the end.
// Gives what the program manager could not carry out (each reason once, in
// order); empty when everything handed over was done.
std::vector<std::string> sendGroupCommands(ProgramManager& pm,
                                           const std::array<std::string, 4>& commands);

}  // namespace tvx
