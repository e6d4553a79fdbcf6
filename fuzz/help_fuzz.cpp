// Arbitrary bytes as the help file and as the topic asked for: the reader
// always gives fifty lines of at most 1023 characters.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/fuzzinput.h"
#include "help/helpfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string dir = [] {
    char tmpl[] = "/tmp/tivadex-fuzz-help-XXXXXX";
    return std::string(mkdtemp(tmpl));
  }();
  auto in = tvx::fuzz::splitInput(data, size, 0);
  const std::string topic = in.text(0);
  const std::string path = tvx::helpFilePath(dir);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  for (const std::string& t : {topic, std::string("=!"), std::string("Deg/Rad/Gra")}) {
    auto lines = tvx::readHelpTopic(path, t);
    if (lines.size() != 50) std::abort();
    for (const auto& l : lines)
      if (l.size() > 1023) std::abort();
  }
  return 0;
}
