/*
 * Keeps one table of names for each registered enumeration type in a single map shared by the
 * whole program. Searches inside a table run in registration order, so when a name or value
 * appears twice the first entry wins.
 */
#include "engine/content/EnumNames.h"

#include <map>
#include <typeindex>

namespace Engine {
namespace {

std::map<std::type_index, EnumNames::Table>& Tables() {
    // Built on first use, so registrations made during static initialisation can come from any
    // .cpp file in any order.
    static auto* tables = new std::map<std::type_index, EnumNames::Table>();
    return *tables;
}

} // namespace

bool EnumNames::Add(const std::type_info& type, Table table) {
    Tables()[std::type_index(type)] = std::move(table);
    return true;
}

const EnumNames::Table* EnumNames::Find(const std::type_info& type) {
    auto found = Tables().find(std::type_index(type));
    return found != Tables().end() ? &found->second : nullptr;
}

bool EnumNames::ValueOf(const Table& table, std::string_view name, std::int64_t& value) {
    for (const auto& [entry, number] : table) {
        if (entry == name) {
            value = number;
            return true;
        }
    }
    return false;
}

const std::string* EnumNames::NameOf(const Table& table, std::int64_t value) {
    for (const auto& [entry, number] : table) {
        if (number == value) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace Engine
