#pragma once

#include "engine/core/TypeRegistry.h"

#include <string>
#include <string_view>

namespace Engine {

class Component;

// Describes one component class: its name (as used in content files), how to make one, and its
// place in the per-frame update order. Every component class has exactly one descriptor,
// `ComponentType::Of<T>()`; registering it by name (ENGINE_REGISTER_COMPONENT) makes it loadable.
struct ComponentType {
    enum class Hook : unsigned char { Unknown, Present, Absent };
    static constexpr const char* family = "Component type";

    std::string name;
    Component* (*create)() = nullptr;
    // Lower orders update (and after-update) first; equal orders run in the order their
    // components were enabled. Set it before the first component of the type is enabled.
    int updateOrder = 0;
    // Learnt on the first call: a class that does not override Update or AfterUpdate drops out
    // of that list for good, so only components that do the work cost anything per frame.
    Hook update = Hook::Unknown;
    Hook lateUpdate = Hook::Unknown;

    template <class T> static ComponentType& Of();
};

template <class T> ComponentType& ComponentType::Of() {
    static ComponentType type = DescribeClass<ComponentType, Component, T>();
    return type;
}

// The registry of component types by name.
class ComponentTypes : public TypeRegistry<ComponentType> {
public:
    // Registers T under `name`; a second registration of the name is refused with an error.
    template <class T> static bool Register(std::string_view name, int updateOrder = 0) {
        ComponentType& type = ComponentType::Of<T>();
        type.updateOrder = updateOrder;
        return Add(type, name);
    }
};

} // namespace Engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// Registers a component class by name at static-initialisation time, in a .cpp file:
//   ENGINE_REGISTER_COMPONENT(Game::PlayerCharacterTube, "PlayerCharacterTube");
//   ENGINE_REGISTER_COMPONENT(Game::TrackGenerator, "TrackGenerator", 100);   // with an update order
#define ENGINE_REGISTER_COMPONENT(Type, ...)                                                                 \
    static const bool ENGINE_CONCAT(engineComponentRegistration_, __LINE__) =                                \
        ::Engine::ComponentTypes::Register<Type>(__VA_ARGS__)
