#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace nuvelo {

// The sun's place from its series: apparent ecliptic longitude in degrees (the series sum, not reduced)
// and distance in astronomical units.
struct SunPlace {
  double Longitude = 0.0;
  double Distance = 0.0;
};

// The moon's place from its series: geocentric ecliptic longitude (the series sum, not reduced),
// latitude and equatorial horizontal parallax, in degrees.
struct MoonPlace {
  double Longitude = 0.0;
  double Latitude = 0.0;
  double Parallax = 0.0;
};

// Results of a position series kept by the exact bits of their argument T, so that an instant the day's
// searches evaluate again (the first pass of dawn is that of sunrise, every 12:00 the same) is not
// summed twice. A hit returns the very value the series gave; nothing is approximated. A small table
// indexed by a hash of the bits: a new result takes the place of whatever sat in its slot.
template <typename Place, std::size_t Slots>
class PositionMemo {
  static_assert(std::has_single_bit(Slots), "the slot count is a power of two");

 public:
  // The stored place for exactly this T, or nullptr.
  const Place* Find(double T) const {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(T);
    const Entry& entry = entries_[SlotOf(bits)];
    return entry.Used && entry.Bits == bits ? &entry.Value : nullptr;
  }

  void Store(double T, const Place& place) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(T);
    entries_[SlotOf(bits)] = {bits, true, place};
  }

  // The place for T: the stored one, or `compute(T)`, stored.
  Place FindOrCompute(double T, Place (*compute)(double)) {
    if (const Place* known = Find(T)) return *known;
    const Place place = compute(T);
    Store(T, place);
    return place;
  }

 private:
  struct Entry {
    std::uint64_t Bits = 0;
    bool Used = false;
    Place Value{};
  };

  // Instants of one date differ in their low bits; a multiplication spreads them over the slots.
  static std::size_t SlotOf(std::uint64_t bits) {
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(Slots)));
  }

  std::array<Entry, Slots> entries_{};
};

}  // namespace nuvelo
