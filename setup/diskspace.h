#pragma once
// Free space on the file system of the target directory, and the message
// shown when the distribution set does not fit.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tvx {

// Bytes an ordinary user may still write on the file system holding the path
// (statvfs), or nothing when the system cannot say.
std::optional<std::uint64_t> freeBytes(const std::string& path);

// Replaces the free-space figure (tests); an empty function restores statvfs.
using FreeSpaceProbe = std::function<std::optional<std::uint64_t>(const std::string& path)>;
void setFreeSpaceProbe(FreeSpaceProbe probe);

// True when the target's file system has at least `bytes` free. When the
// free space cannot be determined the copy is allowed to try; a write that
// fails is reported by the copy itself.
bool targetHasRoom(const std::string& target, std::uint64_t bytes);

// "Tivadex requires at least N bytes of disk space.  Be sure that you have at
// least N  bytes free and rerun SETUP."
std::string diskSpaceMessage(std::uint64_t totalBytes);

}  // namespace tvx
