#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/WeakRef.h"

#include <string>
#include <string_view>

namespace Engine {

class Component;
class FieldVisitor;
class SceneObject;

// Methods of component classes that content may call by name: what a button's click calls is
// written in its file as an object and a method name, and is found here. A class registers the
// methods it offers, in its .cpp file:
//
//   ENGINE_REGISTER_METHOD(Game::UI::GameOverMenu, "OnRestartClicked", OnRestartClicked);
//
// Only methods taking nothing and returning nothing can be registered (their result, if any, is
// not wanted by a click).
class ComponentMethods {
public:
    using Call = void (*)(Component& target);

    template <class T, auto Method> static bool Register(std::string_view name) {
        return Add(ComponentType::Of<T>(), name,
                   [](Component& target) { (static_cast<T&>(target).*Method)(); });
    }

    // The method of that name registered for exactly that class; null when there is none.
    static Call Find(const ComponentType& type, std::string_view name);
    // The names registered for a class, comma separated (for messages).
    static std::string NamesOf(const ComponentType& type);

private:
    static bool Add(const ComponentType& type, std::string_view name, Call call);
};

// One bound call: the method named `method` of the first component on `target` whose class
// registered it. In content: {"target": "#gameOver", "method": "OnRestartClicked"} (an object
// or component id; a component id names its object).
struct MethodCall {
    SceneObject* target = nullptr;
    std::string method;

    void Fields(FieldVisitor& visitor);

    // Finds the component and method; false with the reason in `problem` when the target is
    // missing or nothing on it offers the method.
    bool Resolve(std::string& problem);
    // Calls it (resolving it first if needed); false when it cannot be resolved.
    bool Invoke();

private:
    WeakRef<Component> _component;
    ComponentMethods::Call _call = nullptr;
};

} // namespace Engine

// In a .cpp file: ENGINE_REGISTER_METHOD(Game::UI::SoundButton, "OnClick", OnClick);
#define ENGINE_REGISTER_METHOD(Type, Name, Method)                                                           \
    static const bool ENGINE_CONCAT(engineMethodRegistration_, __LINE__) =                                   \
        ::Engine::ComponentMethods::Register<Type, &Type::Method>(Name)
