#include "platform/settingsstore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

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

}  // namespace

std::unique_ptr<IniFile> readSettings(const SettingsLocation& at) {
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
