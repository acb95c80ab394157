#include "utilities/ObfuscatedSaveFile.h"

#include "engine/core/BitCast.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/DataFolder.h"
#include "engine/services/UtcClock.h"
#include "utilities/SaveFileLayout.h"
#include "utilities/TextDigest.h"

#include <stdexcept>

namespace Utilities {
namespace {

std::string Joined(std::string_view key, std::string_view suffix) {
    std::string joined;
    joined.reserve(key.size() + suffix.size());
    return joined.append(key).append(suffix);
}

// The cached layer: a key read once is answered from its cache from then on (a default included),
// and a set that matches the cache changes nothing.
template <class Cache, class Read>
auto CachedGet(Cache& cache, std::string_view key, Read read) -> typename Cache::mapped_type {
    // The cache's transparent hash lets this lookup take the string_view as it is; a std::string
    // key is built when an entry is added.
    const auto cached = cache.find(key);
    if (cached != cache.end()) {
        return cached->second;
    }
    auto value = read();
    cache.emplace(std::string(key), value);
    return value;
}

template <class Cache, class Value, class Store> void CachedSet(Cache& cache, std::string_view key, const Value& val, Store store) {
    const auto cached = cache.find(key);
    if (cached != cache.end() && cached->second == val) {
        return;
    }
    // The store runs before the cache is updated: if it throws, the cache keeps its old state and
    // a repeat of the same set is not skipped as unchanged.
    store();
    cache.insert_or_assign(std::string(key), typename Cache::mapped_type(val));
}

} // namespace

ObfuscatedSaveFile::ObfuscatedSaveFile(std::string_view name)
    : _filePath(Engine::DataFolder::PathOf(Joined(name, ".dat"))),
      _tempPath(Engine::DataFolder::PathOf(Joined(name, "_temp.dat"))) {
    Load();
}

void ObfuscatedSaveFile::Clear() {
    _loadedInts.clear();
    _loadedLongs.clear();
    _loadedStrings.clear();
    _intValues.Clear();
    _stringValues.Clear();
}

void ObfuscatedSaveFile::Load() {
    // No failure leaves the constructor: whatever goes wrong, the store is empty and the game
    // plays on without its saved values.
    try {
        std::vector<std::uint8_t> bytes;
        std::string error;
        // Only the real file is ever read: a temporary one left by an interrupted save is not.
        switch (Engine::DataFolder::files().ReadAll(_filePath, fileByteLimit, bytes, error)) {
        case Engine::FileSystem::ReadResult::Missing:
            return;
        case Engine::FileSystem::ReadResult::Failed:
            LogReadFailure(error);
            return;
        case Engine::FileSystem::ReadResult::Read:
            break;
        }
        const SaveFileLayout layout = SaveFileLayout::Read(bytes);
        _intValues.Reserve(layout.intEntries.size());
        for (const auto& [key, value] : layout.intEntries) {
            if (!_intValues.Add(key, value)) {
                throw SaveFileLayout::FormatError("a key repeats");
            }
        }
        _stringValues.Reserve(layout.stringEntries.size());
        for (const auto& [key, value] : layout.stringEntries) {
            if (!_stringValues.Add(key, value)) {
                throw SaveFileLayout::FormatError("a key repeats");
            }
        }
        if (TextDigest::GetHash(layout.DigestText()) != layout.digest) {
            Engine::Log::Error("Corrupt file: " + _filePath);
            Clear();
        }
    } catch (const std::exception& failure) {
        LogReadFailure(failure.what());
    } catch (...) {
        LogReadFailure("an unknown failure");
    }
}

void ObfuscatedSaveFile::LogReadFailure(std::string_view message) {
    Clear();
    Engine::Log::Error("Corrupt File: " + _filePath + "\nMessage: " + std::string(message));
}

void ObfuscatedSaveFile::Save() {
    if (!_dirty) {
        return;
    }
    SaveFileLayout layout;
    // Load does not copy the file's version back into versionNumber, so the number written is the
    // one the caller has set on this object.
    layout.version = versionNumber;
    layout.savedAt = Engine::UtcClock::NowTicks();
    layout.intEntries.assign(_intValues.begin(), _intValues.end());
    layout.stringEntries.assign(_stringValues.begin(), _stringValues.end());
    const std::vector<std::uint8_t> bytes = layout.Write();
    std::string error;
    if (!Engine::DataFolder::ReplaceFile(_filePath, _tempPath, bytes, error)) {
        // Still dirty: the next Save tries again, so the change is not lost with this failure.
        throw std::runtime_error("cannot save " + _filePath + ": " + error);
    }
    _dirty = false;
}

void ObfuscatedSaveFile::SetIntValue(std::string_view key, std::int32_t val) {
    const std::string hashedKey = TextDigest::GetHash(key);
    const std::string hashedMaskKey = TextDigest::GetHash(Joined(key, maskSuffix));
    const std::int32_t mask = Engine::Random::Range(0, maskLimit);
    // XOR with the same mask undoes itself: 5 with mask 3 is stored as 6, and 6 ^ 3 gives 5 again.
    // Value and mask must be replaced together, because a new mask is drawn on each call.
    _intValues.Set(hashedKey, val ^ mask);
    _intValues.Set(hashedMaskKey, mask);
    _dirty = true;
}

std::int32_t ObfuscatedSaveFile::GetIntValue(std::string_view key, std::int32_t returnDefault) const {
    const std::int32_t* value = _intValues.Find(TextDigest::GetHash(key));
    if (value == nullptr) {
        return returnDefault;
    }
    // A value whose mask is absent cannot be decoded, so it counts as missing too.
    const std::int32_t* mask = _intValues.Find(TextDigest::GetHash(Joined(key, maskSuffix)));
    return mask != nullptr ? *value ^ *mask : returnDefault;
}

void ObfuscatedSaveFile::SetStringValue(std::string_view key, std::string_view val) {
    _stringValues.Set(TextDigest::GetHash(key), std::string(val));
    _dirty = true;
}

std::string ObfuscatedSaveFile::GetStringValue(std::string_view key, std::string_view returnDefault) const {
    const std::string* value = _stringValues.Find(TextDigest::GetHash(key));
    return value != nullptr ? *value : std::string(returnDefault);
}

std::int32_t ObfuscatedSaveFile::GetInt(std::string_view key, std::int32_t returnDefault) {
    return CachedGet(_loadedInts, key, [&] { return GetIntValue(key, returnDefault); });
}

void ObfuscatedSaveFile::SetInt(std::string_view key, std::int32_t val) {
    CachedSet(_loadedInts, key, val, [&] { SetIntValue(key, val); });
}

std::int64_t ObfuscatedSaveFile::GetLong(std::string_view key, std::int64_t returnDefault) {
    return CachedGet(_loadedLongs, key, [&] {
        // Each half falls back to the matching half of the default on its own.
        const auto defaultBits = static_cast<std::uint64_t>(returnDefault);
        const std::int32_t low = GetIntValue(Joined(key, "_i0"), static_cast<std::int32_t>(defaultBits & 0xFFFFFFFFu));
        const std::int32_t high = GetIntValue(Joined(key, "_i1"), static_cast<std::int32_t>(defaultBits >> 32));
        // low passes through uint32_t before it is widened. For 0x180000000 the halves are high =
        // 1 and low = 0x80000000, a negative int32_t; its sign extension would otherwise set all
        // the upper 32 bits.
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) |
                                         static_cast<std::uint32_t>(low));
    });
}

void ObfuscatedSaveFile::SetLong(std::string_view key, std::int64_t val) {
    CachedSet(_loadedLongs, key, val, [&] {
        const auto bits = static_cast<std::uint64_t>(val);
        // The suffixes must match those in GetLong. As an example, -2 is split into low = -2 and
        // high = -1, and each half gets its own mask.
        SetIntValue(Joined(key, "_i0"), static_cast<std::int32_t>(bits & 0xFFFFFFFFu));
        SetIntValue(Joined(key, "_i1"), static_cast<std::int32_t>(bits >> 32));
    });
}

std::string ObfuscatedSaveFile::GetString(std::string_view key, std::string_view returnDefault) {
    return CachedGet(_loadedStrings, key, [&] { return GetStringValue(key, returnDefault); });
}

void ObfuscatedSaveFile::SetString(std::string_view key, std::string_view val) {
    CachedSet(_loadedStrings, key, val, [&] { SetStringValue(key, val); });
}

float ObfuscatedSaveFile::GetFloat(std::string_view key, float returnDefault) {
    // The bits are reinterpreted, not converted: 1.0f is held as the integer 1065353216, so GetInt
    // on the same key returns that number.
    return std::bit_cast<float>(GetInt(key, std::bit_cast<std::int32_t>(returnDefault)));
}

void ObfuscatedSaveFile::SetFloat(std::string_view key, float val) {
    // The cache compares bits here, so a NaN matches itself and a repeated set is skipped, while
    // 0.0f and -0.0f count as different values.
    SetInt(key, std::bit_cast<std::int32_t>(val));
}

std::uint32_t ObfuscatedSaveFile::GetUInt(std::string_view key, std::uint32_t returnDefault) {
    // Values above the signed range wrap to negative integers and back without loss: 4294967295 is
    // held as -1.
    return std::bit_cast<std::uint32_t>(GetInt(key, std::bit_cast<std::int32_t>(returnDefault)));
}

void ObfuscatedSaveFile::SetUInt(std::string_view key, std::uint32_t val) {
    SetInt(key, std::bit_cast<std::int32_t>(val));
}

bool ObfuscatedSaveFile::GetBool(std::string_view key, bool returnDefault) {
    // Just a stored 1 reads as true; another integer under the key, such as 2, reads as false.
    return GetInt(key, returnDefault ? 1 : 0) == 1;
}

void ObfuscatedSaveFile::SetBool(std::string_view key, bool val) {
    SetInt(key, val ? 1 : 0);
}

DateTime ObfuscatedSaveFile::GetDateTime(std::string_view key, DateTime returnDefault) {
    // Zero ticks mean "no date". Passing 0 instead of returnDefault keeps the default out of the
    // cache, so two calls with different defaults each get their own. A date stored with zero
    // ticks also reads as the default.
    const std::int64_t ticks = GetLong(key, 0);
    return ticks != 0 ? DateTime{ticks} : returnDefault;
}

void ObfuscatedSaveFile::SetDateTime(std::string_view key, DateTime val) {
    SetLong(key, val.ticks);
}

} // namespace Utilities
