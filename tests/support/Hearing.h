#pragma once
// What a test hears in rendered samples: the strongest frequency and the loudness.
#include <cmath>
#include <vector>

namespace rv::test {

// `samples` under a Hann window, against leakage from other partials.
inline std::vector<double> Windowed(const std::vector<float>& samples) {
  const size_t n = samples.size();
  std::vector<double> out(n);
  for (size_t i = 0; i < n; ++i)
    out[i] = samples[i] * (0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(n - 1)));
  return out;
}

// Power of `samples` at `hz` (Goertzel).
inline double PowerAt(const std::vector<double>& samples, double hz, int sampleRate) {
  const double w = 2.0 * M_PI * hz / sampleRate;
  const double coeff = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (double x : samples) {
    const double s0 = x + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

// The frequency between `loHz` and `hiHz` with the most power, to a tenth of `stepHz`.
inline double PeakFrequency(const std::vector<float>& samples, int sampleRate, double loHz, double hiHz,
                            double stepHz = 1.0) {
  const std::vector<double> windowed = Windowed(samples);
  double best = loHz, bestPower = -1.0;
  for (double f = loHz; f <= hiHz; f += stepHz) {
    const double p = PowerAt(windowed, f, sampleRate);
    if (p > bestPower) bestPower = p, best = f;
  }
  const double fine = stepHz / 10.0;
  for (double f = best - stepHz; f <= best + stepHz; f += fine) {
    const double p = PowerAt(windowed, f, sampleRate);
    if (p > bestPower) bestPower = p, best = f;
  }
  return best;
}

inline double Rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples) sum += double(s) * s;
  return samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
}

}  // namespace rv::test
