#pragma once

// Serialised fields. A component, data asset or nested record declares its fields once:
//
//   void Fields(Engine::FieldVisitor& v) override {      // components and data assets (virtual)
//       Script::Fields(v);                         // base fields first
//       v("_speed", _speed);
//       v("_range", _range);                              // a record: anything with Fields(v)
//       v("_targets", _targets);                          // std::vector of any field kind
//       v("_tube", _tube);                                // reference: pointer to an Object type
//   }
//   struct FloatRange { float min, max; void Fields(Engine::FieldVisitor& v) { v("min", min); v("max", max);
//   } };
//
// Kinds: the value kinds of ENGINE_FIELD_VALUE_TYPES (bool, int, float, std::string,
// Vector2/3/4, Vector2Int/3Int, Quaternion, Color, Gradient), enumerations (stored as their
// integer value), records, std::vector of any kind (not of bool), pointers to SceneObject,
// Transform, components, data assets and other engine objects, and owned data assets
// (std::unique_ptr<T>, of a class named in the file). A visitor is one use of the list:
// the clone copier, the content reader, the content writer. It sees each field by name and typed reference; records and lists are
// entered through small type-erased handles, so a visitor can keep a path for its messages
// ("Tube/PlayerCharacterTube._range.min").
//
// Pointer fields of classes that are only forward-declared must be visited where the class is
// complete (define Fields in the .cpp file).

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The value kinds, the one list of them: FieldVisitor has a Value call for each, and every
// visitor built on FieldValueVisitor treats them all with one template. A new value kind is one
// entry here plus its JSON form (JsonValues::Read and Write).
#define ENGINE_FIELD_VALUE_TYPES(X)                                                                          \
    X(bool)                                                                                                  \
    X(int)                                                                                                   \
    X(float)                                                                                                 \
    X(std::string)                                                                                           \
    X(::Engine::Vector2)                                                                                     \
    X(::Engine::Vector3)                                                                                     \
    X(::Engine::Vector4)                                                                                     \
    X(::Engine::Vector2Int)                                                                                  \
    X(::Engine::Vector3Int)                                                                                  \
    X(::Engine::Quaternion)                                                                                  \
    X(::Engine::Color)                                                                                       \
    X(::Engine::Gradient)

namespace Engine {

class FieldVisitor;

template <class T>
concept FieldRecord = !std::is_base_of_v<Object, T> && requires(T & record, FieldVisitor& visitor) {
    record.Fields(visitor);
};

// An enumeration field seen as its integer value.
struct EnumField {
    void* value;
    std::int64_t (*get)(const void* value);
    void (*set)(void* value, std::int64_t number);
    const std::type_info* type;

    std::int64_t Get() const { return get(value); }
    void Set(std::int64_t number) const { set(value, number); }
};

// A nested record: its own fields visited with the same visitor. A record may have an after-load
// step, `void OnAfterLoad()`, which the content reader and the clone copier call once its fields
// are read or copied (to rebuild what it derives from them, such as a resolved function).
struct RecordField {
    void* value;
    void (*visit)(void* value, FieldVisitor& visitor);
    const std::type_info* type;
    void (*afterLoad)(void* value) = nullptr;

    void Visit(FieldVisitor& visitor) const { visit(value, visitor); }
    void AfterLoad() const {
        if (afterLoad != nullptr) {
            afterLoad(value);
        }
    }
};

// A slot that holds an engine object of one type. Set refuses (returns false) an object of the
// wrong type; null empties it.
struct ObjectSlot {
    void* slot;
    Object* (*get)(const void* slot);
    bool (*set)(void* slot, Object* object);
    const std::type_info* type;

    Object* Get() const { return get(slot); }
    bool Set(Object* object) const { return set(slot, object); }
};

// A reference to an engine object owned elsewhere.
struct ReferenceField : ObjectSlot {};

// An object the field owns, of a data-asset class that the file names: std::unique_ptr<T> for a
// T derived from DataAsset (the tracks of a sequence, the content of a clip). Set takes the
// object, or refuses it keeping nothing.
struct OwnedField : ObjectSlot {};

// A std::vector of any field kind; elements are visited one at a time under the list's name.
struct ListField {
    void* list;
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t size);
    void (*visitElement)(void* list, std::size_t index, const char* name, FieldVisitor& visitor);
    const std::type_info* elementType;

    std::size_t Size() const { return size(list); }
    void Resize(std::size_t count) const { resize(list, count); }
    void VisitElement(std::size_t index, const char* name, FieldVisitor& visitor) const {
        visitElement(list, index, name, visitor);
    }
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T> void operator()(const char* name, T& value);

#define ENGINE_FIELD_VALUE_CALL(Type) virtual void Value(const char* name, Type& value) = 0;
    ENGINE_FIELD_VALUE_TYPES(ENGINE_FIELD_VALUE_CALL)
#undef ENGINE_FIELD_VALUE_CALL
    virtual void Enum(const char* name, const EnumField& field) = 0;
    virtual void Record(const char* name, const RecordField& field) = 0;
    virtual void Reference(const char* name, const ReferenceField& field) = 0;
    virtual void List(const char* name, const ListField& field) = 0;
    // Owned objects are for the visitors that load, copy and write content; others may pass them by.
    virtual void Owned(const char* name, const OwnedField& field) {
        (void)name;
        (void)field;
    }
};

namespace FieldKinds {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOwned : std::false_type {};
template <class T> struct IsOwned<std::unique_ptr<T>> : std::true_type {};

#define ENGINE_FIELD_VALUE_TEST(Type) || std::is_same_v<T, Type>
template <class T> inline constexpr bool isValue = false ENGINE_FIELD_VALUE_TYPES(ENGINE_FIELD_VALUE_TEST);
#undef ENGINE_FIELD_VALUE_TEST

template <class T> EnumField MakeEnum(T& value) {
    return EnumField{
        &value, [](const void* slot) { return static_cast<std::int64_t>(*static_cast<const T*>(slot)); },
        [](void* slot, std::int64_t number) { *static_cast<T*>(slot) = static_cast<T>(number); }, &typeid(T)};
}

template <class T> RecordField MakeRecord(T& value) {
    RecordField field{&value, [](void* slot, FieldVisitor& visitor) { static_cast<T*>(slot)->Fields(visitor); },
                      &typeid(T)};
    if constexpr (requires(T & record) { record.OnAfterLoad(); }) {
        field.afterLoad = [](void* slot) { static_cast<T*>(slot)->OnAfterLoad(); };
    }
    return field;
}

// The object as a T: true with null for null, false for an object of another type.
template <class T> bool CastOrNull(Object* object, T*& typed) {
    typed = object != nullptr ? dynamic_cast<T*>(object) : nullptr;
    return object == nullptr || typed != nullptr;
}

template <class T> ReferenceField MakeReference(T*& value) {
    static_assert(std::is_base_of_v<Object, T>, "reference fields point to engine objects");
    return ReferenceField{{&value,
                           [](const void* slot) -> Object* {
                               return const_cast<std::remove_const_t<T>*>(*static_cast<T* const*>(slot));
                           },
                           [](void* slot, Object* object) {
                               T* typed = nullptr;
                               if (!CastOrNull(object, typed)) {
                                   return false;
                               }
                               *static_cast<T**>(slot) = typed;
                               return true;
                           },
                           &typeid(T)}};
}

template <class T> OwnedField MakeOwned(std::unique_ptr<T>& value) {
    static_assert(std::is_base_of_v<Object, T>, "owned fields hold data assets");
    return OwnedField{{&value,
                       [](const void* slot) -> Object* { return static_cast<const std::unique_ptr<T>*>(slot)->get(); },
                       [](void* slot, Object* object) {
                           T* typed = nullptr;
                           if (!CastOrNull(object, typed)) {
                               return false;
                           }
                           static_cast<std::unique_ptr<T>*>(slot)->reset(typed);
                           return true;
                       },
                       &typeid(T)}};
}

template <class V> ListField MakeList(V& list) {
    using Element = typename V::value_type;
    static_assert(!std::is_same_v<Element, bool>,
                  "std::vector<bool> cannot be a field; use std::vector<int>");
    return ListField{&list, [](const void* slot) { return static_cast<const V*>(slot)->size(); },
                     [](void* slot, std::size_t size) { static_cast<V*>(slot)->resize(size); },
                     [](void* slot, std::size_t index, const char* name, FieldVisitor& visitor) {
                         visitor(name, (*static_cast<V*>(slot))[index]);
                     },
                     &typeid(Element)};
}

} // namespace FieldKinds

// A visitor that treats every value kind alike: each Value call goes to one member template of
// the derived class,
//
//   template <class T> void AnyValue(const char* name, T& value);
//
// which it defines (in a .cpp file, instantiate it for the kinds with ENGINE_FIELD_VALUE_TYPES)
// and makes reachable (public, or a friend FieldValueVisitor<Derived>).
template <class Derived> class FieldValueVisitor : public FieldVisitor {
public:
#define ENGINE_FIELD_VALUE_FORWARD(Type)                                                                     \
    void Value(const char* name, Type& value) final { static_cast<Derived&>(*this).AnyValue(name, value); }
    ENGINE_FIELD_VALUE_TYPES(ENGINE_FIELD_VALUE_FORWARD)
#undef ENGINE_FIELD_VALUE_FORWARD
};

template <class T> void FieldVisitor::operator()(const char* name, T& value) {
    if constexpr (FieldKinds::isValue<T>) {
        Value(name, value);
    } else if constexpr (std::is_enum_v<T>) {
        Enum(name, FieldKinds::MakeEnum(value));
    } else if constexpr (std::is_pointer_v<T>) {
        Reference(name, FieldKinds::MakeReference(value));
    } else if constexpr (FieldKinds::IsVector<T>::value) {
        List(name, FieldKinds::MakeList(value));
    } else if constexpr (FieldKinds::IsOwned<T>::value) {
        Owned(name, FieldKinds::MakeOwned(value));
    } else if constexpr (FieldRecord<T>) {
        Record(name, FieldKinds::MakeRecord(value));
    } else {
        static_assert(FieldKinds::isValue<T>, "not a field kind: add a Fields(FieldVisitor&) function");
    }
}

} // namespace Engine
