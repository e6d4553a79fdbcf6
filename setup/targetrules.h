#pragma once
// The rules that decide whether a target directory can take the installation.
// Paths are POSIX paths; nothing here touches the process's current directory.
#include <optional>
#include <string>

namespace tvx {

// The parent directory of the target, as text: the text before the last "/"
// that is not the target's last character ("/home/ann/TIVADEX/" gives
// "/home/ann"); a target directly under the root gives "/", and "/" is its own
// parent. A target without any "/" (an empty one included) has no parent.
std::optional<std::string> targetParent(const std::string& target);

// True when the target holds a control character (a newline, a tab, ...):
// such a path cannot be written into the menu entries' command lines and is
// refused as an invalid path before anything is copied.
bool holdsControlCharacter(const std::string& target);

// True when the path names a directory that exists and can be entered.
bool directoryPresent(const std::string& path);

// True when the path names the root directory ("/", "//", "/.", ...).
bool isRootDirectory(const std::string& path);

// True when both paths name the same directory once symbolic links, "." and
// ".." are resolved (a target that does not exist yet is resolved as far as
// it exists).
bool sameDirectory(const std::string& a, const std::string& b);

// The target as an absolute path: a relative one is taken from the given
// current directory (cwd + "/" + target, ".." left for the system to
// resolve, as the copy itself does), so that the menu entries made from it
// start from anywhere. An absolute or empty target is returned as it is.
std::string absoluteTarget(const std::string& target, const std::string& cwd);

// dir + "/" + name, without doubling a "/" that dir already ends with.
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace tvx
