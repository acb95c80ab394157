#pragma once

#include <span>
#include <string>

namespace Engine::WavFile {

// Writes interleaved float samples as a 16-bit PCM WAV file (clamped to [-1, 1]), for listening
// to synthesised clips and checking them with ordinary tools. False with one line in `error`
// when the file cannot be written.
bool Write(const std::string& file, std::span<const float> samples, int channels, int frequency,
           std::string& error);

} // namespace Engine::WavFile
