#pragma once
// Where tape lines go. The main window's tape implements it; the engine and
// the financial windows only append.
#include <string>
#include <vector>

namespace tvx {

class TapeSink {
 public:
  virtual ~TapeSink() = default;
  virtual void appendLine(const std::string& line) = 0;
  // Removes the last line; nothing happens on an empty tape.
  virtual void removeLastLine() = 0;
  virtual std::vector<std::string> lines() const = 0;
};

// A tape that only keeps its lines in memory.
class VectorTape : public TapeSink {
 public:
  void appendLine(const std::string& line) override { lines_.push_back(line); }
  void removeLastLine() override {
    if (!lines_.empty()) lines_.pop_back();
  }
  std::vector<std::string> lines() const override { return lines_; }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace tvx
