/*
 * Synthesises short sound effects as float samples at kSoundRate and writes them as WAV files.
 * Each Make...Sound starts from a Silence buffer and fills it sample by sample from oscillators,
 * Rng noise and the one-pole LowPass. It shapes the result with an envelope, then Normalise scales
 * the peak. WriteWav converts to 16-bit mono PCM.
 */
#include "pp/databuilder/sounds.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "pp/databuilder/geometry.h"
#include "pp/databuilder/noise.h"

namespace pp::databuilder {

namespace {

constexpr double kDt = 1.0 / kSoundRate;

// The sample count is seconds × rate rounded down.
std::vector<float> Silence(double seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kSoundRate), 0.0f);
}

// Attack-decay-release envelope, times in seconds.
double Envelope(double t, double length, double attack, double release) {
  // Ramps up linearly over attack, holds at 1, then falls linearly over the last release seconds.
  // With length 0.5 and release 0.06, t = 0.47 gives 0.5.
  if (t < attack) return t / attack;
  if (t > length - release) return std::max(0.0, (length - t) / release);
  return 1.0;
}

// One-pole low-pass, for taking the edge off raw waves.
class LowPass {
 public:
  // Same one-pole form as the music filter, fixed to kSoundRate.
  explicit LowPass(double cutoff) : k_(1.0 - std::exp(-2 * kPi * cutoff * kDt)) {}
  double operator()(double x) { return y_ += k_ * (x - y_); }
  void SetCutoff(double cutoff) { k_ = 1.0 - std::exp(-2 * kPi * cutoff * kDt); }

 private:
  double k_, y_ = 0;
};

void Normalise(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  // A silent buffer stays silent; otherwise the loudest sample becomes exactly ±peak.
  if (m > 0)
    for (float& v : s) v *= peak / m;
}

}  // namespace

std::vector<float> MakeFailSound() {
  // "Bzzzt": two detuned square waves an octave apart, a slow wobble, and a
  // quick gap halfway so it reads as a game-show buzzer rather than a hum.
  const double length = 0.5;
  std::vector<float> s = Silence(length);
  LowPass lp(2400);
  double p1 = 0, p2 = 0, p3 = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = i * kDt;
    // A ±2% wobble at 9 Hz moves both detuned voices together.
    const double wobble = 1.0 + 0.02 * std::sin(2 * kPi * 9 * t);
    p1 += 98 * wobble * kDt;
    p2 += 103.5 * wobble * kDt;
    p3 += 196 * kDt;
    auto square = [](double phase) { return std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0; };
    double v = 0.4 * square(p1) + 0.4 * square(p2) + 0.2 * square(p3);
    double env = Envelope(t, length, 0.005, 0.06);
    // For 50 ms in the middle the level drops to 15%.
    if (t > 0.22 && t < 0.27) env *= 0.15;
    s[i] = static_cast<float>(lp(v) * env);
  }
  Normalise(s, 0.8f);
  return s;
}

std::vector<float> MakeRecyclerSound() {
  // A motor winding up (a sawtooth sweeping 90 -> 260 Hz), a grinding
  // rattle of noise chopped at 28 Hz, and a few crunches.
  const double length = 1.2;
  std::vector<float> s = Silence(length);
  LowPass motorFilter(900), grindFilter(1800);
  Rng rng(4242);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = i * kDt;
    // Rises from 90 Hz toward 260 Hz, reaching about 239 Hz at t = 0.6.
    const double f = 90 + 170 * (1 - std::exp(-t * 3.5));
    phase += f * kDt;
    const double saw = 2 * std::fmod(phase, 1.0) - 1;
    const double motor = motorFilter(saw) * 0.55;
    const double noise = rng.Range(-1, 1);
    // A 28 Hz chop whose phase is swung at 3 Hz, so the rattle is uneven.
    const double chop = 0.5 + 0.5 * std::sin(2 * kPi * 28 * t + 3 * std::sin(2 * kPi * 3 * t));
    // grind is the filtered noise, and each crunch adds 35 ms of unfiltered noise fading out
    // linearly.
    double grind = grindFilter(noise) * chop * 0.9;
    // Crunches: short bursts.
    for (double c : {0.18, 0.41, 0.63, 0.86})
      if (t > c && t < c + 0.035) grind += noise * 0.6 * (1 - (t - c) / 0.035);
    s[i] = static_cast<float>((motor + grind) * Envelope(t, length, 0.04, 0.35));
  }
  Normalise(s, 0.75f);
  return s;
}

std::vector<float> MakeIngredientSound() {
  // "Pop": a sine dropping from 1100 to 380 Hz with a fast decay, after a
  // tiny click.
  const double length = 0.16;
  std::vector<float> s = Silence(length);
  Rng rng(77);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = i * kDt;
    // Falls from 1100 Hz toward 380 Hz.
    const double f = 380 + 720 * std::exp(-t * 45);
    phase += f * kDt;
    double v = std::sin(2 * kPi * phase) * std::exp(-t * 28);
    v += 0.25 * std::sin(4 * kPi * phase) * std::exp(-t * 60);
    // The first 4 ms add a click of noise that fades out.
    if (t < 0.004) v += rng.Range(-0.5, 0.5) * (1 - t / 0.004);
    // A 1.5 ms fade-in.
    s[i] = static_cast<float>(v * std::min(1.0, t / 0.0015));
  }
  Normalise(s, 0.7f);
  return s;
}

void WriteWav(const std::vector<float>& samples, int rate, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // Little-endian, as RIFF requires.
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&out](std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
  };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size counts everything after this field: 36 header bytes plus the data.
  u32(36 + dataBytes);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  // Byte rate, then block align, for 16-bit mono at 2 bytes per sample.
  u32(static_cast<std::uint32_t>(rate * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  // Samples are clamped to [-1, 1] and scaled by 32767, so -1 becomes -32767; each value's bits
  // are written little-endian.
  for (float v : samples)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(
        std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
  // The stream is checked only here. A failed open or any failed write leaves the stream in a
  // failed state, so this one check catches either.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace pp::databuilder
