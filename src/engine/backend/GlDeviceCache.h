#pragma once

#include <cstddef>
#include <unordered_map>

namespace Engine::Backend {

// What the entries of a GlDeviceCache derive from: an entry owns device objects, made by its
// constructor and freed by its destructor, so it is never copied.
struct GlDeviceEntry {
    GlDeviceEntry() = default;
    GlDeviceEntry(const GlDeviceEntry&) = delete;
    GlDeviceEntry& operator=(const GlDeviceEntry&) = delete;
};

// The device copies of things the renderer draws but does not own (meshes, textures): one entry
// per source, found by its address (`Entry` derives from GlDeviceEntry).
//
// Sources may go away without notice: an entry not used for `staleFrames` frames is dropped.
// Until then a new source at the address of one that went away finds the old entry, and the
// caches upload again only when the source's version differs from the entry's (a mesh stamps a
// fresh version when made, so a new mesh is never taken for an old one).
template <class Source, class Entry> class GlDeviceCache {
public:
    static constexpr long long staleFrames = 300;

    GlDeviceCache() = default;
    GlDeviceCache(const GlDeviceCache&) = delete;
    GlDeviceCache& operator=(const GlDeviceCache&) = delete;

    struct Found {
        Entry& entry;
        // Made by this call: nothing is uploaded yet.
        bool added;
    };

    // The entry of `source`, made when it has none, marked as used in `frame`.
    Found Use(const Source& source, long long frame) {
        auto [found, added] = _entries.try_emplace(&source);
        found->second.lastFrame = frame;
        return {found->second.entry, added};
    }

    // Drops the entries not used for a while.
    void Sweep(long long frame) {
        std::erase_if(_entries,
                      [frame](const auto& item) { return frame - item.second.lastFrame > staleFrames; });
    }

    std::size_t size() const { return _entries.size(); }

private:
    struct Slot {
        Entry entry;
        long long lastFrame = 0;
    };

    std::unordered_map<const Source*, Slot> _entries;
};

} // namespace Engine::Backend
