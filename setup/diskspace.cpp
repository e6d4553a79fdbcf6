/*
 * Answers how many bytes the target's file system can still take, from statvfs or from a probe set
 * by tests, and builds the out-of-space message.
 */
#include "setup/diskspace.h"

#include <sys/statvfs.h>

namespace tvx {

namespace {
FreeSpaceProbe g_probe;
}

void setFreeSpaceProbe(FreeSpaceProbe probe) { g_probe = std::move(probe); }

std::optional<std::uint64_t> freeBytes(const std::string& path) {
  if (g_probe) return g_probe(path);
  struct statvfs fs {};
  if (::statvfs(path.c_str(), &fs) != 0) return std::nullopt;
  // Blocks free to ordinary users times the fragment size, widened first so the product cannot
  // overflow: 1000 blocks of 4096 bytes give 4096000.
  return static_cast<std::uint64_t>(fs.f_bavail) * static_cast<std::uint64_t>(fs.f_frsize);
}

bool targetHasRoom(const std::string& target, std::uint64_t bytes) {
  std::optional<std::uint64_t> free = freeBytes(target);
  return !free || *free >= bytes;
}

std::string diskSpaceMessage(std::uint64_t totalBytes) {
  const std::string n = std::to_string(totalBytes);
  return "Tivadex requires at least " + n +
         " bytes of disk space.  Be sure that you have at least " + n +
         "  bytes free and rerun SETUP.";
}

}  // namespace tvx
