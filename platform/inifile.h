#pragma once
// INI files as the programs keep them: sections of key=value lines, names
// compared without regard to case. Reading gives a default for anything
// missing; writing changes only the keys written and keeps every other
// section, key and comment of the file. Saving writes a temporary file beside
// the real one and renames it over it, so a failed write never leaves a
// damaged file.
#include <memory>
#include <string>
#include <vector>

namespace tvx {

class IniFile {
 public:
  explicit IniFile(std::string path);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const std::string& path() const { return path_; }

  // Reads the file again from disk; a missing or unreadable file is empty.
  void reload();

  // Values are read up to 1023 characters.
  std::string readString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  // A value that is not a whole number gives the default.
  long readInteger(const std::string& section, const std::string& key, long def) const;
  bool readBool(const std::string& section, const std::string& key, bool def) const;
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(const std::string& section) const;

  void writeString(const std::string& section, const std::string& key, const std::string& value);
  void writeInteger(const std::string& section, const std::string& key, long value);
  void writeBool(const std::string& section, const std::string& key, bool value);

  // Writes the file. Returns false (and leaves the old file as it was) when
  // it cannot be written.
  bool save();

  // For tests: makes the next save fail after the temporary file was written.
  static void failNextSaveForTesting();

 private:
  struct Impl;
  std::string path_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tvx
