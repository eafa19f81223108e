#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace nuvelo {

// A Chebyshev series of N terms standing for a smooth function on one interval [Start, Start + Span],
// as an ephemeris keeps a body's coordinate: fitted once at the N Chebyshev nodes, then evaluated with
// a few multiplications wherever a search looks.
//
// Given: the interval's start and length (days, or any unit of the argument), and the function.
// Returned: the series and its value at any instant of the interval; outside it the series
//   extrapolates and must not be asked.
// Notes: for a function whose spectrum the interval resolves (a body's coordinate over a few days), the
//   truncation error falls geometrically with N; the fit is exact at the nodes.
template <std::size_t N>
struct ChebyshevSeries {
  double Start = 0.0;
  double Span = 1.0;
  std::array<double, N> Coefficients{};

  // The argument mapped to [-1, 1].
  double Reduced(double t) const { return 2.0 * (t - Start) / Span - 1.0; }

  // Clenshaw's recurrence for the sum of c_k T_k(x), the first term halved.
  double Value(double t) const {
    const double x = Reduced(t);
    double b1 = 0.0, b2 = 0.0;
    for (std::size_t k = N - 1; k >= 1; --k) {
      const double b0 = 2.0 * x * b1 - b2 + Coefficients[k];
      b2 = b1;
      b1 = b0;
    }
    return x * b1 - b2 + 0.5 * Coefficients[0];
  }
};

// Given: an interval [start, start + span].
// Returned: its N Chebyshev nodes, the instants at which the fit takes a function's values, in the
//   order the fit takes them: node j at x = cos(π (j + ½) / N).
template <std::size_t N>
std::array<double, N> ChebyshevNodes(double start, double span) {
  std::array<double, N> nodes{};
  for (std::size_t j = 0; j < N; ++j) {
    const double x = std::cos(M_PI * (static_cast<double>(j) + 0.5) / static_cast<double>(N));
    nodes[j] = start + (x + 1.0) * span / 2.0;
  }
  return nodes;
}

// Given: `values`, a function's values at ChebyshevNodes<N>(start, span); `start` and `span`.
// Returned: the series through them.
template <std::size_t N>
ChebyshevSeries<N> FitChebyshev(const std::array<double, N>& values, double start, double span) {
  ChebyshevSeries<N> series;
  series.Start = start;
  series.Span = span;
  for (std::size_t k = 0; k < N; ++k) {
    double sum = 0.0;
    for (std::size_t j = 0; j < N; ++j) {
      sum +=
          values[j] * std::cos(M_PI * static_cast<double>(k) * (static_cast<double>(j) + 0.5) / static_cast<double>(N));
    }
    series.Coefficients[k] = 2.0 * sum / static_cast<double>(N);
  }
  return series;
}

}  // namespace nuvelo
