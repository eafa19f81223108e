#include "core/delta_t.h"

#include <array>
#include <cmath>

namespace nuvelo {

namespace {

constexpr int kFirstTableYear = 1998;

// ΔT in seconds at 1 January of 1998, 1999, … 2026: the monthly values of the U.S. Naval
// Observatory's deltat.data (32.184 s + (TAI − UTC) − (UT1 − UTC), with UT1 − UTC from the IERS
// Bulletins), January entries.
constexpr std::array<double, 29> kObservedDeltaT = {
    62.9659, 63.4673, 63.8285, 64.0908, 64.2998, 64.4734, 64.5736, 64.6876, 64.8452, 65.1464,  // 1998-2007
    65.4573, 65.7768, 66.0699, 66.3246, 66.6030, 66.9069, 67.2810, 67.6439, 68.1024, 68.5927,  // 2008-2017
    68.9676, 69.2202, 69.3612, 69.3594, 69.2945, 69.2039, 69.1752, 69.1377, 69.1099,           // 2018-2026
};

constexpr double kLastTableYear = kFirstTableYear + static_cast<double>(kObservedDeltaT.size()) - 1.0;

// The long-term trend of ΔT from tidal braking (Stephenson, Morrison and Hohenkerk 2016, Proc. R. Soc.
// A 472: 20160404): 32.5 s per century squared about 1825. Only its rise from the last observed year
// is used: the decade fluctuations on top of it cannot be predicted.
double ParabolaSeconds(double year) {
  const double centuries = (year - 1825.0) / 100.0;
  return 32.5 * centuries * centuries;
}

}  // namespace

double DeltaTSeconds(double year) {
  if (year <= kFirstTableYear) return kObservedDeltaT.front();
  if (year >= kLastTableYear) {
    return kObservedDeltaT.back() + ParabolaSeconds(year) - ParabolaSeconds(kLastTableYear);
  }
  const double offset = year - kFirstTableYear;
  const auto index = static_cast<std::size_t>(std::floor(offset));
  const double fraction = offset - static_cast<double>(index);
  return kObservedDeltaT[index] + (kObservedDeltaT[index + 1] - kObservedDeltaT[index]) * fraction;
}

}  // namespace nuvelo
