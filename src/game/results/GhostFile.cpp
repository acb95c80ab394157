/*
 * Converts a ghost between memory and its checksummed file. Write encodes the run and replaces the
 * file of its seed; Read loads the bytes and hands them to Decode, which returns a ghost only
 * after every check has passed. Encode and Decode must agree field for field, and both take the
 * game version from gameVersion(), which is shared and cached.
 */
#include "game/results/GhostFile.h"

#include "engine/core/ByteReader.h"
#include "engine/core/ByteWriter.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Md5.h"

#include <cmath>
#include <cstring>

namespace Game {
namespace {

constexpr std::uint8_t magic[8] = {'C', 'H', 'U', 'T', 'E', 'G', 'H', 'O'};
constexpr std::size_t checksumSize = 16;
// Far beyond any chute's reach, but small enough that nothing overflows when it is drawn.
constexpr float maxCoordinate = 1.0e7f;
// How far from unit length a stored rotation may be (what float storage of a unit quaternion
// can drift by, with room to spare).
constexpr float rotationTolerance = 1.0e-3f;

// Accepts a sample only when its time is finite, not negative and later than the previous one,
// which PoseAt's search and division rely on. `length` is the squared length, so the tolerance
// admits rotations about 0.9995 to 1.0005 long. `previousTime` is ignored for the first sample.
bool Sound(const GhostSample& sample, float previousTime, bool first) {
    const Engine::Vector3& p = sample.position;
    const Engine::Quaternion& q = sample.rotation;
    const float length = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return std::isfinite(sample.time) && sample.time >= 0.0f && (first || sample.time > previousTime) &&
           std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::fabs(p.x) < maxCoordinate &&
           std::fabs(p.y) < maxCoordinate && std::fabs(p.z) < maxCoordinate && std::isfinite(length) &&
           std::fabs(length - 1.0f) < rotationTolerance;
}

} // namespace

void GhostFile::SetGameVersionSource(std::function<GameVersion()> source) {
    _versionSource = std::move(source);
    // Drops the cached version, so the next gameVersion() asks the new source.
    _versionKnown = false;
}

const GhostFile::GameVersion& GhostFile::gameVersion() {
    if (!_versionKnown) {
        _version = _versionSource ? _versionSource() : GameVersion{};
        _versionKnown = true;
    }
    return _version;
}

std::string GhostFile::PathOf(std::uint32_t seed) {
    return Engine::DataFolder::PathOf("ghost-" + std::to_string(seed) + ".dat");
}

std::vector<std::uint8_t> GhostFile::Encode(const GhostRun& ghost) {
    // Samples past the limit are left out, and the stored count is the reduced one, so Decode's
    // size check still holds.
    const std::size_t count = std::min(ghost.samples.size(), GhostRun::maxSamples);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(headerSize + count * sampleSize + checksumSize);
    Engine::ByteWriter writer(bytes);
    writer.Bytes(magic);
    writer.U32(formatVersion);
    writer.Bytes(gameVersion());
    writer.U32(ghost.seed);
    writer.I32(ghost.distance);
    writer.U32(static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const GhostSample& sample = ghost.samples[i];
        writer.F32(sample.time);
        writer.F32(sample.position.x);
        writer.F32(sample.position.y);
        writer.F32(sample.position.z);
        writer.F32(sample.rotation.x);
        writer.F32(sample.rotation.y);
        writer.F32(sample.rotation.z);
        writer.F32(sample.rotation.w);
    }
    // The digest is computed before it is appended, so it covers the header and samples but not
    // itself. With 300 samples the file is 40 + 9600 + 16 = 9656 bytes.
    writer.Bytes(Engine::Md5::Hash(bytes));
    return bytes;
}

bool GhostFile::Decode(std::span<const std::uint8_t> bytes, std::uint32_t seed, GhostRun& ghost, std::string& problem) {
    if (bytes.size() < sizeof magic || std::memcmp(bytes.data(), magic, sizeof magic) != 0) {
        problem = notAGhost;
        return false;
    }
    if (bytes.size() > maxFileSize) {
        problem = "too large to be a ghost";
        return false;
    }
    // From here on the header and checksum are known to fit, so the subtractions below cannot wrap
    // and the header reads stay in range.
    if (bytes.size() < headerSize + checksumSize) {
        problem = truncated;
        return false;
    }
    // The reader stops short of the checksum, so what remains after the header is the samples
    // alone.
    Engine::ByteReader reader(bytes.first(bytes.size() - checksumSize));
    reader.Bytes(sizeof magic);
    // Tested before the checksum, so a file of another format is reported as such even if its
    // layout puts no checksum at the end.
    if (reader.U32() != formatVersion) {
        problem = anotherVersion;
        return false;
    }
    const Engine::Md5::Digest checksum = Engine::Md5::Hash(bytes.first(bytes.size() - checksumSize));
    if (std::memcmp(checksum.data(), bytes.data() + bytes.size() - checksumSize, checksumSize) != 0) {
        problem = checksumMismatch;
        return false;
    }
    // Read after the checksum has matched, so a damaged version field is reported as damage and
    // not as another version.
    const auto version = reader.Bytes(gameVersion().size());
    if (!std::equal(version.begin(), version.end(), gameVersion().begin())) {
        problem = anotherVersion;
        return false;
    }
    GhostRun read;
    read.seed = reader.U32();
    read.distance = reader.I32();
    const std::uint32_t count = reader.U32();
    if (read.seed != seed) {
        problem = anotherChute;
        return false;
    }
    // Bounds the count before the resize below allocates for it, and makes every sample read fit
    // exactly: a count of 3 needs 96 bytes remaining.
    if (count > GhostRun::maxSamples || reader.remaining() != std::size_t{count} * sampleSize) {
        problem = "damaged (its count does not match its size)";
        return false;
    }
    if (read.distance < 0) {
        problem = "damaged (a negative distance)";
        return false;
    }
    read.samples.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        GhostSample& sample = read.samples[i];
        sample.time = reader.F32();
        // Each value is read into a local because the order in which function arguments are
        // evaluated is not fixed, while the file's order is. The file stores w last, but the
        // constructor takes it first.
        const float px = reader.F32();
        const float py = reader.F32();
        const float pz = reader.F32();
        const float qx = reader.F32();
        const float qy = reader.F32();
        const float qz = reader.F32();
        const float qw = reader.F32();
        sample.position = Engine::Vector3(px, py, pz);
        sample.rotation = Engine::Quaternion(qw, qx, qy, qz);
        if (!Sound(sample, i == 0 ? 0.0f : read.samples[i - 1].time, i == 0)) {
            problem = "damaged (a pose the game cannot have recorded)";
            return false;
        }
    }
    // `ghost` is first touched here, so a refusal at any earlier step leaves the caller's run
    // intact.
    ghost = std::move(read);
    return true;
}

bool GhostFile::Read(std::uint32_t seed, GhostRun& ghost, std::string& problem) {
    problem.clear();
    const std::string path = PathOf(seed);
    std::vector<std::uint8_t> bytes;
    std::string error;
    switch (Engine::DataFolder::files().ReadAll(path, maxFileSize, bytes, error)) {
    // `problem` was cleared above and stays empty, which is how a caller tells a chute without a
    // ghost from one whose file was refused.
    case Engine::FileSystem::ReadResult::Missing: return false;
    case Engine::FileSystem::ReadResult::Failed: problem = path + ": " + error; return false;
    case Engine::FileSystem::ReadResult::Read: break;
    }
    if (!Decode(bytes, seed, ghost, problem)) {
        problem = path + ": " + problem;
        return false;
    }
    return true;
}

bool GhostFile::Write(const GhostRun& ghost, std::string& error) {
    if (!Engine::DataFolder::Ready()) {
        error = "the data folder cannot be used";
        return false;
    }
    const std::string path = PathOf(ghost.seed);
    std::string problem;
    if (!Engine::DataFolder::ReplaceFile(path, path + ".part", Encode(ghost), problem)) {
        error = path + ": cannot be written (" + problem + ")";
        return false;
    }
    return true;
}

} // namespace Game
