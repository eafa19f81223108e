#include "moon/moon_position.h"

#include <cmath>
#include <span>

#include "core/angles.h"
#include "core/periodic_series.h"

namespace nuvelo {

namespace {

// MoonLongitudeTerms: {rate in degrees per Julian year, phase in degrees, amplitude in degrees}.
// clang-format off
constexpr PeriodicTerm kMoonLongitudeTerms[] = {
    {4133.3536, 100.738, 1.274},  // 1
    {8905.3422, 235.7, 0.6583},  // 2
    {9543.9773, 269.926, 0.2136},  // 3
    {359.9905, 177.525, 0.1856},  // 4
    {9664.0404, 6.546, 0.1143},  // 5
    {638.635, 214.22, 0.0588},  // 6
    {3773.363, 103.21, 0.0572},  // 7
    {13677.331, 10.66, 0.0533},  // 8
    {8545.352, 238.18, 0.0459},  // 9
    {4411.998, 137.43, 0.041},  // 10
    {4452.671, 117.84, 0.0348},  // 11
    {5131.979, 312.49, 0.0305},  // 12
    {758.698, 130.84, 0.0153},  // 13
    {14436.029, 141.51, 0.0125},  // 14
    {4892.052, 231.59, 0.011},  // 15
    {13038.696, 336.44, 0.0107},  // 16
    {14315.966, 44.89, 0.01},  // 17
    {8266.71, 201.5, 0.0085},  // 18
    {4493.34, 278.2, 0.0079},  // 19
    {9265.33, 53.2, 0.0068},  // 20
    {319.32, 197.2, 0.0052},  // 21
    {4812.66, 295.4, 0.005},  // 22
    {19.34, 235, 0.0048},  // 23
    {13317.34, 13.2, 0.004},  // 24
    {18449.32, 145.6, 0.004},  // 25
    {1.33, 119.5, 0.004},  // 26
    {17810.68, 111.3, 0.0039},  // 27
    {5410.62, 349.1, 0.0037},  // 28
    {9183.99, 272.5, 0.0027},  // 29
    {13797.39, 107.2, 0.0026},  // 30
    {988.63, 211.9, 0.0024},  // 31
    {9224.66, 252.8, 0.0024},  // 32
    {8185.36, 240.6, 0.0022},  // 33
    {9903.97, 87.5, 0.0021},  // 34
    {719.98, 175.1, 0.0021},  // 35
    {3413.37, 105.6, 0.0021},  // 36
    {19.34, 55, 0.002},  // 37
    {4013.29, 4.1, 0.0018},  // 38
    {18569.38, 242.2, 0.0016},  // 39
    {12678.71, 339, 0.0012},  // 40
    {19208.02, 276.5, 0.0011},  // 41
    {8586, 218, 0.0009},  // 42
    {14037.3, 188, 0.0008},  // 43
    {7906.7, 204, 0.0008},  // 44
    {4052, 140, 0.0007},  // 45
    {4853.3, 275, 0.0007},  // 46
    {278.6, 216, 0.0007},  // 47
    {1118.7, 128, 0.0006},  // 48
    {22582.7, 247, 0.0005},  // 49
    {19088, 181, 0.0005},  // 50
    {17450.7, 114, 0.0005},  // 51
    {5091.3, 332, 0.0005},  // 52
    {398.7, 313, 0.0004},  // 53
    {120.1, 278, 0.0004},  // 54
    {9584.7, 71, 0.0004},  // 55
    {720, 20, 0.0004},  // 56
    {3814, 83, 0.0003},  // 57
    {3494.7, 66, 0.0003},  // 58
    {18089.3, 147, 0.0003},  // 59
    {5492, 311, 0.0003},  // 60
    {40.7, 161, 0.0003},  // 61
    {23221.3, 280, 0.0003},  // 62
};
// clang-format on

// MoonLatitudeTerms: {rate in degrees per Julian year, phase in degrees, amplitude in degrees}.
// clang-format off
constexpr PeriodicTerm kMoonLatitudeTerms[] = {
    {9604.0088, 228.235, 0.2806},  // 1
    {60.0316, 138.311, 0.2777},  // 2
    {4073.322, 142.427, 0.1732},  // 3
    {8965.374, 194.01, 0.0554},  // 4
    {698.667, 172.55, 0.0463},  // 5
    {13737.362, 328.96, 0.0326},  // 6
    {14375.997, 3.18, 0.0172},  // 7
    {8845.31, 277.4, 0.0093},  // 8
    {4711.96, 176.7, 0.0088},  // 9
    {3713.33, 144.9, 0.0082},  // 10
    {5470.66, 307.6, 0.0043},  // 11
    {18509.35, 103.9, 0.0042},  // 12
    {4433.31, 319.9, 0.0034},  // 13
    {8605.38, 196.5, 0.0025},  // 14
    {13377.37, 331.4, 0.0022},  // 15
    {1058.66, 170.1, 0.0021},  // 16
    {9244.02, 230.7, 0.0019},  // 17
    {8206.68, 243.3, 0.0018},  // 18
    {5192.01, 270.8, 0.0018},  // 19
    {14496.06, 99.8, 0.0017},  // 20
    {420.02, 135.7, 0.0016},  // 21
    {9284.69, 211.1, 0.0015},  // 22
    {9964, 45.8, 0.0015},  // 23
    {299.96, 219.2, 0.0014},  // 24
    {4472.03, 95.8, 0.0013},  // 25
    {379.35, 155.4, 0.0013},  // 26
    {4812.68, 38.4, 0.0012},  // 27
    {4851.36, 148.2, 0.0012},  // 28
    {19147.99, 138.3, 0.0011},  // 29
    {12978.66, 18, 0.001},  // 30
    {17870.7, 70, 0.0008},  // 31
    {9724.1, 326, 0.0008},  // 32
    {13098.7, 294, 0.0007},  // 33
    {5590.7, 224, 0.0006},  // 34
    {13617.3, 52, 0.0006},  // 35
    {8485.3, 280, 0.0005},  // 36
    {4193.4, 239, 0.0005},  // 37
    {9483.9, 311, 0.0004},  // 38
    {23281.3, 239, 0.0004},  // 39
    {10242.6, 81, 0.0004},  // 40
    {9325.4, 13, 0.0004},  // 41
    {14097.4, 147, 0.0004},  // 42
    {22642.7, 205, 0.0003},  // 43
    {18149.4, 107, 0.0003},  // 44
    {3353.3, 146, 0.0003},  // 45
    {19268, 234, 0.0003},  // 46
};
// clang-format on

// MoonParallaxTerms: {rate in degrees per Julian year, phase in degrees, amplitude in degrees}.
// clang-format off
constexpr PeriodicTerm kMoonParallaxTerms[] = {
    {4771.989, 224.98, 0.0518},  // 1
    {4133.35, 190.7, 0.0095},  // 2
    {8905.34, 325.7, 0.0078},  // 3
    {9543.98, 0, 0.0028},  // 4
    {13677.3, 100, 0.0009},  // 5
    {8545.4, 329, 0.0005},  // 6
    {3773.4, 194, 0.0004},  // 7
    {4412, 227, 0.0003},  // 8
};
// clang-format on

}  // namespace

// Two arguments recur in the series: 1.33 T + 119.5 and 19.34 T + 55 enter the correction of the large
// term, the correction of the latitude, and rows 26 and 37 of the longitude table. Each is sined once.
constexpr std::size_t kRecurringRowA = 25;  // row 26: {1.33, 119.5}
constexpr std::size_t kRecurringRowB = 36;  // row 37: {19.34, 55}
static_assert(kMoonLongitudeTerms[kRecurringRowA].Rate == 1.33 && kMoonLongitudeTerms[kRecurringRowA].Phase == 119.5);
static_assert(kMoonLongitudeTerms[kRecurringRowB].Rate == 19.34 && kMoonLongitudeTerms[kRecurringRowB].Phase == 55.0);

MoonPlace MoonPositionAt(double T) {
  const double sinA = std::sin(NormalizedRadians(1.33 * T + 119.5));
  const double sinB = std::sin(NormalizedRadians(19.34 * T + 55.0));

  // The correction of the large term's argument.
  const double c = 0.004 * sinA + 0.002 * sinB + TermValue(0.0006, 0.2, 71.0, T) + TermValue(0.0006, 19.3, 54.0, T);
  double longitude = NormalizeDegrees(4812.67881 * T + 218.3161);
  longitude += 6.2887 * std::sin(NormalizedRadians(4771.9886 * T + 134.961 + c));
  // The table in its order, the two recurring rows taking their sines from above.
  const std::span<const PeriodicTerm> rows(kMoonLongitudeTerms);
  longitude = AddPeriodicTerms(longitude, rows.first(kRecurringRowA), T);
  longitude += rows[kRecurringRowA].Amplitude * sinA;
  longitude = AddPeriodicTerms(longitude, rows.subspan(kRecurringRowA + 1, kRecurringRowB - kRecurringRowA - 1), T);
  longitude += rows[kRecurringRowB].Amplitude * sinB;
  longitude = AddPeriodicTerms(longitude, rows.subspan(kRecurringRowB + 1), T);

  const double cLatitude = TermValue(0.0267, 19.341, 234.95, T) + TermValue(0.0043, 19.36, 322.1, T) + 0.004 * sinA +
                           0.0026 * sinB + TermValue(0.0005, 19.4, 307.0, T);
  double latitude = 5.1282 * std::sin(NormalizedRadians(4832.0202 * T + 93.273 + cLatitude));
  latitude = AddPeriodicTerms(latitude, kMoonLatitudeTerms, T);

  // The constant term, 0.9507 * sin 90°.
  double parallax = 0.9507;
  parallax = AddPeriodicTerms(parallax, kMoonParallaxTerms, T);
  return {longitude, latitude, parallax};
}

MoonPlace MoonPosition(CalcState& state) {
  const MoonPlace place = state.MoonMemo.FindOrCompute(state.ElapsedYears, MoonPositionAt);
  state.MoonLongitude = place.Longitude;
  state.MoonLatitude = place.Latitude;
  state.MoonParallax = place.Parallax;
  return place;
}

}  // namespace nuvelo
