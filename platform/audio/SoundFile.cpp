/*
 * Decodes sound files through libsndfile. Probe and Read both go through Open, which validates the
 * header and returns a handle that closes itself, also when an exception is thrown.
 */
#include "platform/audio/SoundFile.h"

#include <sndfile.h>

#include <memory>
#include <string>

namespace engine {
namespace {

struct Closer {
  void operator()(SNDFILE* f) const { sf_close(f); }
};
using Handle = std::unique_ptr<SNDFILE, Closer>;

Handle Open(const std::filesystem::path& file, SF_INFO& info) {
  // libsndfile expects a cleared format field when opening for reading.
  info = {};
  Handle h(sf_open(file.c_str(), SFM_READ, &info));
  if (!h) throw SoundFileError(file.string() + ": cannot read the sound (" + sf_strerror(nullptr) + ")");
  // Read relies on these checks for its buffer size and for dividing by the channel count.
  if (info.channels < 1 || info.samplerate <= 0 || info.frames < 0) {
    throw SoundFileError(file.string() + ": the sound has no channels or no sample rate");
  }
  return h;
}

}  // namespace

SoundFile::Info SoundFile::Probe(const std::filesystem::path& file) {
  SF_INFO info;
  Handle h = Open(file, info);
  return {info.frames, info.samplerate};
}

std::vector<float> SoundFile::Read(const std::filesystem::path& file, int& sampleRate) {
  SF_INFO info;
  Handle h = Open(file, info);
  const auto channels = static_cast<size_t>(info.channels);
  std::vector<float> interleaved(static_cast<size_t>(info.frames) * channels);
  sf_count_t got = sf_readf_float(h.get(), interleaved.data(), info.frames);
  if (got < 0 || sf_error(h.get()) != SF_ERR_NO_ERROR) {
    throw SoundFileError(file.string() + ": the sound is damaged (" + sf_strerror(h.get()) + ")");
  }
  // Sized by the frames actually decoded, which may be fewer than the header promised.
  std::vector<float> mono(static_cast<size_t>(got));
  for (size_t f = 0; f < mono.size(); ++f) {
    float sum = 0;
    for (size_t c = 0; c < channels; ++c) sum += interleaved[f * channels + c];
    // A stereo frame of 0.5 and 0.25 becomes 0.375.
    mono[f] = sum / static_cast<float>(channels);
  }
  sampleRate = info.samplerate;
  return mono;
}

}  // namespace engine
