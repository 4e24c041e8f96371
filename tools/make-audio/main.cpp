// make-audio OUTPUT_DIR: synthesises the game's music loops and sound effects and writes them as
// 16-bit PCM WAV files. Every sound is made here from oscillators, envelopes, noise and filters
// with fixed seeds, so one binary always writes the same bytes. tools/make-media.sh turns the
// WAVs into the Ogg Vorbis files under assets/audio.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/make-audio/Dsp.h"
#include "tools/make-audio/Wav.h"

namespace {

using namespace synth;

constexpr int kMusicRate = 44100;  // music: stereo
constexpr int kJingleRate = 44100;  // fanfares: mono
// Svf holds its cutoff to 0.45 of the rate, so an effect's filter tops out at 9922.5 Hz here,
// against 19845 Hz for music and jingles.
constexpr int kEffectRate = 22050;  // short effects: mono

// ---- Instruments -----------------------------------------------------------------------------

/// Two detuned saws through a lowpass that opens with the amplitude: a brass section.
/// brightness scales how far it opens (trumpet ~1.2, horn ~0.5).
Signal brass(double freq, double gate, double velocity, int rate, double brightness) {
  const Adsr amp{0.03, 0.25, 0.75, 0.12};
  // The buffer runs for the gate plus the release, so the envelope reaches zero just as the buffer
  // ends and the note stops without a step. A 0.5 s gate gives 0.62 s, or 27342 frames at 44100
  // Hz.
  Signal out(frames(gate + amp.release, rate));
  Osc a, b;
  Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // Vibrato stays off for the first 0.3 s and grows to 0.4% of the pitch by 0.6 s, so short
    // notes sound straight and long ones come alive.
    const double vibratoDepth = 0.004 * std::clamp((t - 0.3) / 0.3, 0.0, 1.0);
    // The pitch changes every frame, which works because Osc accumulates phase. The note starts
    // 1.2% flat and closes that gap with a 25 ms time constant.
    const double f = freq * (1.0 + vibratoDepth * std::sin(kTwoPi * 5.2 * t)) *
                     (1.0 - 0.012 * std::exp(-t / 0.025));  // a small scoop into the note
    const double env = amp.at(t, gate);
    // Louder notes open the filter further. At 440 Hz with brightness 1.1, velocity 0.8 and env 1
    // the cutoff is 440 * 5.73 + 250, about 2771 Hz; as env falls to 0 it sinks back to the note's
    // own frequency.
    const double cutoff = freq * (1.0 + brightness * (1.5 + 3.5 * velocity) * env) + 250.0 * env;
    // The saws lie 0.5% apart and so beat slowly, 2.2 times a second at 440 Hz. Their sum can
    // approach 2 in size; levels are settled later by the mixer gains and the final normalisation.
    const double osc = a.saw(f * 1.0025, rate) + b.saw(f * 0.9975, rate);
    out[i] = filter.lowpass(osc, cutoff, 0.8, rate) * env * velocity;
  }
  return out;
}

/// Three detuned saws, slow attack, dark fixed filter: a string/organ bed under the tunes.
Signal pad(double freq, double gate, double velocity, int rate) {
  // With this long attack a gate under 0.35 s releases before full level. The release starts from
  // whatever level was reached, so even then there is no jump, and its 0.6 s overlaps the next
  // chord.
  const Adsr amp{0.35, 0.6, 0.8, 0.6};
  Signal out(frames(gate + amp.release, rate));
  Osc a, b, c;
  Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    const double osc = a.saw(freq * 0.996, rate) + b.saw(freq, rate) + c.saw(freq * 1.004, rate);
    out[i] = filter.lowpass(osc, 1400.0, 0.6, rate) * amp.at(t, gate) * velocity;
  }
  return out;
}

/// Rounded low brass: triangle plus a filtered saw, for the march's oom-pah.
Signal tuba(double freq, double gate, double velocity, int rate) {
  const Adsr amp{0.02, 0.2, 0.55, 0.08};
  Signal out(frames(gate + amp.release, rate));
  Osc a, b;
  Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    const double env = amp.at(t, gate);
    // The saw alone is filtered; the triangle goes in bare and keeps the fundamental steady. The
    // cutoff follows the envelope from five times the note's frequency at env 1 down to twice at
    // env 0.
    const double osc = a.triangle(freq, rate) + 0.6 * filter.lowpass(b.saw(freq, rate), freq * (2.0 + 3.0 * env), 0.7, rate);
    out[i] = osc * env * velocity;
  }
  return out;
}

/// Punchy synth bass: saw plus a narrow pulse, filter snapping shut after each attack.
Signal synthBass(double freq, double gate, double velocity, int rate) {
  const Adsr amp{0.003, 0.15, 0.6, 0.04};
  Signal out(frames(gate + amp.release, rate));
  Osc a, b;
  Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    const double osc = a.saw(freq, rate) + 0.6 * b.pulse(freq, rate, 0.25);
    // The cutoff has its own decay, separate from the amplitude envelope, so a held note turns
    // dark while still loud. At velocity 0.8 it starts at 1460 Hz and is near 651 Hz after 70 ms.
    const double cutoff = 180.0 + 1600.0 * velocity * std::exp(-t / 0.07);
    out[i] = filter.lowpass(osc, cutoff, 1.3, rate) * amp.at(t, gate) * velocity;
  }
  return out;
}

/// Plucked string: bright saw whose filter and level decay fast.
Signal pluck(double freq, double gate, double velocity, int rate) {
  // Short notes still ring: a gate of 0.25 s is raised to 0.35 s, which gives a 0.4 s voice. The
  // extra 0.05 s is the closing fade in env.
  const double length = std::max(gate, 0.35) + 0.05;
  Signal out(frames(length, rate));
  Osc a, b;
  Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // Three factors shape the level: a 2 ms rise against a click, the natural decay, and a linear
    // fade over the last 50 ms that brings the cut-off decay to zero.
    const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.22) * std::min(1.0, (length - t) / 0.05);
    const double osc = a.saw(freq, rate) + 0.3 * b.pulse(freq * 2.0, rate, 0.3);
    out[i] = filter.lowpass(osc, freq * 1.5 + 3500.0 * std::exp(-t / 0.04), 0.9, rate) * env * velocity;
  }
  return out;
}

/// Glockenspiel-like bell: inharmonic sine partials, the higher ones dying first.
Signal bell(double freq, double /*gate*/, double velocity, int rate) {
  constexpr double kRatio[4] = {1.0, 2.76, 5.40, 8.93};
  constexpr double kLevel[4] = {1.0, 0.45, 0.22, 0.1};
  constexpr double kDecay[4] = {0.9, 0.4, 0.18, 0.09};
  // The length is fixed and the gate unused, since a struck bell rings on regardless of how long
  // the note is written. Neighbouring notes therefore overlap in the mix.
  Signal out(frames(1.6, rate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    double v = 0.0;
    // These are plain sines with no band-limiting, so a partial too near half the sample rate is
    // left out rather than folding back as a false tone. At 44100 Hz the limit is 19845 Hz, and
    // the top partial drops out for notes above about 2222 Hz.
    for (int p = 0; p < 4; ++p)
      if (freq * kRatio[p] < 0.45 * rate) v += kLevel[p] * std::sin(kTwoPi * freq * kRatio[p] * t) * std::exp(-t / kDecay[p]);
    out[i] = v * std::min(1.0, t / 0.002) * std::min(1.0, (1.6 - t) / 0.1) * velocity;
  }
  return out;
}

// Bass drum: a sine dropping in pitch plus a brief noise click. The generator comes in by
// reference and moves on with each hit, so successive clicks differ, and the order in which drum
// parts are rendered affects their noise.
Signal kick(double velocity, int rate, Rng& rng) {
  Signal out(frames(0.45, rate));
  Osc body;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // The pitch falls from 156 Hz towards 46 Hz with a 35 ms time constant. It is fed to Osc
    // because sin(2 * pi * f * t) with a moving f would not follow this sweep.
    const double f = 46.0 + 110.0 * std::exp(-t / 0.035);
    const double click = rng.bipolar() * std::exp(-t / 0.002) * 0.25;
    out[i] = (body.sine(f, rate) * std::exp(-t / 0.17) + click) * std::min(1.0, (0.45 - t) / 0.05) * velocity;
  }
  return out;
}

/// Snare: a short tuned body and a longer band of noise (the snares); `rattle` sets its length.
Signal snare(double velocity, int rate, Rng& rng, double rattle) {
  // The noise decays over three time constants and a little more before the buffer ends: rattle
  // 0.12 gives 0.41 s, where about 3% is left for the 20 ms fade to remove.
  const double length = rattle * 3.0 + 0.05;
  Signal out(frames(length, rate));
  Svf noiseFilter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    const double tone = (std::sin(kTwoPi * 185.0 * t) + 0.5 * std::sin(kTwoPi * 330.0 * t)) * std::exp(-t / 0.045);
    const double noise = noiseFilter.highpass(rng.bipolar(), 1800.0, 0.7, rate) * std::exp(-t / rattle);
    out[i] = (0.5 * tone + 0.9 * noise) * std::min(1.0, (length - t) / 0.02) * velocity;
  }
  return out;
}

// Hi-hat or shaker: highpassed noise that starts at full level. The buffer spans four decay
// constants, so decay 0.03 gives 0.12 s, and a 10 ms fade takes off the remaining 2% or so.
Signal hat(double velocity, int rate, Rng& rng, double decay) {
  const double length = decay * 4.0;
  Signal out(frames(length, rate));
  Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    out[i] = filter.highpass(rng.bipolar(), 7500.0, 0.8, rate) * std::exp(-t / decay) *
             std::min(1.0, (length - t) / 0.01) * velocity;
  }
  return out;
}

// Cymbal: noise with a 3 ms rise and a long decay, 1.8 s in all. The last 0.2 s fades out because
// the decay alone would still leave about 4% at the end.
Signal crash(double velocity, int rate, Rng& rng) {
  Signal out(frames(1.8, rate));
  Svf high, band;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // One noise value feeds both filters, so the two bands are parts of the same sound and each
    // frame takes a single draw from the generator.
    const double n = rng.bipolar();
    const double v = high.highpass(n, 4500.0, 0.7, rate) + 0.6 * band.bandpass(n, 9000.0, 2.0, rate);
    out[i] = v * std::min(1.0, t / 0.003) * std::exp(-t / 0.55) * std::min(1.0, (1.8 - t) / 0.2) * velocity;
  }
  return out;
}

// Kettledrum: four decaying sine partials and a soft noise thump for the stick. It has no limit on
// partial frequency as bell does; at the pitches used here, G2 at most, the highest partial is
// near 239 Hz.
Signal timpani(double freq, double velocity, int rate, Rng& rng) {
  constexpr double kRatio[4] = {1.0, 1.5, 1.99, 2.44};
  constexpr double kLevel[4] = {1.0, 0.5, 0.3, 0.15};
  Signal out(frames(1.6, rate));
  Svf thump;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    double v = 0.0;
    // Higher partials die sooner: the time constants are 0.6, 0.3, 0.2 and 0.15 s.
    for (int p = 0; p < 4; ++p) v += kLevel[p] * std::sin(kTwoPi * freq * kRatio[p] * t) * std::exp(-t / (0.6 / (p + 1)));
    v += thump.lowpass(rng.bipolar(), 600.0, 0.7, rate) * std::exp(-t / 0.02) * 0.6;
    out[i] = v * std::min(1.0, t / 0.002) * std::min(1.0, (1.6 - t) / 0.2) * velocity;
  }
  return out;
}

// Binds the sample rate and brightness so that brass fits the three-argument Instrument type. Both
// are captured by value because the returned function outlives this call.
Instrument brassInstrument(int rate, double brightness) {
  return [rate, brightness](double f, double g, double v) { return brass(f, g, v, rate, brightness); };
}
// The same adapter for pitched voices that need nothing beyond the rate. Drums share a noise
// generator instead, so they are wrapped in lambdas where they are used.
Instrument tonal(Signal (*play)(double, double, double, int), int rate) {
  return [play, rate](double f, double g, double v) { return play(f, g, v, rate); };
}

// ---- Music -----------------------------------------------------------------------------------

struct Song {
  double bpm;
  // Bars have four beats; the length calculation below relies on it.
  int bars;
  int rate = kMusicRate;
  double spb() const { return 60.0 / bpm; }
  // The length follows from tempo and bars and sets where the loop wraps. At 84 bpm, 8 bars are 32
  // beats, about 22.86 s or 1008000 frames.
  std::size_t length() const { return frames(bars * 4 * spb(), rate); }
  Signal part(const std::vector<Note>& notes, const Instrument& play, double transpose = 0.0,
              double legato = 1.0) const {
    // Parts are rendered as loops, so a tail past the end lands on the opening. Written notes wrap
    // too: text that adds up to more beats than the song has would sound over its start, so each
    // part must match the bar count.
    return renderPart(notes, play, spb(), rate, length(), true, transpose, legato);
  }
};

/// Repeats one bar-long text `times` times, for parts that keep a steady figure.
std::string repeat(const std::string& bar, int times) {
  std::string out;
  // The space keeps the last token of one copy apart from the first of the next. A doubled space
  // does no harm, as notes skips empty tokens and hits ignores spaces.
  for (int i = 0; i < times; ++i) out += bar + " ";
  return out;
}

/// A calm, stately march in B flat: brass tune, oom-pah tuba and horns, rolling snare.
Stereo menuMusic() {
  const Song song{84.0, 8};
  // The snare and bass drum draw from this one generator in turn. Swapping their mix.add lines, or
  // adding a hit, changes the noise of everything rendered afterwards.
  Rng rng(0x4D454E55);
  const double key = -2.0;  // written in C, sounds in B flat
  // Each line is one bar of four beats, eight in all. The two short G4s at the end are a pickup
  // that leads across the seam into the opening C5.
  const auto tune = notes(
      "C5:1.5 G4:0.5 C5:1 E5:1 "
      "F5:1.5 E5:0.5 D5:1 C5:1 "
      "B4:1.5 C5:0.5 D5:1 G4:1 "
      "E5:0.75 D5:0.25 C5:1 G4:1 r:1 "
      "A4:1.5 B4:0.5 C5:1 E5:1 "
      "F5:1.5 G5:0.5 A5:1 F5:1 "
      "G5:0.75 F5:0.25 E5:1 D5:1 B4:1 "
      "C5:2 r:1 G4:0.75 G4:0.25");
  const auto chords = notes(
      "C4+E4+G4:4 A3+C4+F4:4 B3+D4+G4:4 C4+E4+G4:4 "
      "A3+C4+E4:4 A3+C4+F4:4 B3+D4+G4:2 B3+D4+F4:2 C4+E4+G4:4");
  // Bass notes fall on beats 1 and 3 of each bar. Every note and its rest add up to 2 beats, and
  // 16 such pairs fill the 32 beats.
  const auto oom = notes(
      ">C3:0.9 r:1.1 G2:0.9 r:1.1 >F2:0.9 r:1.1 C3:0.9 r:1.1 "
      ">G2:0.9 r:1.1 D3:0.9 r:1.1 >C3:0.9 r:1.1 G2:0.9 r:1.1 "
      ">A2:0.9 r:1.1 E2:0.9 r:1.1 >F2:0.9 r:1.1 C3:0.9 r:1.1 "
      ">G2:0.9 r:1.1 B2:0.9 r:1.1 >C3:0.9 r:1.1 G2:0.9 r:1.1");
  // The answering chords fall on beats 2 and 4: a rest of 1, a chord of 0.4, a rest of 1.6, a
  // chord of 0.4 and a rest of 0.6 make 4 beats.
  const auto pah = notes(
      "r:1 E4+G4:0.4 r:1.6 E4+G4:0.4 r:0.6 r:1 F4+A4:0.4 r:1.6 F4+A4:0.4 r:0.6 "
      "r:1 D4+G4:0.4 r:1.6 D4+G4:0.4 r:0.6 r:1 E4+G4:0.4 r:1.6 E4+G4:0.4 r:0.6 "
      "r:1 C4+E4:0.4 r:1.6 C4+E4:0.4 r:0.6 r:1 F4+A4:0.4 r:1.6 F4+A4:0.4 r:0.6 "
      "r:1 D4+G4:0.4 r:1.6 D4+F4:0.4 r:0.6 r:1 E4+G4:0.4 r:1.6 E4+G4:0.4 r:0.6");
  std::vector<Note> snareHits;
  // Sixteen steps of a quarter beat make a bar. Three plain bars and a fill take 16 beats, which
  // is why the second half below starts at beat 16.
  append(snareHits, hits(repeat("X..o x.xo X..o x.x.", 3) + "X..o x.xo X.xx Xxxx", 0.0));
  append(snareHits, hits(repeat("X..o x.xo X..o x.x.", 3) + "X... x.x. Xoxo xxXx", 16.0));
  const auto bassDrum = hits(repeat("X... .... x... ....", 8));

  Mixer mix(song.length());
  // The last two arguments of part are the transposition and the legato: notes sound for 88% of
  // their written length, which sets repeated notes apart. The three numbers after it are gain,
  // pan and reverb send.
  mix.add(song.part(tune, brassInstrument(song.rate, 1.1), key, 0.88), 0.55, 0.1, 0.35);
  mix.add(song.part(chords, tonal(pad, song.rate), key), 0.10, -0.2, 0.5);
  mix.add(song.part(oom, tonal(tuba, song.rate), key), 0.55, 0.0, 0.15);
  mix.add(song.part(pah, brassInstrument(song.rate, 0.45), key), 0.22, -0.35, 0.4);
  mix.add(song.part(snareHits, [&](double, double, double v) { return snare(v, song.rate, rng, 0.12); }), 0.30, 0.25, 0.3);
  mix.add(song.part(bassDrum, [&](double, double, double v) { return kick(v, song.rate, rng); }), 0.45, 0.0, 0.2);
  // The first two values are the reverb's comb feedback and damping, then the wet level. Feedback
  // must stay below 1 for the tail to die away.
  return mix.finish(song.rate, 0.82, 0.35, 0.35, true);
}

/// Light and bouncy, in F: bell tune over plucked arpeggios, soft kick and shaker.
Stereo selectionMusic() {
  const Song song{120.0, 8};
  Rng rng(0x53454C45);
  const double key = -7.0;  // written in C, sounds in F
  const auto tune = notes(
      "E5:1 G5:1 C6:1 B5:0.5 G5:0.5 "
      "A5:1.5 E5:0.5 C5:2 "
      "F5:1 A5:1 C6:1 A5:1 "
      "G5:1.5 F5:0.5 D5:2 "
      "E5:1 G5:1 C6:1 E6:1 "
      "D6:1 C6:0.5 A5:0.5 E5:2 "
      "F5:0.5 G5:0.5 A5:0.5 C6:0.5 D6:1 C6:1 "
      "B5:1 G5:1 D5:1 r:1");
  // Spells one bar of eight half-beat notes in the order a b c d c b c d, for example C4 E4 G4 C5
  // G4 E4 G4 C5.
  auto arpeggio = [](const char* a, const char* b, const char* c, const char* d) {
    const std::string s = std::string(a) + ":0.5 " + b + ":0.5 " + c + ":0.5 " + d + ":0.5 ";
    return s + c + ":0.5 " + b + ":0.5 " + c + ":0.5 " + d + ":0.5 ";
  };
  // Four bars, one chord each; playing the round twice fills the song's eight bars.
  const std::string round = arpeggio("C4", "E4", "G4", "C5") + arpeggio("A3", "C4", "E4", "A4") +
                            arpeggio("F3", "A3", "C4", "F4") + arpeggio("G3", "B3", "D4", "G4");
  const auto arp = notes(round + round);
  // The closing space matters because the string is joined to itself. Without it "r:1" and
  // ">C3:1.5" would fuse into one token, read as a rest of 1 beat, and the C3 would be lost.
  const std::string bassRound = ">C3:1.5 C3:0.5 G2:1 r:1 >A2:1.5 A2:0.5 E2:1 r:1 "
                                ">F2:1.5 F2:0.5 C3:1 r:1 >G2:1.5 G2:0.5 D3:1 r:1 ";
  const auto bass = notes(bassRound + bassRound);
  const auto kicks = hits(repeat("X... .... x... ....", 8));
  const auto shaker = hits(repeat("o.x. o.x. o.x. o.xo", 8));

  Mixer mix(song.length());
  // Adding 12 lifts the bells an octave above the rest of the transposition, so they sound 5
  // semitones above the written notes while the other pitched parts sound 7 below.
  mix.add(song.part(tune, tonal(bell, song.rate), key + 12.0), 0.45, 0.15, 0.35);
  mix.add(song.part(arp, tonal(pluck, song.rate), key), 0.2, -0.3, 0.3);
  mix.add(song.part(bass, tonal(pluck, song.rate), key), 0.45, 0.0, 0.1);
  mix.add(song.part(kicks, [&](double, double, double v) { return kick(v, song.rate, rng); }), 0.35, 0.0, 0.1);
  mix.add(song.part(shaker, [&](double, double, double v) { return hat(v, song.rate, rng, 0.03); }), 0.10, 0.4, 0.2);
  return mix.finish(song.rate, 0.8, 0.3, 0.3, true);
}

/// Driving loop in A minor: four bars of groove, then the brass tune over a pumping bass and a
/// snare build that lands on the loop's opening crash.
Stereo gameplayMusic() {
  // 16 bars at 128 bpm are 64 beats of 0.46875 s, which makes the loop exactly 30 s long.
  const Song song{128.0, 16};
  Rng rng(0x47414D45);
  // Three bars, 12 beats, used twice below with a different fourth bar each time. The trailing
  // space keeps it apart from the text appended to it.
  const std::string tuneA =
      "A4:0.5 A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 B4:0.5 "
      "C5:1.5 A4:0.5 F4:1 A4:1 "
      "G4:0.5 C5:0.5 E5:0.5 G5:1 E5:0.5 D5:0.5 C5:0.5 ";
  // The tune waits 16 beats, then has three groups of four bars: 16 + 16 + 16 + 16 = 64 beats. The
  // rest has to be written out, because a part's notes are placed by adding up token lengths.
  const auto tune = notes(
      "r:16 " + tuneA + "D5:2 B4:1 G4:1 "
      "E5:0.5 E5:0.5 A5:1 G5:0.5 E5:0.5 C5:1 "
      "F5:1 E5:0.5 C5:0.5 A4:1 C5:1 "
      "E5:0.5 G5:0.5 C6:1 B5:0.5 G5:0.5 E5:1 "
      "D5:1 G5:1 B5:1.5 A5:0.5 " +
      tuneA + "D5:1 B4:0.5 D5:0.5 G5:2");
  // One bar of eighths, low low high low low high low high. The '>' sits directly before the first
  // token and so accents just that note.
  auto pump = [](const char* low, const char* high) {
    const std::string l = std::string(low) + ":0.5 ", h = std::string(high) + ":0.5 ";
    return ">" + l + l + h + l + l + h + l + h;
  };
  const std::string bassRound = pump("A1", "A2") + pump("F1", "F2") + pump("C2", "C3") + pump("G1", "G2");
  const auto bass = notes(repeat(bassRound, 4));
  // Each '%' stands for a chord. The rests put the four stabs at beats 0.5, 1.5, 2.5 and 3.5,
  // between the kicks, and the bar adds up to 4 beats.
  const std::string stabBar = "r:0.5 %:0.25 r:0.75 %:0.25 r:0.75 %:0.25 r:0.75 %:0.25 r:0.25 ";
  auto stab = [&](const std::string& chord) {
    std::string s = stabBar;
    // Each search starts again from the front and ends once no '%' is left, so a chord passed in
    // must not contain one.
    for (std::size_t at; (at = s.find('%')) != std::string::npos;) s.replace(at, 1, chord);
    return s;
  };
  const auto stabs = notes(repeat(stab("A3+C4+E4") + stab("A3+C4+F4") + stab("G3+C4+E4") + stab("G3+B3+D4"), 4));
  const auto strings = notes(repeat("A3+C4+E4:4 A3+C4+F4:4 G3+C4+E4:4 G3+B3+D4:4 ", 4));

  const std::string groove = "..o. X... ..o. X..o";
  // The groove accents beats 2 and 4. Seven bars and a fill make 32 beats, so the second half
  // starts at 32 and its busier fill runs up to the seam.
  std::vector<Note> snares = hits(repeat(groove, 7) + "..o. X... ..o. X.XX", 0.0);
  append(snares, hits(repeat(groove, 7) + "x.x. X.x. XxXx XXXX", 32.0));
  const auto kicks = hits(repeat("X... x... X... x...", 16));
  const auto hats = hits(repeat("x.X. x.X. x.X. x.Xo", 16));
  std::vector<Note> crashes = hits("X", 0.0);
  // The second crash falls 15 s in, at the midpoint of the loop; the first marks its start.
  append(crashes, hits("X", 32.0));

  Mixer mix(song.length());
  // Adapts a drum to Instrument by dropping pitch and gate. The generator is held by reference so
  // that all drums share one sequence, while play is copied, since the parameter is gone once this
  // lambda returns.
  auto drum = [&](auto play) { return [&rng, play, &song](double, double, double v) { return play(v, song.rate, rng); }; };
  mix.add(song.part(tune, brassInstrument(song.rate, 1.3), 0.0, 0.85), 0.45, 0.1, 0.3);
  mix.add(song.part(bass, tonal(synthBass, song.rate), 0.0, 0.8), 0.42, 0.0, 0.05);
  mix.add(song.part(stabs, brassInstrument(song.rate, 0.8)), 0.16, -0.35, 0.3);
  mix.add(song.part(strings, tonal(pad, song.rate)), 0.07, 0.3, 0.5);
  mix.add(song.part(kicks, drum([](double v, int r, Rng& g) { return kick(v, r, g); })), 0.55, 0.0, 0.05);
  mix.add(song.part(snares, drum([](double v, int r, Rng& g) { return snare(v, r, g, 0.08); })), 0.32, 0.1, 0.25);
  mix.add(song.part(hats, drum([](double v, int r, Rng& g) { return hat(v, r, g, 0.02); })), 0.10, -0.25, 0.1);
  mix.add(song.part(crashes, drum([](double v, int r, Rng& g) { return crash(v, r, g); })), 0.16, 0.35, 0.3);
  return mix.finish(song.rate, 0.78, 0.4, 0.25, true);
}

// ---- Jingles ---------------------------------------------------------------------------------

/// Trumpet call up the C major chord onto a held chord, with timpani and a cymbal.
Signal levelComplete() {
  const int rate = kJingleRate;
  const double spb = 60.0 / 132.0;
  // The last chord starts on beat 3 and is held 2.4 beats, to about 2.45 s. With the brass release
  // it ends near 2.57 s, leaving roughly 0.4 s for the reverb.
  const std::size_t length = frames(3.0, rate);
  Rng rng(0x57494E21);
  // The three pickup notes add up to exactly 1 beat, the rest that opens the other parts, so that
  // everything meets on the final chord at beat 3.
  const auto lead = notes("G4:0.333 C5:0.333 E5:0.334 >G5:1 E5:0.5 G5:0.5 >C6:2.4");
  const auto harmony = notes("r:1 E4+G4:0.9 r:0.1 C4:0.5 E4:0.5 >E4+G4+C5:2.4");
  const auto low = notes("r:1 C3:0.9 r:0.1 G2:1 >C2+C3:2.4");
  const auto drums = notes("r:1 >G2:1 G2:0.5 G2:0.5 >C2:2.4");
  const auto cymbal = hits("X", 3.0, 1.0);

  Mixer mix(length);
  auto part = [&](const std::vector<Note>& n, const Instrument& play) {
    // Nothing wraps in a jingle: whatever rings past 3 s is cut, as happens to the end of the
    // cymbal, and the closing fade hides the cut.
    return renderPart(n, play, spb, rate, length, false);
  };
  mix.add(part(lead, brassInstrument(rate, 1.3)), 0.5, 0.0, 0.3);
  mix.add(part(harmony, brassInstrument(rate, 0.7)), 0.3, 0.0, 0.3);
  mix.add(part(low, tonal(tuba, rate)), 0.4, 0.0, 0.2);
  mix.add(part(drums, [&](double f, double, double v) { return timpani(f, v, rate, rng); }), 0.35, 0.0, 0.3);
  mix.add(part(cymbal, [&](double, double, double v) { return crash(v, rate, rng); }), 0.12, 0.0, 0.3);
  Stereo wet = mix.finish(rate, 0.8, 0.3, 0.3, false);
  Signal mono(length);
  // All parts are panned to the centre, so their dry sound is equal on both sides. The reverb
  // differs left and right, and averaging keeps some of both.
  for (std::size_t i = 0; i < length; ++i) mono[i] = 0.5 * (wet.left[i] + wet.right[i]);
  // Saturation comes before the fade. The other way round, the scaling to the peak and the curve
  // would act on the faded ending and alter its shape.
  softClip(mono, 1.5);
  fadeEnds(mono, 0.0, 0.4, rate);
  return mono;
}

/// A muted trombone sliding down four steps, the last one wobbling and sagging.
Signal levelFail() {
  const int rate = kJingleRate;
  const std::size_t length = frames(2.1, rate);
  const double steps[4] = {55.0, 54.0, 53.0, 52.0};  // G3 F#3 F3 E3
  const double starts[4] = {0.0, 0.3, 0.6, 0.9};
  // The first three notes last 0.27 s plus a 0.15 s release, so each overlaps the next by 0.12 s
  // like a slide. The last ends at 0.9 + 1.0 + 0.15 = 2.05 s, inside the 2.1 s buffer.
  const double gates[4] = {0.27, 0.27, 0.27, 1.0};
  Signal out(length);
  for (int n = 0; n < 4; ++n) {
    const bool last = n == 3;
    const double freq = midiToHz(steps[n]);
    const Adsr amp{0.04, 0.3, 0.8, 0.15};
    Signal voice(frames(gates[n] + amp.release, rate));
    Osc a, b, sub;
    Svf mute;
    for (std::size_t i = 0; i < voice.size(); ++i) {
      const double t = double(i) / rate;
      // On the last note the mute opens and closes four times a second. The phase offset of a
      // quarter turn makes it start closed, at 0; the other notes stay fully open at 1.
      const double wobble = last ? 0.5 + 0.5 * std::sin(kTwoPi * 4.0 * t - kPi / 2) : 1.0;
      // Between 0.6 and 1.1 s into the last note the pitch sinks by 3%, about half a semitone.
      const double sag = last ? 1.0 - 0.03 * std::clamp((t - 0.6) / 0.5, 0.0, 1.0) : 1.0;
      const double f = freq * sag * (1.0 + (last ? 0.006 : 0.0) * std::sin(kTwoPi * 5.0 * t));
      const double env = amp.at(t, gates[n]);
      // The triangle runs an octave below the saws and gives the thin detuned pair some weight.
      const double osc = a.saw(f * 1.002, rate) + b.saw(f * 0.998, rate) + 0.8 * sub.triangle(f * 0.5, rate);
      const double cutoff = freq * (2.0 + 4.5 * env * wobble) + 200.0;
      voice[i] = mute.lowpass(osc, cutoff, 1.1, rate) * env;
    }
    mixInto(out, voice, frames(starts[n], rate), 1.0, false);
  }
  fadeEnds(out, 0.0, 0.1, rate);
  return out;
}

// ---- Sound effects ---------------------------------------------------------------------------

Signal click() {
  const int rate = kEffectRate;
  Signal out(frames(0.05, rate));
  Rng rng(0xC11C);
  Svf tick;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // Two short tones make the body; the higher dies faster, so the click darkens as it fades. The
    // noise snap below is gone after a few milliseconds.
    const double body = std::sin(kTwoPi * 1900.0 * t) * std::exp(-t / 0.006) + 0.6 * std::sin(kTwoPi * 850.0 * t) * std::exp(-t / 0.01);
    const double snap = tick.bandpass(rng.bipolar(), 4000.0, 1.5, rate) * std::exp(-t / 0.0015);
    out[i] = body + 1.5 * snap;
  }
  fadeEnds(out, 0.0005, 0.01, rate);
  return out;
}

/// Air horn: three saws tuned to a major triad through a brassy resonance, with a pitch scoop.
Signal horn() {
  const int rate = kEffectRate;
  // The gate and the 0.12 s release add up to the 0.8 s buffer. Change one and the others must
  // follow, or the release is cut short or silence is left behind.
  const double gate = 0.68;
  const Adsr amp{0.025, 0.2, 0.85, 0.12};
  Signal out(frames(0.8, rate));
  Osc tones[3];
  const double freqs[3] = {220.0, 277.2, 329.6};
  Svf body, bite;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    const double scoop = 1.0 - 0.06 * std::exp(-t / 0.04);
    double osc = 0.0;
    for (int k = 0; k < 3; ++k) osc += tones[k].saw(freqs[k] * scoop, rate);
    const double shaped = body.lowpass(osc, 1800.0, 0.9, rate) + 0.5 * bite.bandpass(osc, 900.0, 3.0, rate);
    // Saturation is applied before the envelope, so the rasp stays the same while the horn fades
    // instead of thinning out with the level.
    out[i] = std::tanh(0.9 * shaped) * amp.at(t, gate);
  }
  fadeEnds(out, 0.0, 0.01, rate);
  return out;
}

/// Diesel idle: 36 firings a second from six slightly unequal cylinders, a resonant body and a
/// faint valve clatter. Every component repeats a whole number of times in the 2 s, and the
/// filters run over the loop twice, so it loops without a seam.
Signal engine() {
  const int rate = kEffectRate;
  const std::size_t n = frames(2.0, rate);
  Rng rng(0xD1E5E1);
  // 72 is a multiple of the six cylinders, so their pattern runs 12 whole times and carries on
  // evenly across the seam.
  const int firings = 72;
  const double cylinder[6] = {1.0, 0.82, 0.94, 0.88, 1.0, 0.78};
  Signal pulses(n);
  // A copy of the firing levels without the tone or noise, used further down to make the clatter
  // swell with each firing.
  Signal firingEnvelope(n);
  for (int k = 0; k < firings; ++k) {
    // Firings are 612.5 frames apart, so each start is rounded from the exact position. Adding up
    // a rounded spacing would drift and leave an uneven gap at the seam.
    const std::size_t start = std::size_t(std::llround(double(k) * n / firings));
    const double gain = cylinder[k % 6] * rng.range(0.9, 1.0);
    Signal burst(frames(0.03, rate));
    Signal env(burst.size());
    for (std::size_t j = 0; j < burst.size(); ++j) {
      const double t = double(j) / rate;
      env[j] = std::exp(-t / 0.007);
      burst[j] = (std::sin(kTwoPi * 95.0 * t) + 0.7 * rng.bipolar()) * env[j];
    }
    // A burst lasts 30 ms but firings come every 27.8 ms, so bursts overlap and the last runs past
    // the end; wrapping puts its tail under the first.
    mixInto(pulses, burst, start, gain, true);
    mixInto(firingEnvelope, env, start, gain, true);
  }
  Svf body, exhaust;
  // The filters are captured by reference, so the state left by the first pass carries into the
  // second, which is the one kept.
  Signal out = processLoop(pulses, [&](double x) {
    return body.lowpass(x, 220.0, 1.4, rate) + 0.8 * exhaust.bandpass(x, 600.0, 1.5, rate);
  });
  Signal clatter(n);
  for (double& v : clatter) v = rng.bipolar();
  Svf valve;
  clatter = processLoop(clatter, [&](double x) { return valve.bandpass(x, 2600.0, 2.5, rate); });
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    out[i] += 0.12 * std::sin(kTwoPi * 36.0 * t) + 0.05 * std::sin(kTwoPi * 18.0 * t);  // whole cycles in 2 s
    // The 0.3 is a constant floor that keeps the clatter audible between firings.
    out[i] += 0.18 * clatter[i] * (0.3 + firingEnvelope[i]);
    // tanh looks at one sample at a time and keeps no state, so it cannot disturb the seam.
    out[i] = std::tanh(1.5 * out[i]);
  }
  return out;
}

/// Rotor chop at 12.5 blade passes a second with a tail-rotor buzz, turbine whine and rotor wash,
/// all periodic in the 2 s loop like the engine.
Signal helicopter() {
  const int rate = kEffectRate;
  const std::size_t n = frames(2.0, rate);
  Rng rng(0x4E11C0);
  const int chops = 25;
  Signal chop(n);
  Signal chopEnvelope(n);
  for (int k = 0; k < chops; ++k) {
    // 25 chops in 44100 frames lie exactly 1764 frames, or 80 ms, apart. A burst of 75 ms fits in
    // between, so chops do not overlap.
    const std::size_t start = std::size_t(std::llround(double(k) * n / chops));
    const double gain = k % 2 ? 0.85 : 1.0;
    Signal burst(frames(0.075, rate));
    Signal env(burst.size());
    // A new oscillator for each chop starts every thump at phase zero, so they all begin with the
    // same wave.
    Osc thump;
    for (std::size_t j = 0; j < burst.size(); ++j) {
      const double t = double(j) / rate;
      env[j] = std::min(1.0, t / 0.004) * std::exp(-t / 0.022);
      burst[j] = (0.8 * rng.bipolar() + thump.sine(75.0 + 40.0 * std::exp(-t / 0.01), rate)) * env[j];
    }
    mixInto(chop, burst, start, gain, true);
    mixInto(chopEnvelope, env, start, gain, true);
  }
  Svf slap, low;
  Signal out = processLoop(chop, [&](double x) {
    return 1.6 * slap.bandpass(x, 520.0, 1.2, rate) + 0.5 * low.lowpass(x, 160.0, 0.9, rate);
  });
  Signal wash(n);
  for (double& v : wash) v = rng.bipolar();
  Svf washFilter, tailFilter;
  // The same noise is filtered twice, low for the wash and narrow for the tail rotor. Each needs
  // its own filter, as an Svf carries state from sample to sample.
  const Signal washed = processLoop(wash, [&](double x) { return washFilter.lowpass(x, 1100.0, 0.6, rate); });
  const Signal tail = processLoop(wash, [&](double x) { return tailFilter.bandpass(x, 1400.0, 4.0, rate); });
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    const double tailRotor = 0.5 + 0.5 * std::sin(kTwoPi * 62.5 * t);  // 125 whole cycles
    out[i] += 0.25 * washed[i] * (0.6 + 0.6 * chopEnvelope[i]);
    out[i] += 0.12 * tail[i] * tailRotor;
    // The whine and its octave make 3700 and 7400 whole cycles in the 2 s. A new frequency here
    // must also be a multiple of 0.5 Hz to keep the seam.
    out[i] += 0.02 * std::sin(kTwoPi * 1850.0 * t) + 0.01 * std::sin(kTwoPi * 3700.0 * t);
    out[i] = std::tanh(1.3 * out[i]);
  }
  return out;
}

// Two quick rising notes with an octave shimmer. The same oscillators play both, so the phase runs
// on when the pitch changes at 0.07 s, while the envelope starts afresh.
Signal pickup() {
  const int rate = kEffectRate;
  const double length = 0.26;
  Signal out(frames(length, rate));
  Osc tone, shimmer;
  Svf soften;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    const bool second = t >= 0.07;
    const double freq = second ? 1318.5 : 987.8;  // B5 then E6
    const double local = second ? t - 0.07 : t;
    const double env = std::min(1.0, local / 0.003) * std::exp(-local / (second ? 0.08 : 0.05));
    const double v = 0.6 * tone.pulse(freq, rate, 0.25) + shimmer.sine(freq * 2.0, rate) * 0.4;
    out[i] = soften.lowpass(v, 5000.0, 0.7, rate) * env;
  }
  fadeEnds(out, 0.0, 0.02, rate);
  return out;
}

/// Hand-brake: a ratchet of quick clicks as the lever comes up, then a short hiss of air.
Signal handbrake() {
  const int rate = kEffectRate;
  const double length = 0.55;
  Signal out(frames(length, rate));
  Rng rng(77);
  Svf click, hiss;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    double v = 0.0;
    // Six teeth, closer together as the lever speeds up.
    for (int k = 0; k < 6; ++k) {
      const double at = 0.018 * k + 0.0016 * k * k;
      if (t >= at && t < at + 0.012) v += std::exp(-(t - at) / 0.0025) * rng.bipolar();
    }
    // The air starts at 0.16 s, after the last tooth has ended at about 0.142 s, and takes 20 ms
    // to reach full level.
    const double air = t > 0.16 ? std::min(1.0, (t - 0.16) / 0.02) * std::exp(-(t - 0.16) / 0.12) : 0.0;
    // The noise is shaped before the filter, so the filter's own ringing rounds the edges of the
    // hiss.
    out[i] = 1.4 * click.bandpass(v, 2600.0, 2.5, rate) + 0.35 * hiss.bandpass(rng.bipolar() * air, 4200.0, 0.8, rate);
  }
  fadeEnds(out, 0.0, 0.03, rate);
  return out;
}

/// Bursts of rough vowel-like syllables through a narrow radio band, between squelch clicks.
Signal dialogue() {
  const int rate = kEffectRate;
  const double seconds = 1.5;
  const std::size_t n = frames(seconds, rate);
  Rng rng(0x5AD10);
  Signal voice(n);
  struct Vowel {
    double f1, f2;
  };
  constexpr Vowel kVowels[5] = {{730, 1090}, {530, 1840}, {300, 2200}, {570, 840}, {350, 900}};
  double at = 0.1;
  int syllable = 0;
  while (at < 1.28) {
    // Capping the length at 1.32 s ends the speech before the release squelch at 1.38 s. As the
    // loop runs while at is below 1.28, a syllable keeps at least 0.04 s, enough for its 12 ms
    // rise and 25 ms fall.
    const double length = std::min(rng.range(0.06, 0.14), 1.32 - at);
    const double pitch = rng.range(115.0, 160.0);
    const double glide = rng.range(-0.12, 0.08);
    // Every draw in this loop has its own statement, which fixes their order. Adding or moving one
    // changes all the later syllables.
    const Vowel vowel = kVowels[rng.next() % 5];
    const bool consonant = rng.uniform() < 0.45;
    const double loudness = rng.range(0.45, 1.0);
    Signal s(frames(length, rate));
    Osc source;
    Svf formant1, formant2, hiss;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = double(i) / rate;
      const double env = std::min(1.0, t / 0.012) * std::min(1.0, (length - t) / 0.025);
      const double x = source.saw(pitch * (1.0 + glide * t / length), rate);
      // A saw, rich in harmonics, stands in for the vocal cords; two narrow bands at the vowel's
      // pair of frequencies give it its colour.
      double v = formant1.bandpass(x, vowel.f1, 6.0, rate) + 0.7 * formant2.bandpass(x, vowel.f2, 8.0, rate);
      // Some syllables open with 25 ms of hiss over a lowered vowel, like a consonant. The
      // generator is drawn from just in those frames.
      if (consonant && t < 0.025) v = 0.4 * v + 0.8 * hiss.bandpass(rng.bipolar(), 3200.0, 1.5, rate);
      s[i] = v * env * loudness;
    }
    mixInto(voice, s, frames(at, rate), 1.0, false);
    ++syllable;
    // After every fourth syllable the pause is longer, which breaks the babble into words.
    at += length + (syllable % 4 == 0 ? rng.range(0.07, 0.12) : rng.range(0.015, 0.05));
  }
  Svf low1, low2, high1, high2, staticBand;
  Signal out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    const bool open = t >= 0.04 && t < 1.38;
    double x = voice[i] * 2.0;
    // Two filters in a row, here and in the lowpass below, cut more steeply than one. Each needs
    // its own Svf because the state cannot be shared.
    x = high2.highpass(high1.highpass(x, 380.0, 0.7, rate), 380.0, 0.7, rate);
    x = low2.lowpass(low1.lowpass(x, 2700.0, 0.7, rate), 2700.0, 0.7, rate);
    // Overdrive follows the band limits, so the distortion comes from the narrowed voice and adds
    // some harmonics above the band.
    double v = std::tanh(1.8 * x) * 0.6;
    const double noise = staticBand.bandpass(rng.bipolar(), 1800.0, 0.8, rate);
    if (open) v += 0.05 * noise;
    if (t < 0.04) v += noise * 0.6 * (1.0 - t / 0.04);                      // key-up squelch
    if (t >= 1.38 && t < 1.48) v += noise * 0.7 * std::exp(-(t - 1.38) / 0.03);  // release squelch
    out[i] = v;
  }
  fadeEnds(out, 0.001, 0.01, rate);
  return out;
}

/// Rifle shot: a hard crack, a closing burst of noise, a low thump and a short outdoor tail.
Signal gunshot() {
  const int rate = kEffectRate;
  Signal out(frames(0.4, rate));
  Rng rng(0x60A7);
  Svf blast, tail;
  Osc thump;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // Crack, burst and echo shape the same noise value, so the layers fuse into one bang instead
    // of three separate sounds.
    const double noise = rng.bipolar();
    const double crack = noise * std::exp(-t / 0.003);
    // Both the cutoff and the level fall: the burst starts bright at 6300 Hz and closes towards
    // 300 Hz, leaving a dull rumble.
    const double burst = blast.lowpass(noise, 300.0 + 6000.0 * std::exp(-t / 0.03), 0.8, rate) * std::exp(-t / 0.05);
    const double boom = thump.sine(45.0 + 90.0 * std::exp(-t / 0.03), rate) * std::exp(-t / 0.07);
    // The echo takes 20 ms to rise and so emerges as the crack dies away.
    const double echo = tail.lowpass(noise, 900.0, 0.7, rate) * std::exp(-t / 0.12) * std::min(1.0, t / 0.02);
    out[i] = std::tanh(2.0 * (0.8 * crack + 1.5 * burst + 0.6 * boom + 0.5 * echo));
  }
  // The crack is at full level from the first frame. The 0.5 ms fade-in, 11 frames, lets the clip
  // start at zero and still sound abrupt.
  fadeEnds(out, 0.0005, 0.03, rate);
  return out;
}

/// Sniper rifle: a heavier crack, a deep boom and a long tail rolling away over the fields.
Signal sniperShot() {
  const int rate = kEffectRate;
  Signal out(frames(0.9, rate));
  Rng rng(0x5A1F);
  Svf blast, tail;
  Osc thump;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    const double noise = rng.bipolar();
    const double crack = noise * std::exp(-t / 0.004);
    const double burst = blast.lowpass(noise, 200.0 + 4000.0 * std::exp(-t / 0.05), 0.8, rate) * std::exp(-t / 0.08);
    const double boom = thump.sine(35.0 + 70.0 * std::exp(-t / 0.05), rate) * std::exp(-t / 0.12);
    // The tail decays with a 0.3 s constant, against 0.12 s for the rifle. About 5% is left at 0.9
    // s, hence the longer closing fade.
    const double echo = tail.lowpass(noise, 600.0, 0.7, rate) * std::exp(-t / 0.3) * std::min(1.0, t / 0.04);
    out[i] = std::tanh(2.2 * (0.9 * crack + 1.4 * burst + 0.9 * boom + 0.6 * echo));
  }
  fadeEnds(out, 0.0005, 0.08, rate);
  return out;
}

/// A magazine changed: the old one slides out, the new one clacks in, the bolt racks.
Signal reload() {
  const int rate = kEffectRate;
  Signal out(frames(0.9, rate));
  Rng rng(0x4E10);
  Svf body;
  const double clacks[] = {0.05, 0.42, 0.66, 0.74};
  // Paired with clacks by index: each impact has its own pitch, and both arrays need as many
  // entries as the loop below counts.
  const double pitches[] = {1800.0, 2600.0, 1400.0, 3200.0};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    const double noise = rng.bipolar();
    double v = 0.0;
    for (int k = 0; k < 4; ++k) {
      const double d = t - clacks[k];
      // The tone has all but vanished after 60 ms, so the cut-off is not heard. The closest
      // impacts are 80 ms apart and do not overlap.
      if (d >= 0.0 && d < 0.06) v += std::sin(6.2831853 * pitches[k] * d) * std::exp(-d / 0.008) + noise * std::exp(-d / 0.004);
    }
    // Half a sine wave over 0.22 s makes the slide swell from zero and return to it.
    if (t > 0.08 && t < 0.3) v += 0.15 * noise * std::sin(3.14159265 * (t - 0.08) / 0.22);  // sliding out
    out[i] = 0.7 * body.bandpass(v, 2200.0, 0.6, rate) + 0.3 * v;
  }
  fadeEnds(out, 0.001, 0.02, rate);
  return out;
}

/// An empty gun's trigger: one small dry tick.
Signal dryFire() {
  const int rate = kEffectRate;
  Signal out(frames(0.12, rate));
  Rng rng(0xD27);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // With a 6 ms decay the tick is over early; the rest of the 0.12 s is practically silent.
    out[i] = (std::sin(6.2831853 * 3800.0 * t) * 0.6 + rng.bipolar() * 0.4) * std::exp(-t / 0.006);
  }
  fadeEnds(out, 0.0002, 0.01, rate);
  return out;
}

// ---- Output ----------------------------------------------------------------------------------

bool save(const std::filesystem::path& dir, const char* name, const std::vector<double>& interleaved,
          int channels, int rate) {
  // The loudest sample is set to -1 dB, about 29204 of 32767, so the levels inside a generator
  // shape its balance and not the loudness of the file.
  const wav::Clip clip = wav::quantise(interleaved, channels, rate, -1.0);
  const std::filesystem::path path = dir / name;
  if (!wav::write(path.string(), clip)) {
    std::fprintf(stderr, "make-audio: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%-20s %5.2f s  %s %d Hz\n", name, clip.seconds(), channels == 2 ? "stereo" : "mono  ", rate);
  return true;
}

// Decides how saveMono cleans up: a loop must keep its ends joined, while a one-shot must end at
// zero.
enum class Kind { OneShot, Loop };

// Takes the sound by value because it is altered here. The rate must be the one the sound was made
// with; another would change its speed and pitch.
bool saveMono(const std::filesystem::path& dir, const char* name, Signal sound, int rate, Kind kind) {
  removeDc(sound, rate, kind == Kind::Loop);
  if (kind == Kind::OneShot) fadeEnds(sound, 0.0, 0.003, rate);  // the highpass may leave a tail
  return save(dir, name, sound, 1, rate);
}

bool saveMusic(const std::filesystem::path& dir, const char* name, Stereo music) {
  for (Signal* side : {&music.left, &music.right}) {
    // The offset goes first because softClip measures its peak from zero and bends both halves of
    // the wave alike.
    removeDc(*side, kMusicRate, true);
    softClip(*side, 1.0);  // rounds off the loudest drum hits; the peak is re-normalised after
  }
  return save(dir, name, music.interleaved(), 2, kMusicRate);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-audio OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  // This overload reports through error instead of throwing, and a directory that already exists
  // is not an error.
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "make-audio: cannot create %s: %s\n", dir.c_str(), error.message().c_str());
    return 1;
  }
  // &= does not short-circuit, so a failed file does not stop the others from being written; the
  // failure shows in the exit status. Each generator seeds its own noise, so the order of these
  // lines does not affect the sounds.
  bool ok = true;
  ok &= saveMusic(dir, "music_menu.wav", menuMusic());
  ok &= saveMusic(dir, "music_selection.wav", selectionMusic());
  ok &= saveMusic(dir, "music_gameplay.wav", gameplayMusic());
  ok &= saveMono(dir, "level_complete.wav", levelComplete(), kJingleRate, Kind::OneShot);
  ok &= saveMono(dir, "level_fail.wav", levelFail(), kJingleRate, Kind::OneShot);
  ok &= saveMono(dir, "click.wav", click(), kEffectRate, Kind::OneShot);
  ok &= saveMono(dir, "horn.wav", horn(), kEffectRate, Kind::OneShot);
  ok &= saveMono(dir, "engine.wav", engine(), kEffectRate, Kind::Loop);
  ok &= saveMono(dir, "helicopter.wav", helicopter(), kEffectRate, Kind::Loop);
  ok &= saveMono(dir, "dialogue.wav", dialogue(), kEffectRate, Kind::OneShot);
  ok &= saveMono(dir, "gunshot.wav", gunshot(), kEffectRate, Kind::OneShot);
  ok &= saveMono(dir, "pickup.wav", pickup(), kEffectRate, Kind::OneShot);
  ok &= saveMono(dir, "handbrake.wav", handbrake(), kEffectRate, Kind::OneShot);
  ok &= saveMono(dir, "sniper_shot.wav", sniperShot(), kEffectRate, Kind::OneShot);
  ok &= saveMono(dir, "reload.wav", reload(), kEffectRate, Kind::OneShot);
  ok &= saveMono(dir, "dry_fire.wav", dryFire(), kEffectRate, Kind::OneShot);
  return ok ? 0 : 1;
}
