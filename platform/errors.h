#pragma once
// Errors that end the current command. Whatever handler was running stops
// and the application shows the message in its general error box.
#include <stdexcept>
#include <string>

namespace tvx {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Invalid operation, division by zero or overflow in extended arithmetic.
struct FloatError : Error {
  using Error::Error;
};

// A text that is not a number.
struct ConvertError : Error {
  using Error::Error;
};

// A file that cannot be read or written.
struct FileError : Error {
  using Error::Error;
};

inline constexpr const char* kInvalidOp = "Invalid floating point operation";
inline constexpr const char* kDivByZero = "Floating point division by zero";
inline constexpr const char* kOverflow = "Floating point overflow";

[[noreturn]] void raiseInvalid();
[[noreturn]] void raiseDivByZero();
[[noreturn]] void raiseOverflow();

// The message as the general error box shows it: a full stop is added when
// the text does not already end in one.
std::string withFullStop(const std::string& message);

}  // namespace tvx
