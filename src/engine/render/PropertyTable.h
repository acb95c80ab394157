#pragma once

namespace Engine {

// Shader values are kept in short tables of {id, value} records (materials add a name); a few
// entries each, so a linear search beats any map and allocates nothing. Returns the value slot of
// `id` (const for a const table), or null when the table holds none.
template <class Table> auto* FindPropertyValue(Table& table, int id) {
    using Slot = decltype(&table.front().value);
    for (auto& property : table) {
        if (property.id == id) {
            return static_cast<Slot>(&property.value);
        }
    }
    return static_cast<Slot>(nullptr);
}

} // namespace Engine
