#pragma once

#include <cmath>
#include <span>

#include "core/angles.h"

namespace nuvelo {

// One term amplitude * sin(rate * T + phase) of a position series, rate in degrees per Julian year,
// phase in degrees.
struct PeriodicTerm {
  double Rate;
  double Phase;
  double Amplitude;
};

// Given: one term's amplitude, rate and phase; T, Julian years from J2000.0.
// Returned: the term's value at T.
// Notes: the argument is formed in degrees and reduced by NormalizedRadians.
inline double TermValue(double amplitude, double rate, double phase, double T) {
  return amplitude * std::sin(NormalizedRadians(rate * T + phase));
}

// Given: a `sum` so far, the `terms` of a series, T.
// Returned: `sum` with every term's value at T added, one after the other in table order.
inline double AddPeriodicTerms(double sum, std::span<const PeriodicTerm> terms, double T) {
  for (const PeriodicTerm& term : terms) sum += TermValue(term.Amplitude, term.Rate, term.Phase, T);
  return sum;
}

}  // namespace nuvelo
