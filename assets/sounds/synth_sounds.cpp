// Synthesises the game's sound clips as 16-bit PCM mono WAV files.
//
//   synth_sounds OUTDIR
//
// Everything is computed from fixed parameters and a fixed-seed noise
// generator, so every build writes the same clips. Standard library only.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

Buffer silence(double seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate + 0.5), 0.0); }

double time_of(std::size_t i) { return static_cast<double>(i) / kRate; }

// ---------------------------------------------------------------- envelopes

// Linear attack of `attack` seconds, then exponential decay with time
// constant `decay` seconds. Zero before `start`.
double strike(double t, double start, double attack, double decay) {
  const double u = t - start;
  if (u < 0.0) return 0.0;
  if (u < attack) return u / attack;
  return std::exp(-(u - attack) / decay);
}

// Smooth rise and fall over [start, start + length]: a raised-cosine hump
// that peaks at `peak_at` (a fraction of the length).
double hump(double t, double start, double length, double peak_at) {
  const double u = (t - start) / length;
  if (u <= 0.0 || u >= 1.0) return 0.0;
  const double x = u < peak_at ? u / peak_at : 1.0 + (u - peak_at) / (1.0 - peak_at);
  return 0.5 - 0.5 * std::cos(kPi * x);
}

// Short raised-cosine fades at both ends so a clip starts and stops at zero.
void fade_ends(Buffer& b, double fade_in, double fade_out) {
  const std::size_t n = b.size();
  const std::size_t in = std::min(n, static_cast<std::size_t>(fade_in * kRate));
  const std::size_t out = std::min(n, static_cast<std::size_t>(fade_out * kRate));
  for (std::size_t i = 0; i < in; ++i) b[i] *= 0.5 - 0.5 * std::cos(kPi * i / in);
  for (std::size_t i = 0; i < out; ++i) b[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * i / out);
}

// -------------------------------------------------------------- oscillators

// A sine whose frequency may change over time; keeps its own phase.
class Sine {
 public:
  double next(double freq) {
    const double v = std::sin(phase_);
    phase_ += 2.0 * kPi * freq / kRate;
    if (phase_ > 2.0 * kPi) phase_ -= 2.0 * kPi;
    return v;
  }

 private:
  double phase_ = 0.0;
};

struct Partial {
  double ratio;  // frequency relative to the fundamental
  double gain;
  double decay;  // seconds (exponential time constant)
};

// Marimba-like bar: a strong fundamental, a woody partial near 4x that dies
// quickly, and a faint octave.
const std::vector<Partial> kMarimba = {{1.0, 1.0, 0.45}, {2.0, 0.12, 0.20}, {3.93, 0.30, 0.06}, {9.2, 0.06, 0.02}};
// Small glassy bell: inharmonic upper partials that ring a little longer.
const std::vector<Partial> kBell = {{1.0, 1.0, 0.18}, {2.76, 0.35, 0.10}, {5.40, 0.18, 0.05}, {8.93, 0.08, 0.03}};

// Adds one struck note (fundamental `freq`) starting at `start`.
void add_note(Buffer& b, double start, double freq, double gain, const std::vector<Partial>& timbre,
              double decay_scale = 1.0) {
  for (const Partial& p : timbre) {
    const double f = freq * p.ratio;
    if (f > 0.45 * kRate) continue;  // stay below Nyquist
    for (std::size_t i = static_cast<std::size_t>(start * kRate); i < b.size(); ++i) {
      const double t = time_of(i);
      const double env = strike(t, start, 0.003, p.decay * decay_scale);
      if (env < 1e-5 && t > start + 0.01) break;
      b[i] += gain * p.gain * env * std::sin(2.0 * kPi * f * (t - start));
    }
  }
}

// ------------------------------------------------------------ filtered noise

// Deterministic white noise in [-1, 1] (xorshift32 with a fixed seed).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// Band-pass biquad (constant peak gain); the centre may move every sample.
class BandPass {
 public:
  double process(double x, double centre, double q) {
    const double w = 2.0 * kPi * centre / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    const double b0 = alpha / a0, b2 = -alpha / a0;
    const double a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
    const double y = b0 * x + b2 * x2_ - a1 * y1_ - a2 * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Adds band-passed noise shaped by `env(t)`, centred on `centre(t)`.
void add_noise(Buffer& b, std::uint32_t seed, double q, double gain, const std::function<double(double)>& centre,
               const std::function<double(double)>& env) {
  Noise noise(seed);
  BandPass filter;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = time_of(i);
    b[i] += gain * env(t) * filter.process(noise.next(), centre(t), q);
  }
}

// ------------------------------------------------------------ finishing

// Softens the top end with two one-pole low-pass stages at `cutoff` Hz.
void low_pass(Buffer& b, double cutoff) {
  const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
  for (int stage = 0; stage < 2; ++stage) {
    double y = 0.0;
    for (double& v : b) {
      y += a * (v - y);
      v = y;
    }
  }
}

// Removes any DC offset with a gentle one-pole high-pass (about 30 Hz).
void remove_dc(Buffer& b) {
  const double r = std::exp(-2.0 * kPi * 30.0 / kRate);
  double x1 = 0.0, y1 = 0.0;
  for (double& v : b) {
    const double y = v - x1 + r * y1;
    x1 = v;
    y1 = y;
    v = y;
  }
}

// Scales the clip so that its loudest sample is `peak` (well below full scale).
void normalise(Buffer& b, double peak) {
  double max = 0.0;
  for (double v : b) max = std::max(max, std::abs(v));
  if (max > 0.0)
    for (double& v : b) v *= peak / max;
}

Buffer finish(Buffer b, double peak, double fade_in = 0.002, double fade_out = 0.01) {
  remove_dc(b);
  fade_ends(b, fade_in, fade_out);
  normalise(b, peak);
  return b;
}

// ------------------------------------------------------------ writer

void put_u32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put_u16(std::ofstream& out, std::uint16_t v) {
  out.put(static_cast<char>(v & 0xFF));
  out.put(static_cast<char>(v >> 8));
}

// Writes `b` as a 16-bit PCM mono WAV file (little-endian, portable).
bool write_wav(const std::string& path, const Buffer& b) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(b.size() * 2);
  out.write("RIFF", 4);
  put_u32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  put_u32(out, 16);         // fmt chunk size
  put_u16(out, 1);          // PCM
  put_u16(out, 1);          // mono
  put_u32(out, kRate);      // sample rate
  put_u32(out, kRate * 2);  // byte rate
  put_u16(out, 2);          // block align
  put_u16(out, 16);         // bits per sample
  out.write("data", 4);
  put_u32(out, data_bytes);
  for (double v : b) {
    const double clamped = std::clamp(v, -1.0, 1.0);
    const auto s = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
    put_u16(out, static_cast<std::uint16_t>(s));
  }
  return static_cast<bool>(out);
}

// ------------------------------------------------------------ the clips

double note(int semitones_from_a4) { return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0); }

// A wooden tile sliding a cell and settling: a short soft "shh" of
// band-passed noise, then a low hollow knock.
Buffer slide() {
  Buffer b = silence(0.15);
  add_noise(b, 0x5EED01u, 1.2, 0.6, [](double t) { return 900.0 + 2500.0 * t; },
            [](double t) { return hump(t, 0.0, 0.11, 0.55); });
  const double knock = 0.085;
  Buffer k = silence(0.15);
  Sine body, hollow;
  for (std::size_t i = 0; i < k.size(); ++i) {
    const double t = time_of(i);
    const double drop = 1.0 + 0.15 * std::exp(-std::max(0.0, t - knock) / 0.004);  // tiny pitch drop
    k[i] = 0.9 * strike(t, knock, 0.0015, 0.018) * body.next(190.0 * drop) +
           0.35 * strike(t, knock, 0.001, 0.008) * hollow.next(520.0 * drop);
  }
  add_noise(k, 0x5EED02u, 2.0, 0.5, [](double) { return 1800.0; },
            [knock](double t) { return strike(t, knock, 0.0005, 0.004); });
  for (std::size_t i = 0; i < b.size(); ++i) b[i] += k[i];
  low_pass(b, 3500.0);
  return finish(b, 0.6, 0.003, 0.012);
}

// Cheerful fanfare: C major arpeggio up to the octave, then the full chord.
Buffer win() {
  Buffer b = silence(1.45);
  const int arpeggio[] = {3, 7, 10, 15};  // C5 E5 G5 C6 (semitones from A4)
  for (int i = 0; i < 4; ++i) add_note(b, 0.01 + 0.12 * i, note(arpeggio[i]), 0.6, kMarimba, 0.6);
  const double chord_at = 0.56;
  const int chord[] = {-9, 3, 7, 10, 15};  // C4 under C5 E5 G5 C6
  for (int n : chord) add_note(b, chord_at, note(n), n < 0 ? 0.35 : 0.4, kMarimba, 1.1);
  add_note(b, chord_at + 0.02, note(22), 0.12, kBell, 2.0);  // a glint on top (G6)
  return finish(b, 0.7, 0.002, 0.3);
}

// Two picture tiles trading places: a quick rising swish ending in a pop.
Buffer swap() {
  Buffer b = silence(0.15);
  add_noise(b, 0x5EED03u, 2.5, 0.8, [](double t) { return 700.0 * std::pow(5.0, t / 0.1); },
            [](double t) { return hump(t, 0.0, 0.11, 0.7); });
  Sine pop;
  const double at = 0.095;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = time_of(i);
    const double u = std::max(0.0, t - at);
    b[i] += 0.35 * strike(t, at, 0.002, 0.018) * pop.next(500.0 + 500.0 * (1.0 - std::exp(-u / 0.01)));
  }
  return finish(b, 0.55, 0.003, 0.012);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const struct {
    const char* name;
    Buffer (*make)();
  } clips[] = {{"slide", slide}, {"win", win}, {"swap", swap}};
  for (const auto& clip : clips) {
    const std::string path = dir + "/" + clip.name + ".wav";
    if (!write_wav(path, clip.make())) {
      std::fprintf(stderr, "synth_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
