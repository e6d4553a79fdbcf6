#pragma once
// The named colours of the old sixteen-colour palette that the calculator's
// and the installer's windows are painted in, under their old names.
#include <QColor>

namespace tvx {

inline constexpr QColor kBlack(0x00, 0x00, 0x00);
inline constexpr QColor kGreen(0x00, 0x80, 0x00);
inline constexpr QColor kNavy(0x00, 0x00, 0x80);
inline constexpr QColor kTeal(0x00, 0x80, 0x80);
inline constexpr QColor kGray(0x80, 0x80, 0x80);
inline constexpr QColor kSilver(0xC0, 0xC0, 0xC0);
inline constexpr QColor kRed(0xFF, 0x00, 0x00);
inline constexpr QColor kLime(0x00, 0xFF, 0x00);
inline constexpr QColor kYellow(0xFF, 0xFF, 0x00);
inline constexpr QColor kBlue(0x00, 0x00, 0xFF);
inline constexpr QColor kWhite(0xFF, 0xFF, 0xFF);

}  // namespace tvx
