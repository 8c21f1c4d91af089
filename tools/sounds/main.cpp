// Writes the game's sounds as WAV files, to be listened to, and prints how long and how loud each is.
#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/engine.h"
#include "engine/host/assets_folder.h"
#include "engine/host/scripted_host.h"

using namespace engine;

namespace {

// A tune goes on into its second round, so that the seam can be heard.
std::vector<float> Render(const Asset<Sound>& sound, bool loop) {
  const float seconds = loop ? sound->loopLength + 5 : sound->length + Room::kRingSeconds;
  std::vector<float> samples(2 * static_cast<std::size_t>(seconds * kSampleRate));
  Mixer mixer;
  mixer.Start(1, sound, 1, loop);
  mixer.Fill(samples);
  return samples;
}

float Peak(std::span<const float> samples) {
  const auto [lowest, highest] = std::ranges::minmax(samples);
  return std::max(-lowest, highest);
}

// Of the loudest tenth of a second, in dB below full scale.
double Loudness(std::span<const float> samples) {
  constexpr std::size_t kWindow = 2 * kSampleRate / 10;
  double energy = 0;
  double most = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double leaving = i < kWindow ? 0 : samples[i - kWindow];
    energy += double{samples[i]} * samples[i] - leaving * leaving;
    most = std::max(most, energy);
  }
  return 10 * std::log10(most / kWindow);
}

void WriteWav(const std::filesystem::path& path, std::span<const float> samples) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file;
  file.exceptions(std::ios::failbit | std::ios::badbit);
  file.open(path, std::ios::binary);
  const auto put = [&](int bytes, std::initializer_list<std::size_t> numbers) {
    for (const std::size_t number : numbers) {
      for (int i = 0; i < bytes; ++i) file.put(static_cast<char>(number >> (8 * i)));
    }
  };
  const std::size_t dataBytes = 2 * samples.size();
  file << "RIFF";
  put(4, {36 + dataBytes});
  file << "WAVEfmt ";
  put(4, {16});
  put(2, {1, 2});                          // whole numbers, stereo
  put(4, {kSampleRate, 4 * kSampleRate});  // frames and bytes a second
  put(2, {4, 16});                         // bytes a frame, bits a sample
  file << "data";
  put(4, {dataBytes});
  for (const float sample : samples) put(2, {static_cast<std::size_t>(RoundToInt(sample * 32767))});
  file.close();
}

void WriteSounds(const std::filesystem::path& folder, std::string_view filter) {
  ScriptedHost scripted(std::make_unique<DiskFiles>(folder));
  const Engine run(scripted);
  resources().Mount(AssetsFolder());
  fmt::print("{:<42}{:>8}{:>6}{:>10}\n", "sound", "seconds", "peak", "loudness");
  for (const std::string& path : resources().Paths(Sound::kKind)) {
    if (path.find(filter) == std::string::npos) continue;
    const Asset<Sound> sound = resources().Load<Sound>(path);
    const std::vector<float> samples = Render(sound, path.starts_with("Sound/BGM/"));
    WriteWav(folder / (path + ".wav"), samples);
    fmt::print("{:<42}{:8.2f}{:6.2f}{:10.1f}\n", path, sound->loopLength, Peak(samples), Loudness(samples));
  }
}

}  // namespace

int main(int count, char** arguments) {
  if (count < 2 || count > 3) {
    fmt::print(stderr, "usage: sounds FOLDER [PART_OF_A_NAME]\n");
    return 2;
  }
  return Guarded("sounds", [&] { WriteSounds(arguments[1], count == 3 ? arguments[2] : ""); }) ? 0 : 1;
}
