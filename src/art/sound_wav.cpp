/*
 * Turns 16-bit clips into RIFF/WAVE files, singly or a whole catalogue at once. writeSoundSheet
 * makes the folder and passes each clip to writeWav, which checks it, then sends a 44-byte header
 * and the samples out through put. The first failure throws, so a sheet can stop partway with
 * earlier files already on disk.
 */
#include "art/sound_wav.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

namespace art {
namespace {

// WAV is little-endian whatever the machine is.
void put(std::ofstream& out, std::uint32_t value, int bytes) {
  // Lowest byte first: 44100, or 0xAC44, goes out in four bytes as 44 AC 00 00.
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void writeWav(const platform::AudioClip& clip, const std::filesystem::path& file) {
  auto fail = [&](const std::string& why) {
    return std::runtime_error("cannot write sound file \"" + file.string() + "\": " + why);
  };
  if (clip.channels < 1 || clip.sampleRate < 1) throw fail("the clip has no channels or no sample rate");
  // Counted in 64 bits, because the RIFF size field holds the data plus 36 header bytes and must
  // fit in 32.
  const std::uint64_t dataBytes = 2ull * clip.samples.size();
  if (dataBytes > std::numeric_limits<std::uint32_t>::max() - 36) throw fail("the clip is too long for WAV");

  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw fail("cannot open it");
  const auto channels = static_cast<std::uint32_t>(clip.channels);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  out.write("RIFF", 4);
  put(out, static_cast<std::uint32_t>(36 + dataBytes), 4);
  out.write("WAVEfmt ", 8);
  put(out, 16, 4);  // PCM format chunk size
  put(out, 1, 2);   // PCM
  put(out, channels, 2);
  put(out, rate, 4);
  put(out, rate * channels * 2, 4);  // bytes per second
  put(out, channels * 2, 2);         // bytes per frame
  put(out, 16, 2);                   // bits per sample
  out.write("data", 4);
  put(out, static_cast<std::uint32_t>(dataBytes), 4);
  for (const std::int16_t s : clip.samples) put(out, static_cast<std::uint16_t>(s), 2);
  // Closing flushes what is still buffered, so a late write error shows in the check below.
  out.close();
  if (!out) throw fail("writing failed");
}

void writeSoundSheet(const ClipCatalogue& catalogue, const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) throw std::runtime_error("cannot create sound sheet folder \"" + dir.string() + "\": " + error.message());
  for (const auto& clip : catalogue.all()) writeWav(*clip, dir / (clip->name + ".wav"));
}

}  // namespace art
