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

// One term's value at T; the argument is formed in degrees and reduced by NormalizedRadians.
inline double TermValue(double amplitude, double rate, double phase, double T) {
  return amplitude * std::sin(NormalizedRadians(rate * T + phase));
}

// `sum` with every term of `terms` added, one after the other in table order.
inline double AddPeriodicTerms(double sum, std::span<const PeriodicTerm> terms, double T) {
  for (const PeriodicTerm& term : terms) sum += TermValue(term.Amplitude, term.Rate, term.Phase, T);
  return sum;
}

}  // namespace nuvelo
