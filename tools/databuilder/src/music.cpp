/*
 * Synthesises the game's music and packs it as a four-channel "M.K." module. ComposeMusic renders
 * each instrument into 8-bit samples and lays out seven four-bar sections through PatternWriter,
 * whose helpers place drums, bass, chord stabs and melody on fixed channels; it then sets the
 * tempo and the play order. EncodeMod checks the song against the format's limits and serialises
 * the title, sample headers, order table, patterns and sample data, in that order. A cell's sample
 * number is the 1-based position in the sample list, so that list must follow the Instrument enum.
 */
#include "pp/databuilder/music.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "pp/databuilder/geometry.h"
#include "pp/databuilder/noise.h"

namespace pp::databuilder {

// ---- The file format ------------------------------------------------------------

int ModPeriod(int noteIndex) {
  // Index 0 is C-1, and each entry is one semitone higher than the one before. The period halves
  // every 12 entries: 856 at index 0, 428 at index 12, 214 at index 24.
  static const int kPeriods[36] = {
      856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
      428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
      214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};
  if (noteIndex < 0 || noteIndex >= 36) throw std::invalid_argument("note outside C-1..B-3");
  return kPeriods[noteIndex];
}

std::vector<std::uint8_t> EncodeMod(const ModSong& song) {
  // At most 31 samples, 1 to 128 order entries and 1 to 64 patterns are accepted; anything else
  // throws.
  if (song.samples.size() > 31 || song.order.empty() || song.order.size() > 128 ||
      song.patterns.empty() || song.patterns.size() > 64)
    throw std::invalid_argument("song does not fit a module");
  std::vector<std::uint8_t> out;
  auto put = [&out](int byte) { out.push_back(static_cast<std::uint8_t>(byte)); };
  // Words are written big-endian, high byte first.
  auto putWord = [&](int word) {
    put((word >> 8) & 0xFF);
    put(word & 0xFF);
  };
  // Pads the name with zero bytes to exactly size bytes, or cuts it when it is longer.
  auto putName = [&](const std::string& name, size_t size) {
    for (size_t i = 0; i < size; ++i) put(i < name.size() ? name[i] : 0);
  };
  putName(song.title, 20);
  // All 31 sample slots get a 30-byte header. Unused slots are written as empty, with a repeat
  // length of one word.
  for (int i = 0; i < 31; ++i) {
    if (i >= static_cast<int>(song.samples.size())) {
      putName("", 22);
      putWord(0);
      put(0);
      put(0);
      putWord(0);
      putWord(1);
      continue;
    }
    const ModSample& s = song.samples[i];
    // Lengths and loop points are stored in 16-bit words, so the data and both loop bounds must be
    // even, and the data can hold at most 65535 words.
    if (s.data.size() % 2 || s.data.size() > 2 * 0xFFFF || s.volume < 0 || s.volume > 64 ||
        s.loopStart % 2 || s.loopLength % 2 ||
        s.loopStart + s.loopLength > static_cast<int>(s.data.size()))
      throw std::invalid_argument("bad sample " + s.name);
    putName(s.name, 22);
    putWord(static_cast<int>(s.data.size() / 2));
    put(0);  // finetune
    put(s.volume);
    // A loop length of 0 means no loop and is written as start 0, length 1. Otherwise the byte
    // values are halved, so a 396-byte loop from 0 becomes start 0, length 198.
    putWord(s.loopLength ? s.loopStart / 2 : 0);
    putWord(s.loopLength ? s.loopLength / 2 : 1);
  }
  put(static_cast<int>(song.order.size()));
  put(127);
  // The order table always takes 128 bytes, and unused entries are 0.
  for (int i = 0; i < 128; ++i) put(i < static_cast<int>(song.order.size()) ? song.order[i] : 0);
  for (char c : std::string("M.K.")) put(c);
  // Every pattern up to the highest one the order table names.
  const int count = *std::max_element(song.order.begin(), song.order.end()) + 1;
  // Only patterns 0 up to the highest one in the order are written. With order {0..6, 1..4} that
  // makes 7 patterns, and any later patterns in the list are dropped.
  if (count > static_cast<int>(song.patterns.size())) throw std::invalid_argument("order names a missing pattern");
  for (int p = 0; p < count; ++p)
    for (const auto& row : song.patterns[p])
      for (const ModCell& c : row) {
        // Each cell takes 4 bytes, with the sample number split into nibbles around a 12-bit
        // period. For example, sample 5 at period 428 (0x1AC) with effect 0xC and param 58 gives
        // the bytes 0x01, 0xAC, 0x5C, 0x3A.
        put((c.sample & 0xF0) | ((c.period >> 8) & 0x0F));
        put(c.period & 0xFF);
        put(((c.sample & 0x0F) << 4) | (c.effect & 0x0F));
        put(c.param & 0xFF);
      }
  // Sample data follows in the same order as the headers, with each signed byte stored as its
  // two's-complement bits.
  for (const ModSample& s : song.samples)
    for (std::int8_t v : s.data) put(static_cast<std::uint8_t>(v));
  return out;
}

// ---- Instruments ----------------------------------------------------------------

namespace {

// A sample plays at this rate on C-2 (Amiga PAL clock / (2 x 428)).
constexpr double kC2Rate = 7093789.2 / (2 * 428);

// Equal temperament from MIDI 69 at 440 Hz, so each semitone multiplies by 2^(1/12) and MIDI 60
// gives about 261.6 Hz.
double NoteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

std::vector<std::int8_t> Quantise(const std::vector<double>& v, double peak) {
  // Scales so the largest magnitude maps to peak × 127. The 1e-9 floor keeps an all-zero input
  // from dividing by zero. With peak 0.9 the loudest sample becomes lround(114.3) = 114.
  double m = 1e-9;
  for (double x : v) m = std::max(m, std::fabs(x));
  std::vector<std::int8_t> out;
  for (double x : v) out.push_back(static_cast<std::int8_t>(std::lround(x / m * peak * 127)));
  // EncodeMod rejects odd-length sample data, so an odd count is padded with one silent byte.
  if (out.size() % 2) out.push_back(0);
  return out;
}

// One-pole low-pass: each output moves the fraction k_ of the way from the previous output toward
// the input.
class LowPass {
 public:
  LowPass(double cutoff, double rate) : rate_(rate) { SetCutoff(cutoff); }
  // k_ = 1 - exp(-2π·cutoff/rate). A higher cutoff gives a larger step and less smoothing, and the
  // cutoff can be changed between samples, as Bass does.
  void SetCutoff(double cutoff) { k_ = 1.0 - std::exp(-2 * kPi * cutoff / rate_); }
  double operator()(double x) { return y_ += k_ * (x - y_); }

 private:
  // y_ is the filter's memory. It starts at 0, so the output rises from silence.
  double rate_, k_ = 1, y_ = 0;
};

// Drums are made for C-3, twice the C-2 rate, and always played there.
constexpr double kDrumRate = 2 * kC2Rate;

ModSample Kick() {
  std::vector<double> v(static_cast<size_t>(0.3 * kDrumRate));
  double phase = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const double t = i / kDrumRate;
    // The pitch glides from 160 Hz down toward 45 Hz. Accumulating the phase, rather than
    // computing it from t, keeps the sweep free of jumps.
    phase += (45 + 115 * std::exp(-t * 28)) / kDrumRate;
    // A 3 ms linear click is added on top of the decaying sine.
    v[i] = std::sin(2 * kPi * phase) * std::exp(-t * 8) + (t < 0.003 ? 0.6 * (1 - t / 0.003) : 0);
  }
  return {"kick", Quantise(v, 1.0), 64, 0, 0};
}

ModSample Snare() {
  std::vector<double> v(static_cast<size_t>(0.22 * kDrumRate));
  // The seed is fixed, so the same snare sample comes out on every run.
  Rng rng(11);
  LowPass lp(5000, kDrumRate);
  double phase = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const double t = i / kDrumRate;
    phase += (185 + 40 * std::exp(-t * 40)) / kDrumRate;
    // Filtered noise is the rattle, and a decaying sine near 185 Hz is the body.
    const double noise = lp(rng.Range(-1, 1));
    v[i] = noise * std::exp(-t * 16) + 0.55 * std::sin(2 * kPi * phase) * std::exp(-t * 30);
  }
  return {"snare", Quantise(v, 1.0), 64, 0, 0};
}

// The same seed serves both hats, with length and decay setting them apart: 0.05 s with decay 70
// for the closed hat, and 0.25 s with decay 11 for the open hat.
ModSample HiHat(double seconds, double decay, const char* name) {
  std::vector<double> v(static_cast<size_t>(seconds * kDrumRate));
  Rng rng(23);
  LowPass lp(3000, kDrumRate);
  for (size_t i = 0; i < v.size(); ++i) {
    const double t = i / kDrumRate;
    const double x = rng.Range(-1, 1);
    // Subtracting the low-passed signal leaves only what lies above roughly 3 kHz.
    v[i] = (x - lp(x)) * std::exp(-t * decay);
  }
  return {name, Quantise(v, 0.9), 64, 0, 0};
}

// Plucked bass: a sawtooth through a closing low-pass, C3 on C-2.
ModSample Bass() {
  std::vector<double> v(static_cast<size_t>(0.6 * kC2Rate));
  const double f = NoteFrequency(48);
  LowPass lp(1800, kC2Rate);
  double phase = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const double t = i / kC2Rate;
    phase += f / kC2Rate;
    // The cutoff closes from 1850 Hz toward 250 Hz, which makes the pluck.
    lp.SetCutoff(250 + 1600 * std::exp(-t * 9));
    const double saw = 2 * std::fmod(phase, 1.0) - 1;
    // The last factor is a 4 ms fade-in that stops a click at the start.
    v[i] = (lp(saw) * 1.4 + 0.5 * std::sin(2 * kPi * phase)) * std::exp(-t * 2.2) *
           std::min(1.0, t / 0.004);
  }
  return {"bass", Quantise(v, 1.0), 56, 0, 0};
}

// Off-beat chord stab (the bouncy "chk"), a triad on C4 at C-2.
ModSample Stab(bool minor) {
  std::vector<double> v(static_cast<size_t>(0.2 * kC2Rate));
  // Semitone offsets from the root give root, third, fifth and octave; the octave is added at half
  // weight.
  const int intervals[4] = {0, minor ? 3 : 4, 7, 12};
  LowPass lp(2600, kC2Rate);
  double phase[4] = {};
  for (size_t i = 0; i < v.size(); ++i) {
    const double t = i / kC2Rate;
    double x = 0;
    for (int k = 0; k < 4; ++k) {
      phase[k] += NoteFrequency(60 + intervals[k]) / kC2Rate;
      // Pulse wave with a 30% duty cycle. The -0.43 low level nearly balances the high part (0.3 ×
      // 1 ≈ 0.7 × 0.43), so the average stays near zero.
      x += (std::fmod(phase[k], 1.0) < 0.3 ? 1.0 : -0.43) * (k == 3 ? 0.5 : 1.0);
    }
    v[i] = lp(x) * std::exp(-t * 15) * std::min(1.0, t / 0.003);
  }
  return {minor ? "stab minor" : "stab major", Quantise(v, 1.0), 52, 0, 0};
}

// Vibraphone-like mallet, C5 at C-2: the lead of verses and choruses.
ModSample Vibes() {
  std::vector<double> v(static_cast<size_t>(0.9 * kC2Rate));
  const double f = NoteFrequency(72);
  for (size_t i = 0; i < v.size(); ++i) {
    const double t = i / kC2Rate;
    // A 5.5 Hz tremolo of ±12%.
    const double tremolo = 1.0 + 0.12 * std::sin(2 * kPi * 5.5 * t);
    double x = std::sin(2 * kPi * f * t) + 0.18 * std::sin(2 * kPi * 3 * f * t) * std::exp(-t * 6);
    x += 0.3 * std::sin(2 * kPi * 3.98 * f * t) * std::exp(-t * 30);  // mallet strike
    v[i] = x * std::exp(-t * 3.0) * tremolo * std::min(1.0, t / 0.002);
  }
  return {"vibes", Quantise(v, 1.0), 44, 0, 0};
}

// A whistle that holds as long as the note: 25 whole cycles looped, C5 at
// C-2 (within a tenth of a cent).
ModSample Whistle() {
  // The loop covers the whole buffer, and the phase reaches exactly 25 at index 396, so the wave
  // joins with no jump when the loop wraps.
  const int length = 396, cycles = 25;
  std::vector<double> v(length);
  for (int i = 0; i < length; ++i) {
    const double phase = static_cast<double>(i) * cycles / length;
    v[i] = std::sin(2 * kPi * phase) + 0.12 * std::sin(6 * kPi * phase);
  }
  // Quantise keeps 396 samples because the count is even, so the loop length equals the data
  // length and passes EncodeMod's bound check.
  return {"whistle", Quantise(v, 0.95), 36, 0, length};
}

// The values are the 1-based sample numbers written into cells, where 0 means no sample. That is
// why the enum starts at 1 and must follow the order of ComposeMusic's sample list.
enum Instrument { kKick = 1, kSnare, kHat, kOpenHat, kBass, kStabMajor, kStabMinor, kVibes, kWhistle };

// MOD note index (0 = C-1) of a MIDI note for an instrument whose C-2 sounds
// as `referenceMidi`.
int NoteIndex(int midi, int referenceMidi) { return midi - referenceMidi + 12; }

// Parses a name such as "A4", "C#5" or "Bb3": an uppercase letter A to G, an optional '#' or 'b',
// then the octave. For example "A4" gives 12·5 + 9 = 69, and "Bb3" gives 12·4 + 10 = 58.
int Midi(const std::string& name) {
  static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int pc = kSteps[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') ++pc, ++i;
  else if (name[i] == 'b') --pc, ++i;
  // pc can reach -1 for "Cb" or 12 for "B#", which moves the result across the octave: "Cb4" gives
  // 59.
  return 12 * (std::stoi(name.substr(i)) + 1) + pc;
}

// ---- Patterns ---------------------------------------------------------------------

constexpr int kDrums = 0, kBassChannel = 1, kChords = 2, kLead = 3;

// The pattern starts value-initialised, so every cell is empty. Rows are bar × 16 + step, and at()
// throws on a row or channel out of range.
class PatternWriter {
 public:
  ModPattern pattern{};

  void Note(int row, int channel, int sample, int noteIndex, int effect = 0, int param = 0) {
    ModCell& c = pattern.at(row).at(channel);
    // ModPeriod throws outside indexes 0 to 35, so a note beyond an instrument's range stops the
    // build.
    c.period = ModPeriod(noteIndex);
    c.sample = sample;
    c.effect = effect;
    c.param = param;
  }
  // Period and sample are left alone, so this adds an effect to an empty cell or replaces the
  // effect of a note already there.
  void Effect(int row, int channel, int effect, int param) {
    ModCell& c = pattern.at(row).at(channel);
    c.effect = effect;
    c.param = param;
  }
};

struct Chord {
  const char* root;  // e.g. "C", "A"
  bool minor;
};

// Root name plus octave, so ("A", 2) becomes "A2", which is MIDI 45.
int RootMidi(const char* root, int octave) { return Midi(std::string(root) + std::to_string(octave)); }

// Drums for one bar from a 16-step string: K kick, S snare, s soft snare,
// h hat, O open hat.
void DrumBar(PatternWriter& w, int bar, const char* steps) {
  // Index 24 plays at half the C-2 period, so at twice its rate, where the drums were rendered;
  // they sound at their recorded pitch.
  const int c3 = 24;
  for (int i = 0; i < 16; ++i) {
    const int row = bar * 16 + i;
    switch (steps[i]) {
      // Effect C sets the note's volume: kicks play at 58 of 64.
      case 'K': w.Note(row, kDrums, kKick, c3, 0xC, 58); break;
      case 'S': w.Note(row, kDrums, kSnare, c3, 0xC, 50); break;
      // Soft snares get louder along the bar, from 16 at step 0 to 46 at step 15, which gives
      // kRoll its build.
      case 's': w.Note(row, kDrums, kSnare, c3, 0xC, 16 + i * 2); break;
      case 'h': w.Note(row, kDrums, kHat, c3, 0xC, 26); break;
      case 'O': w.Note(row, kDrums, kOpenHat, c3, 0xC, 30); break;
      default: break;
    }
  }
}

void BassBar(PatternWriter& w, int bar, Chord chord, bool sparse) {
  // Octave 2 is played against the bass sample's reference of MIDI 48. For C the root is MIDI 36,
  // NoteIndex(36, 48) = 0, and offsets 7 and 12 land on indexes 7 and 12.
  const int root = RootMidi(chord.root, 2);
  // Root, octave and fifth on a bouncing eighth-note line.
  const int busy[][2] = {{0, 0}, {3, 0}, {6, 12}, {8, 7}, {10, 0}, {12, 12}, {14, 7}};
  // Each pair is {step, semitone offset}; sparse bars play only these four notes.
  const int calm[][2] = {{0, 0}, {6, 0}, {8, 7}, {14, 12}};
  auto play = [&](int step, int offset) {
    w.Note(bar * 16 + step, kBassChannel, kBass, NoteIndex(root + offset, 48));
  };
  if (sparse)
    for (auto [step, offset] : calm) play(step, offset);
  else
    for (auto [step, offset] : busy) play(step, offset);
}

// The stab sounds on steps 2, 6, 10 and 14, between the quarter-note beats. Octave 4 against the
// C4 reference puts a C chord at index 12.
void StabBar(PatternWriter& w, int bar, Chord chord) {
  const int root = RootMidi(chord.root, 4);
  for (int step : {2, 6, 10, 14})
    w.Note(bar * 16 + step, kChords, chord.minor ? kStabMinor : kStabMajor, NoteIndex(root, 60));
}

// Melody: "note@step" or "note@step~length" tokens, one string per bar.
void MelodyBar(PatternWriter& w, int bar, const std::string& notes, int sample) {
  // Tokens are split at single spaces; doubled spaces give empty tokens, which are skipped.
  size_t pos = 0;
  while (pos < notes.size()) {
    const size_t end = std::min(notes.find(' ', pos), notes.size());
    const std::string token = notes.substr(pos, end - pos);
    pos = end + 1;
    if (token.empty()) continue;
    const size_t at = token.find('@');
    const size_t tilde = token.find('~');
    const int midi = Midi(token.substr(0, at));
    // The step is the text between '@' and '~', or runs to the end of the token when there is no
    // '~'.
    const int step = std::stoi(token.substr(at + 1, tilde == std::string::npos ? std::string::npos : tilde - at - 1));
    const int row = bar * 16 + step;
    // The whistle loops, so its notes need an explicit stop: a ~length token writes volume 0 that
    // many rows later. "E6@0~8" in bar 0 starts on row 0 and is silenced on row 8.
    if (sample == kWhistle) {
      w.Note(row, kLead, sample, NoteIndex(midi, 72), 0x4, 0x34);  // gentle vibrato
      if (tilde != std::string::npos) {
        const int stop = row + std::stoi(token.substr(tilde + 1));
        // A stop that falls past the pattern's last row is not written.
        if (stop < kModRows) w.Effect(stop, kLead, 0xC, 0);
      }
    } else {
      // For the vibes any ~length is ignored, and the sample's own decay ends the note.
      w.Note(row, kLead, sample, NoteIndex(midi, 72));
    }
  }
}

// One four-bar pattern: for each bar a chord, a drum string and a melody string, plus one lead
// sample used for every melody bar.
struct Section {
  Chord chords[4];
  const char* melody[4];  // empty: no lead
  int lead;
  const char* drums[4];
  bool sparseBass;
};

// Each helper writes only its own channel, so the order of the calls within a bar does not matter.
ModPattern Build(const Section& s) {
  PatternWriter w;
  for (int bar = 0; bar < 4; ++bar) {
    DrumBar(w, bar, s.drums[bar]);
    BassBar(w, bar, s.chords[bar], s.sparseBass);
    StabBar(w, bar, s.chords[bar]);
    // An empty melody string leaves the lead channel blank for that bar.
    if (s.melody[bar][0]) MelodyBar(w, bar, s.melody[bar], s.lead);
  }
  return w.pattern;
}

// 16 steps per bar, one row each. '.' and any other character DrumBar does not list mean silence.
const char* kGroove = "K.h.S.hKh.K.S.hO";
const char* kFill = "K.h.S.hKh.K.SsSs";
const char* kHalf = "K...h...S...h..h";
const char* kRoll = "ssssssssssssssss";

}  // namespace

ModSong ComposeMusic() {
  ModSong song;
  song.title = "patty panic";
  // The list order must match the Instrument enum: kick becomes sample 1 and whistle sample 9.
  song.samples = {Kick(), Snare(), HiHat(0.05, 70, "hat"), HiHat(0.25, 11, "open hat"),
                  Bass(), Stab(false), Stab(true), Vibes(), Whistle()};
  const Chord C{"C", false}, F{"F", false}, G{"G", false}, Am{"A", true}, Em{"E", true},
      Dm{"D", true};
  const Section sections[] = {
      // 0: intro, the groove alone.
      {{C, Am, F, G}, {"", "", "", ""}, kVibes, {kGroove, kGroove, kGroove, kFill}, false},
      // 1: verse.
      {{C, Am, F, G},
       {"E5@0 G5@2 C6@4 G5@6 A5@8 G5@10 E5@12", "C5@0 E5@2 A5@4 G5@8 E5@10 C5@12 D5@14",
        "F5@0 A5@2 C6@4 A5@6 G5@8 F5@10 E5@12 F5@14", "G5@0 D5@4 G5@6 B5@8 A5@10 G5@12"},
       kVibes, {kGroove, kGroove, kGroove, kFill}, false},
      // 2: verse answer.
      {{C, Am, Dm, G},
       {"C6@0 B5@3 C6@4 G5@6 E5@8 G5@10 C6@12", "A5@0 G5@3 A5@4 E5@6 C5@8 E5@10 A5@12",
        "D5@0 F5@2 A5@4 D6@6 C6@8 A5@10 F5@12 D5@14", "B4@0 D5@2 G5@4 F5@8 D5@10 B4@12 G4@14"},
       kVibes, {kGroove, kGroove, kGroove, kFill}, false},
      // 3: chorus.
      {{F, G, Em, Am},
       {"A5@0 A5@4 C6@6 A5@10 G5@12 F5@14", "G5@0 G5@4 B5@6 G5@10 F5@12 D5@14",
        "E5@0 G5@2 B5@4 E6@8 D6@12 B5@14", "C6@0 A5@4 E5@8 G5@10 A5@12"},
       kVibes, {kGroove, kGroove, kGroove, kFill}, false},
      // 4: chorus, resolving home.
      {{F, G, C, C},
       {"A5@0 A5@4 C6@6 A5@10 G5@12 F5@14", "G5@0 G5@4 B5@6 D6@10 C6@12 B5@14",
        "C6@0 G5@4 E5@6 G5@8 C6@10 E6@12", "D6@0 C6@2 G5@10 A5@12 B5@14"},
       kVibes, {kGroove, kGroove, kGroove, kFill}, false},
      // 5: bridge, half time with a whistled tune.
      {{Am, F, C, G},
       {"E6@0~8 D6@8 C6@10 B5@12~4", "C6@0~8 A5@8~8", "G5@0 C6@4 E6@8 D6@12 C6@14",
        "D6@0~14"},
       kWhistle, {kHalf, kHalf, kHalf, kHalf}, true},
      // 6: bridge, building back up.
      {{Am, F, Dm, G},
       {"E6@0~8 G6@8 E6@10 D6@12~4", "C6@0~8 A5@8 C6@10 F6@12~4", "F6@0 E6@4 D6@8 A5@12~4",
        "B5@0 D6@4 G6@8~8"},
       kWhistle, {kHalf, kHalf, kGroove, kRoll}, false},
  };
  for (const Section& s : sections) song.patterns.push_back(Build(s));
  // Speed 5 at 125 BPM: a row is 0.1 s, a pattern 6.4 s.
  song.patterns[0][0][kChords].effect = 0xF;
  song.patterns[0][0][kChords].param = 5;
  song.patterns[0][0][kLead].effect = 0xF;
  song.patterns[0][0][kLead].param = 125;
  // Plays the intro, verses, choruses and both bridges once, then repeats the verse and chorus
  // patterns. The highest entry is 6, so EncodeMod writes patterns 0 to 6.
  song.order = {0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4};
  return song;
}

// The music is composed and encoded again on every call.
std::vector<std::uint8_t> MakeMusicModule() { return EncodeMod(ComposeMusic()); }

}  // namespace pp::databuilder
