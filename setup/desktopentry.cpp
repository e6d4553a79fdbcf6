/*
 * Text transforms for desktop entries, plus the XDG base folders. Escaping works byte by byte, and
 * unescaping keeps unknown sequences as they are. The XDG lookups fall back from the environment
 * to the home folder.
 */
#include "setup/desktopentry.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace tvx {

std::string escapeEntryValue(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case ' ':
        // Only a blank at position 0 becomes \s: " a b" is written \sa b.
        out += i == 0 ? "\\s" : " ";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string unescapeEntryValue(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is copied as is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        // An unknown sequence such as \x is kept as both characters, not dropped.
        out += '\\', out += value[i];
    }
  }
  return out;
}

std::string execArgument(const std::string& arg) {
  static const std::string kReserved = " \t\n\"'\\><~|&;$*?#()`";
  // An empty argument is quoted too, so it still shows as "" in the Exec line.
  const bool quote = arg.empty() || arg.find_first_of(kReserved) != std::string::npos;
  std::string out = quote ? "\"" : "";
  for (char c : arg) {
    // % is doubled whether quoted or not: a b% becomes "a b%%".
    if (c == '%') {
      out += "%%";
    } else if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  if (quote) out += '"';
  return out;
}

std::string safeFileName(const std::string& name) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') {
      out += static_cast<char>(c);
    } else {
      // Every other byte, '.' and '/' included, becomes '_' plus two uppercase hex digits: "a.b"
      // gives "a_2Eb".
      out += '_';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (out.empty()) out = "_";
  constexpr std::size_t kMax = 80;
  // Past 80 characters the name becomes its first 60 characters, then '_' and the 16-digit hash,
  // 77 in all.
  if (out.size() > kMax) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a of the full name
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    std::string tail = "_";
    for (int i = 15; i >= 0; --i) tail += kHex[(h >> (4 * i)) & 15];
    out = out.substr(0, 60) + tail;
  }
  return out;
}

namespace {

std::string homeDir() {
  const char* home = std::getenv("HOME");
  // An empty HOME falls through to the password entry, then to "/".
  if (home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

std::string xdgDir(const char* variable, const std::string& fallback) {
  const char* v = std::getenv(variable);
  if (v && v[0] == '/') return v;
  std::string home = homeDir();
  // A home of "/" gets no second slash, giving "/.config".
  if (home.back() != '/') home += '/';
  return home + fallback;
}

}  // namespace

std::string xdgDataHome() { return xdgDir("XDG_DATA_HOME", ".local/share"); }
std::string xdgConfigHome() { return xdgDir("XDG_CONFIG_HOME", ".config"); }

}  // namespace tvx
