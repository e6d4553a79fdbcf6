#pragma once
// Named extended-precision constants of the solver pages: each is the
// extended value nearest to the exact number (the compiler rounds the long
// literals correctly). π itself is tvx::kPi of platform/xfloat.h.
#include "platform/xfloat.h"

namespace tvx::geo {

inline constexpr ext k2Pi = 6.28318530717958647692528676655900576839433879875021L;
inline constexpr ext k4Pi = 12.5663706143591729538505735331180115367886775975004L;
inline constexpr ext kInvPi = 0.318309886183790671537767526745028724068919291480912L;     // 1/π
inline constexpr ext kInv2Pi = 0.159154943091895335768883763372514362034459645740456L;    // 1/(2π)
inline constexpr ext kInv4Pi = 0.0795774715459476678844418816862571810172298228702282L;   // 1/(4π)
inline constexpr ext kThird = 0.333333333333333333333333333333333333333333333333333L;     // 1/3
inline constexpr ext kSixth = 0.166666666666666666666666666666666666666666666666667L;     // 1/6
inline constexpr ext kInv360 = 0.00277777777777777777777777777777777777777777777777778L;  // 1/360
inline constexpr ext kDegree = 0.0174532925199432957692369076848861271344287188854172L;   // π/180

// The spandrel's 4 − π and 1 ÷ (4 − π), evaluated in extended precision from
// the extended π.
inline constexpr ext kFourMinusPi = 4.0L - kPi;
inline constexpr ext kInvFourMinusPi = 1.0L / (4.0L - kPi);

// The same constants as checked values, for formulas written wholly in Ext.
namespace checked {
inline constexpr Ext pi{kPi};
inline constexpr Ext twoPi{k2Pi};
inline constexpr Ext fourPi{k4Pi};
inline constexpr Ext invTwoPi{kInv2Pi};
inline constexpr Ext invFourPi{kInv4Pi};
inline constexpr Ext third{kThird};
inline constexpr Ext sixth{kSixth};
}  // namespace checked

}  // namespace tvx::geo
