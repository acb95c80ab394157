/*
 * Links method names written in content to functions. Registration fills one table keyed by class
 * and name; MethodCall::Resolve searches it for each component of the target in turn and caches
 * the first match, which Invoke then calls.
 */
#include "engine/ui/ComponentMethods.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <map>
#include <utility>

namespace Engine {
namespace {

using Table = std::map<std::pair<const ComponentType*, std::string>, ComponentMethods::Call, std::less<>>;

// Registrations run while statics of other source files are initialised, in no fixed order, so the
// table is built by whichever comes first.
Table& TheTable() {
    static Table table;
    return table;
}

} // namespace

bool ComponentMethods::Add(const ComponentType& type, std::string_view name, Call call) {
    // A second registration of the same class and name replaces the first. The result is always
    // true, and exists so that a static can be initialised by the call.
    TheTable()[{&type, std::string(name)}] = call;
    return true;
}

ComponentMethods::Call ComponentMethods::Find(const ComponentType& type, std::string_view name) {
    const Table& table = TheTable();
    const auto found = table.find(std::pair<const ComponentType*, std::string>(&type, std::string(name)));
    return found != table.end() ? found->second : nullptr;
}

std::string ComponentMethods::NamesOf(const ComponentType& type) {
    std::string names;
    for (const auto& [key, call] : TheTable()) {
        if (key.first == &type) {
            names += (names.empty() ? "" : ", ") + key.second;
        }
    }
    return names;
}

void MethodCall::Fields(FieldVisitor& visitor) {
    visitor("target", target);
    visitor("method", method);
}

bool MethodCall::Resolve(std::string& problem) {
    // Cleared first, so a failed resolve leaves no earlier binding behind.
    _component = nullptr;
    _call = nullptr;
    if (target == nullptr) {
        problem = "no target for method \"" + method + "\"";
        return false;
    }
    std::string offered;
    for (int i = 0; i < target->componentCount(); ++i) {
        Component* component = target->GetComponentAt(i);
        if (ComponentMethods::Call call = ComponentMethods::Find(component->type(), method)) {
            _component = component;
            _call = call;
            return true;
        }
        // Collected only for the message, which lists what could have been named instead.
        const std::string names = ComponentMethods::NamesOf(component->type());
        if (!names.empty()) {
            offered += (offered.empty() ? "" : ", ") + names;
        }
    }
    problem = "nothing on \"" + target->name + "\" offers a method \"" + method + "\"" +
              (offered.empty() ? std::string(" (it offers none)") : " (it offers " + offered + ")");
    return false;
}

bool MethodCall::Invoke() {
    std::string ignored;
    // Resolves on the first call, or when the bound component is gone. Otherwise the cached pair
    // is used, so a changed `target` or `method` has no effect until Resolve runs again.
    if ((_call == nullptr || _component.get() == nullptr) && !Resolve(ignored)) {
        return false;
    }
    _call(*_component.get());
    return true;
}

} // namespace Engine
