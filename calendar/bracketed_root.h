#pragma once

#include <cmath>

namespace nuvelo {

// The zero of `f` between `a` and `b`, where it takes the values `fa` and `fb` of opposite signs: false
// position with the Illinois halving, until the bracket is shorter than `tolerance` (in the units of `a`
// and `b`) or 60 passes have run; the bracket's last secant point. The searches of the planets' events
// over an hour's or a day's bracket settle in a few passes.
template <typename F>
double BracketedRoot(F f, double a, double fa, double b, double fb, double tolerance) {
  if (fa == 0.0) return a;
  if (fb == 0.0) return b;
  int side = 0;
  for (int pass = 0; pass < 60 && std::abs(b - a) > tolerance; ++pass) {
    const double c = b - fb * (b - a) / (fb - fa);
    const double fc = f(c);
    if (fc == 0.0) return c;
    if ((fc < 0.0) == (fa < 0.0)) {
      a = c;
      fa = fc;
      if (side == -1) fb /= 2.0;
      side = -1;
    } else {
      b = c;
      fb = fc;
      if (side == 1) fa /= 2.0;
      side = 1;
    }
  }
  return b - fb * (b - a) / (fb - fa);
}

}  // namespace nuvelo
