#include "engine/content/AuthoredObjects.h"

#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"

#include <cstddef>
#include <iterator>
#include <unordered_map>

namespace Engine::AuthoredObjects {
namespace {

struct Kept {
    WeakRef<SceneObject> object;
    Entry entry;
};

// By instance id, which is never given twice; the weak reference tells a destroyed object's
// entry apart, and such entries are swept out as the table grows.
struct Table {
    std::unordered_map<int, Kept> entries;
    std::size_t sweepAt = 64;
};

Table& TheTable() {
    static auto* table = new Table();
    return *table;
}

void Sweep(Table& table) {
    for (auto it = table.entries.begin(); it != table.entries.end();) {
        it = it->second.object.get() == nullptr ? table.entries.erase(it) : std::next(it);
    }
    table.sweepAt = 2 * table.entries.size() + 64;
}

} // namespace

Entry& Remember(const SceneObject& object) {
    Table& table = TheTable();
    if (table.entries.size() >= table.sweepAt) {
        Sweep(table);
    }
    auto [it, added] = table.entries.try_emplace(object.GetInstanceID());
    if (added) {
        it->second.object = const_cast<SceneObject*>(&object);
    }
    return it->second.entry;
}

const Entry* Find(const SceneObject& object) {
    const Table& table = TheTable();
    auto found = table.entries.find(object.GetInstanceID());
    if (found == table.entries.end() || found->second.object.get() != &object) {
        return nullptr;
    }
    return &found->second.entry;
}

} // namespace Engine::AuthoredObjects
