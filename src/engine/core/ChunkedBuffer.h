#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

// A list that grows a chunk at a time: appending never moves what is there, and allocates only
// when the last chunk is full (once every ChunkSize items), so a buffer filled a little every
// frame stays off the heap in all other frames.
template <class T, std::size_t ChunkSize> class ChunkedBuffer {
public:
    static_assert(ChunkSize > 0);

    // Makes the first chunk now, so the first appends allocate nothing.
    ChunkedBuffer() {
        // Room for the pointers of many chunks, so that adding one allocates the chunk alone.
        _chunks.reserve(64);
        AddChunk();
    }

    void Add(const T& item) {
        if (_countInLast == ChunkSize) {
            AddChunk();
        }
        (*_chunks.back())[_countInLast++] = item;
    }

    // Empties it, keeping its first chunk (so appends after it allocate nothing until that fills).
    void Clear() {
        _chunks.resize(1);
        _countInLast = 0;
    }

    std::size_t size() const { return (_chunks.size() - 1) * ChunkSize + _countInLast; }
    std::size_t chunkCount() const { return _chunks.size(); }
    const T& operator[](std::size_t index) const { return (*_chunks[index / ChunkSize])[index % ChunkSize]; }

    // Everything added, in order, appended to `out`.
    void AppendTo(std::vector<T>& out) const {
        out.reserve(out.size() + size());
        for (std::size_t i = 0; i < _chunks.size(); ++i) {
            const std::size_t count = i + 1 == _chunks.size() ? _countInLast : ChunkSize;
            out.insert(out.end(), _chunks[i]->begin(), _chunks[i]->begin() + static_cast<std::ptrdiff_t>(count));
        }
    }

private:
    using Chunk = std::vector<T>;

    void AddChunk() {
        _chunks.push_back(std::make_unique<Chunk>(ChunkSize));
        _countInLast = 0;
    }

    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::size_t _countInLast = 0;
};

} // namespace Engine
