#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Utilities {

// A map from text that enumerates in the order its keys were first added. Entries are only ever
// added or replaced in place, or all removed at once.
template <class Value> class InsertionOrderedMap {
public:
    using Entry = std::pair<std::string, Value>;

    const Value* Find(std::string_view key) const {
        const auto found = _index.find(key);
        return found != _index.end() ? &_entries[found->second].second : nullptr;
    }
    bool Contains(std::string_view key) const { return _index.find(key) != _index.end(); }

    // Adds the key, or replaces its value where it stands.
    void Set(std::string_view key, Value value) {
        const auto found = _index.find(key);
        if (found != _index.end()) {
            _entries[found->second].second = std::move(value);
            return;
        }
        _index.emplace(std::string(key), _entries.size());
        _entries.emplace_back(std::string(key), std::move(value));
    }
    // False (and nothing changed) when the key is there already.
    bool Add(std::string key, Value value) {
        if (Contains(key)) {
            return false;
        }
        _index.emplace(key, _entries.size());
        _entries.emplace_back(std::move(key), std::move(value));
        return true;
    }

    void Reserve(std::size_t count) {
        _entries.reserve(count);
        _index.reserve(count);
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> _index;
};

} // namespace Utilities
