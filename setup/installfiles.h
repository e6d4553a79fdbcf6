#pragma once
// The files of the distribution set, in the order they are copied. These, and
// only these, are installed, under the same names.
#include <array>
#include <string_view>

namespace tvx {

inline constexpr std::array<std::string_view, 4> kInstallFiles = {"README.1ST", "CALC.ELP",
                                                                  "SETUP.EXE", "TIVADEX.EXE"};

}  // namespace tvx
