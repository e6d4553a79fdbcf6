#include "platform/settingsstore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <system_error>

namespace tvx {

namespace {

// The carry file's own section: which program folder its values belong to.
constexpr const char* kCarrySection = "Carried Settings";
constexpr const char* kCarryFolderKey = "Folder";

bool isFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The carry file's values belong to the folder of `at.seed`/`at.file` beside
// the program (a name taken by two folders is never mixed up).
bool carryBelongsTo(const IniFile& carry, const std::string& besideFile) {
  return carry.readString(kCarrySection, kCarryFolderKey, "") ==
         canonicalFolder(folderOf(besideFile));
}

// Writes every value of the carry file into `into`. True when there was one.
bool copyCarried(const IniFile& carry, IniFile& into) {
  bool any = false;
  for (const std::string& section : carry.sections()) {
    if (section == kCarrySection) continue;
    for (const std::string& key : carry.keys(section)) {
      into.writeString(section, key, carry.readString(section, key, ""));
      any = true;
    }
  }
  return any;
}

// Adds what `saved` wrote to the carry file of `at`.
SaveResult recordCarried(const SettingsLocation& at, const IniFile& saved, int lockWaitMs) {
  IniFile carry(at.carry);
  return carry.update(
      [&](IniFile& c) {
        c.writeString(kCarrySection, kCarryFolderKey, canonicalFolder(folderOf(at.seed)));
        for (const IniKey& k : saved.writtenKeys())
          c.writeString(k.section, k.key, saved.readString(k.section, k.key, ""));
        return true;
      },
      lockWaitMs);
}

// Removes the carry files in the user's folder whose program folder has been
// removed (the program deleted or moved away): nothing could ever take their
// values back. A folder whose parent is gone as well (a drive that is not
// mounted now) may come back, and its carry file stays; so does every file
// while another copy of the program saves in the user's folder.
void removeOrphanedCarryFiles(const SettingsLocation& at) {
  namespace fs = std::filesystem;
  const std::string user = !at.carry.empty() ? folderOf(at.carry)
                           : at.userFolder   ? folderOf(at.file)
                                             : std::string();
  if (user.empty()) return;
  std::error_code ec;
  fs::directory_iterator it(user, ec);
  if (ec) return;
  std::optional<FolderLock> lock;
  for (const fs::directory_entry& e : it) {
    const std::string name = e.path().filename().string();
    if (name.rfind("carry-", 0) != 0 || name.size() <= 10 ||
        name.compare(name.size() - 4, 4, ".INI") != 0)
      continue;
    const std::string path = e.path().string();
    if (path == at.carry || !isFile(path)) continue;
    const std::string folder = IniFile(path).readString(kCarrySection, kCarryFolderKey, "");
    if (folder.empty() || folder.front() != '/') continue;
    const fs::path owner(folder);
    if (fs::exists(owner, ec) || ec) continue;
    if (!fs::is_directory(owner.parent_path(), ec)) continue;
    if (!lock) {
      lock.emplace(path, 0);
      if (lock->busy()) return;
    }
    (void)::unlink(path.c_str());
  }
}

}  // namespace

std::unique_ptr<IniFile> readSettings(const SettingsLocation& at) {
  removeOrphanedCarryFiles(at);
  if (!at.userFolder && !at.carry.empty() && isFile(at.carry))
    (void)updateSettings(
        at, [](IniFile&) { return false; }, IniFile::kLockWaitMs);
  if (at.userFolder && !at.carry.empty() && isFile(at.seed)) {
    auto ini = std::make_unique<IniFile>(at.seed);
    IniFile carry(at.carry);
    if (carryBelongsTo(carry, at.seed)) copyCarried(carry, *ini);
    return ini;
  }
  auto ini = std::make_unique<IniFile>(at.file, at.seed);
  // Carrying failed (the carry file is locked, or the file beside the
  // program cannot be written after all): its values are read all the same.
  if (!at.userFolder && !at.carry.empty() && isFile(at.carry)) {
    IniFile carry(at.carry);
    if (carryBelongsTo(carry, at.file)) copyCarried(carry, *ini);
  }
  return ini;
}

SaveResult updateSettings(const SettingsLocation& at, const std::function<bool(IniFile&)>& change,
                          int lockWaitMs) {
  if (!makeSettingsFolder(at)) return SaveResult::Failed;
  // Back beside the program: what waits in the carry file goes first. Its
  // folder stays locked until the carry file is gone.
  std::optional<FolderLock> carryLock;
  std::unique_ptr<IniFile> carry;
  if (!at.userFolder && !at.carry.empty() && isFile(at.carry)) {
    carryLock.emplace(at.carry, lockWaitMs);
    if (carryLock->busy()) return SaveResult::Busy;
    carry = std::make_unique<IniFile>(at.carry);
    if (!carryBelongsTo(*carry, at.file)) carry.reset();
  }
  // A program folder that never had a file of its own starts from the
  // user's file, which held this folder's settings all the while.
  IniFile ini(at.file, carry ? folderOf(at.carry) + "/" + kSettingsFileName : at.seed);
  const SaveResult result = ini.update(
      [&](IniFile& disk) {
        const bool carried = carry && copyCarried(*carry, disk);
        const bool wrote = change(disk);
        return carried || wrote;
      },
      lockWaitMs);
  if (result != SaveResult::Saved) return result;
  if (carry) (void)::unlink(at.carry.c_str());
  // Away from the program's folder for now: what was written waits for its
  // return. A save whose record fails counts as failed and is made again.
  if (at.userFolder && !at.carry.empty() && !ini.writtenKeys().empty())
    return recordCarried(at, ini, lockWaitMs);
  return SaveResult::Saved;
}

}  // namespace tvx
