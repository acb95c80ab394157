/*
 * Writes a 44-byte header and then the samples in the order given. The data size comes from the
 * sample count before anything is written, so the header never has to be revisited.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace Engine::WavFile {
namespace {

// Shifting out the bytes puts the lowest first, as WAV requires, whatever the machine's own order:
// 48000 (0xBB80) becomes 80 BB 00 00.
void Put32(std::ofstream& out, std::uint32_t value) {
    const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
    out.write(bytes, 4);
}

void Put16(std::ofstream& out, std::uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
    out.write(bytes, 2);
}

} // namespace

bool Write(const std::string& file, std::span<const float> samples, int channels, int frequency,
           std::string& error) {
    // Tested before the file is opened, since opening would empty an existing one.
    if (channels < 1 || frequency < 1) {
        error = file + ": needs at least one channel and a frequency";
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    if (!out) {
        error = file + ": cannot create the file";
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
    // data header, plus the samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    Put32(out, static_cast<std::uint32_t>(frequency * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float sample : samples) {
        // Clamping first keeps the result within 16 bits; -1 becomes -32767, so both directions
        // scale alike.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    if (!out) {
        error = file + ": cannot write the file";
        return false;
    }
    return true;
}

} // namespace Engine::WavFile
