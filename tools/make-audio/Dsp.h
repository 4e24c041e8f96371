#pragma once
// Building blocks of the audio synthesiser: a seeded noise source, band-limited oscillators,
// envelopes, filters, a small reverb and a note sequencer. Standard library only.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Signal = std::vector<double>;

inline std::size_t frames(double seconds, int rate) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * rate));
}

inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

/// xorshift32: tiny, and the same numbers on every platform for a given seed.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double uniform() { return (next() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
  double bipolar() { return uniform() * 2.0 - 1.0; }                // [-1, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  std::uint32_t state_;
};

/// Phase-accumulating oscillator; saw and pulse are band-limited with polyBLEP corrections.
class Osc {
 public:
  double sine(double freq, int rate) {
    const double v = std::sin(kTwoPi * phase_);
    advance(freq / rate);
    return v;
  }
  double triangle(double freq, int rate) {
    const double v = 1.0 - 4.0 * std::abs(phase_ - 0.5);
    advance(freq / rate);
    return v;
  }
  double saw(double freq, int rate) {
    const double dt = freq / rate;
    const double v = 2.0 * phase_ - 1.0 - blep(phase_, dt);
    advance(dt);
    return v;
  }
  double pulse(double freq, int rate, double width = 0.5) {
    const double dt = freq / rate;
    double v = phase_ < width ? 1.0 : -1.0;
    v += blep(phase_, dt);
    double shifted = phase_ + 1.0 - width;
    shifted -= std::floor(shifted);
    v -= blep(shifted, dt);
    advance(dt);
    return v - (2.0 * width - 1.0);  // without its DC offset
  }

 private:
  static double blep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
      t = (t - 1.0) / dt;
      return t * t + t + t + 1.0;
    }
    return 0.0;
  }
  void advance(double dt) {
    phase_ += dt;
    phase_ -= std::floor(phase_);
  }
  double phase_ = 0.0;
};

/// Attack, exponential decay to the sustain level while the gate is held, linear release after it.
struct Adsr {
  double attack = 0.01;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.1;

  double held(double t) const {
    if (t < attack) return t / attack;
    return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
  }
  double at(double t, double gate) const {
    if (t < 0.0) return 0.0;
    if (t < gate) return held(t);
    return held(gate) * std::max(0.0, 1.0 - (t - gate) / release);
  }
};

/// Topology-preserving state-variable filter: stable while its cutoff moves every sample.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  Out process(double x, double cutoff, double q, int rate) {
    const double fc = std::clamp(cutoff, 10.0, 0.45 * rate);
    const double g = std::tan(kPi * fc / rate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
  }
  double lowpass(double x, double cutoff, double q, int rate) { return process(x, cutoff, q, rate).low; }
  double bandpass(double x, double cutoff, double q, int rate) { return process(x, cutoff, q, rate).band; }
  double highpass(double x, double cutoff, double q, int rate) { return process(x, cutoff, q, rate).high; }

 private:
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

/// Runs a stateful per-sample process over a loop twice and keeps the second pass, so the state
/// carried across the loop's end is the one a listener hears when it wraps: the seam is inaudible.
template <class Process>
Signal processLoop(const Signal& in, Process&& process) {
  Signal out(in.size());
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < in.size(); ++i) {
      const double y = process(in[i]);
      if (pass == 1) out[i] = y;
    }
  return out;
}

template <class Process>
Signal processOnce(const Signal& in, Process&& process) {
  Signal out(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = process(in[i]);
  return out;
}

inline void scale(Signal& s, double gain) {
  for (double& v : s) v *= gain;
}

/// Adds src into dst at offset; with wrap the part past the end continues at the start.
inline void mixInto(Signal& dst, const Signal& src, std::size_t offset, double gain, bool wrap) {
  if (dst.empty()) return;
  for (std::size_t i = 0; i < src.size(); ++i) {
    std::size_t j = offset + i;
    if (j >= dst.size()) {
      if (!wrap) break;
      j %= dst.size();
    }
    dst[j] += src[i] * gain;
  }
}

/// Gentle saturation after scaling to a unit peak: rounds off the few loudest transients.
inline void softClip(Signal& s, double drive) {
  double peak = 0.0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  if (peak <= 0.0) return;
  const double norm = std::tanh(drive);
  for (double& v : s) v = std::tanh(drive * v / peak) / norm;
}

/// Takes out any DC offset: a loop loses its mean (exact, and keeps the seam), a one-shot goes
/// through a gentle 20 Hz highpass.
inline void removeDc(Signal& s, int rate, bool loop) {
  if (s.empty()) return;
  if (loop) {
    double mean = 0.0;
    for (double v : s) mean += v;
    mean /= double(s.size());
    for (double& v : s) v -= mean;
    return;
  }
  const double r = std::exp(-kTwoPi * 20.0 / rate);
  double lastIn = 0.0, lastOut = 0.0;
  for (double& v : s) {
    const double y = v - lastIn + r * lastOut;
    lastIn = v;
    lastOut = y;
    v = y;
  }
}

/// Linear fades at both ends so a one-shot clip starts and stops at zero.
inline void fadeEnds(Signal& s, double fadeIn, double fadeOut, int rate) {
  const std::size_t in = std::min(s.size(), frames(fadeIn, rate));
  const std::size_t out = std::min(s.size(), frames(fadeOut, rate));
  for (std::size_t i = 0; i < in; ++i) s[i] *= double(i) / in;
  for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= double(i) / out;
}

struct Stereo {
  Signal left, right;
  explicit Stereo(std::size_t n = 0) : left(n), right(n) {}
  std::size_t size() const { return left.size(); }
  std::vector<double> interleaved() const {
    std::vector<double> out;
    out.reserve(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
      out.push_back(left[i]);
      out.push_back(right[i]);
    }
    return out;
  }
};

/// Schroeder/Moorer style room: four damped combs and two allpasses per side, slightly
/// different lengths left and right for width.
class Reverb {
 public:
  Reverb(int rate, double roomSize, double damping) : feedback_(roomSize), damping_(damping) {
    const double k = rate / 44100.0;
    const std::array<int, 4> combs{1116, 1188, 1277, 1356};
    const std::array<int, 2> allpasses{556, 441};
    for (int side = 0; side < 2; ++side) {
      const int spread = side * 23;
      for (std::size_t i = 0; i < 4; ++i)
        combs_[side][i].buffer.assign(std::size_t((combs[i] + spread) * k), 0.0);
      for (std::size_t i = 0; i < 2; ++i)
        allpasses_[side][i].buffer.assign(std::size_t((allpasses[i] + spread) * k), 0.0);
    }
  }
  std::array<double, 2> process(double in) {
    std::array<double, 2> out{};
    for (int side = 0; side < 2; ++side) {
      double sum = 0.0;
      for (Comb& c : combs_[side]) sum += c.process(in, feedback_, damping_);
      for (Allpass& a : allpasses_[side]) sum = a.process(sum);
      out[side] = sum * 0.25;
    }
    return out;
  }

 private:
  struct Comb {
    Signal buffer;
    std::size_t pos = 0;
    double store = 0.0;
    double process(double x, double feedback, double damping) {
      const double y = buffer[pos];
      store = y * (1.0 - damping) + store * damping;
      buffer[pos] = x + store * feedback;
      pos = (pos + 1) % buffer.size();
      return y;
    }
  };
  struct Allpass {
    Signal buffer;
    std::size_t pos = 0;
    double process(double x) {
      const double b = buffer[pos];
      buffer[pos] = x + b * 0.5;
      pos = (pos + 1) % buffer.size();
      return b - x;
    }
  };
  double feedback_;
  double damping_;
  std::array<std::array<Comb, 4>, 2> combs_;
  std::array<std::array<Allpass, 2>, 2> allpasses_;
};

// ---- Sequencer -------------------------------------------------------------------------------

struct Note {
  double beat = 0.0;   // start, in beats from the start of the piece
  double beats = 1.0;  // held length
  double midi = 60.0;  // pitch (drum hits keep 0)
  double velocity = 0.8;
};

/// "C4" -> 60, "F#3" -> 54, "Bb2" -> 46; returns false for anything else.
inline bool parsePitch(std::string_view name, double& midi) {
  static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') return false;
  int pc = kSteps[name[0] - 'A'];
  std::size_t i = 1;
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) pc += name[i++] == '#' ? 1 : -1;
  if (i >= name.size()) return false;
  int octave = 0;
  for (; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    octave = octave * 10 + (name[i] - '0');
  }
  midi = 12.0 * (octave + 1) + pc;
  return true;
}

/// A line of notes, one token each, separated by spaces: "C4:1.5 E4+G4:0.5 r:1 >G4".
/// ":N" is the length in beats (1 if left out), "+" stacks a chord, "r" rests, ">" accents.
/// Malformed tokens are skipped (their length still counts).
inline std::vector<Note> notes(std::string_view text, double startBeat = 0.0) {
  std::vector<Note> out;
  double beat = startBeat;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    std::string_view token = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    if (token.empty()) continue;
    double velocity = 0.8;
    if (token[0] == '>') {
      velocity = 1.0;
      token.remove_prefix(1);
    }
    double length = 1.0;
    if (const std::size_t colon = token.find(':'); colon != std::string_view::npos) {
      length = std::strtod(std::string(token.substr(colon + 1)).c_str(), nullptr);
      token = token.substr(0, colon);
    }
    while (!token.empty() && token != "r") {
      const std::size_t plus = token.find('+');
      double midi = 0.0;
      if (parsePitch(token.substr(0, plus), midi)) out.push_back({beat, length, midi, velocity});
      token = plus == std::string_view::npos ? std::string_view{} : token.substr(plus + 1);
    }
    beat += length;
  }
  return out;
}

/// Drum hits on a grid, one character a step: 'X' accent, 'x' normal, 'o' ghost, '.' nothing.
/// Spaces are ignored, so bars can be grouped for reading.
inline std::vector<Note> hits(std::string_view grid, double startBeat = 0.0, double stepBeats = 0.25) {
  std::vector<Note> out;
  double beat = startBeat;
  for (char c : grid) {
    if (c == ' ') continue;
    const double velocity = c == 'X' ? 1.0 : c == 'x' ? 0.7 : c == 'o' ? 0.35 : 0.0;
    if (velocity > 0.0) out.push_back({beat, stepBeats, 0.0, velocity});
    beat += stepBeats;
  }
  return out;
}

inline void append(std::vector<Note>& to, const std::vector<Note>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

/// Plays (frequency Hz, gate seconds, velocity) and returns the voice, release included.
using Instrument = std::function<Signal(double freq, double gate, double velocity)>;

/// Renders a part into a buffer of `length` frames; in a loop, notes ringing past the end wrap to
/// the start, so the loop's first bar already carries the tail of its last. Each note is held for
/// `legato` of its written length (below 1 detaches the notes).
inline Signal renderPart(const std::vector<Note>& part, const Instrument& play, double secondsPerBeat,
                         int rate, std::size_t length, bool loop, double transpose = 0.0,
                         double legato = 1.0) {
  Signal out(length);
  for (const Note& n : part) {
    const Signal voice = play(midiToHz(n.midi + transpose), n.beats * secondsPerBeat * legato, n.velocity);
    mixInto(out, voice, frames(n.beat * secondsPerBeat, rate), 1.0, loop);
  }
  return out;
}

/// A stereo mix with one reverb send.
class Mixer {
 public:
  explicit Mixer(std::size_t length) : dry_(length), send_(length) {}

  /// pan -1 (left) .. 1 (right), equal power.
  void add(const Signal& part, double gain, double pan, double send) {
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    const double l = std::cos(angle) * gain, r = std::sin(angle) * gain;
    for (std::size_t i = 0; i < part.size() && i < dry_.size(); ++i) {
      dry_.left[i] += part[i] * l;
      dry_.right[i] += part[i] * r;
      send_[i] += part[i] * gain * send;
    }
  }

  /// Dry mix plus the reverb of the send; for a loop the reverb runs over it twice so its tail
  /// wraps around the seam.
  Stereo finish(int rate, double roomSize, double damping, double wet, bool loop) const {
    Stereo out = dry_;
    Reverb reverb(rate, roomSize, damping);
    if (loop)
      for (double s : send_) reverb.process(s);
    for (std::size_t i = 0; i < send_.size(); ++i) {
      const auto [l, r] = reverb.process(send_[i]);
      out.left[i] += l * wet;
      out.right[i] += r * wet;
    }
    return out;
  }

 private:
  Stereo dry_;
  Signal send_;
};

}  // namespace synth
