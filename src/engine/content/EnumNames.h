#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

// Names for the values of an enumeration, so that content files can write "OffLeft" instead of
// 3. Without a table an enumeration field reads and writes its integer value only; with one it
// reads either and writes the name. Register once, in a .cpp file:
//   ENGINE_ENUM_NAMES(Game::SideType, {{"None", Game::SideType::None}, {"Left", Game::SideType::Left}});
class EnumNames {
public:
    using Table = std::vector<std::pair<std::string, std::int64_t>>;

    template <class T> static bool Register(std::initializer_list<std::pair<const char*, T>> names) {
        static_assert(std::is_enum_v<T>);
        Table table;
        for (const auto& [name, value] : names) {
            table.emplace_back(name, static_cast<std::int64_t>(value));
        }
        return Add(typeid(T), std::move(table));
    }

    // The table of an enumeration type, or null.
    static const Table* Find(const std::type_info& type);
    // The value of a name, or the name of a value, in a table; false when it has none.
    static bool ValueOf(const Table& table, std::string_view name, std::int64_t& value);
    static const std::string* NameOf(const Table& table, std::int64_t value);

private:
    static bool Add(const std::type_info& type, Table table);
};

} // namespace Engine

#define ENGINE_ENUM_NAMES(Type, ...)                                                                         \
    static const bool ENGINE_ENUM_NAMES_CONCAT(engineEnumNames_, __LINE__) =                                 \
        ::Engine::EnumNames::Register<Type>(__VA_ARGS__)
#define ENGINE_ENUM_NAMES_CONCAT_INNER(a, b) a##b
#define ENGINE_ENUM_NAMES_CONCAT(a, b) ENGINE_ENUM_NAMES_CONCAT_INNER(a, b)
