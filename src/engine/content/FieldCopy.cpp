#include "engine/content/FieldCopy.h"

#include "engine/content/DataAsset.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

// One visited field: where it lives and how to copy it. Records are flattened into their fields.
struct Slot {
    enum class Kind {
        Bool,
        Int,
        Float,
        String,
        Vector2,
        Vector3,
        Vector4,
        Vector2Int,
        Vector3Int,
        Quaternion,
        Color,
        Gradient,
        Enum,
        Reference,
        List
    };
    Kind kind;
    const char* name;
    void* value = nullptr;
    EnumField enumField{};
    ReferenceField reference{};
    ListField list{};
};

class Collector final : public FieldVisitor {
public:
    explicit Collector(std::vector<Slot>& slots) : _slots(slots) {}

    void Value(const char* name, bool& value) override { Add(Slot::Kind::Bool, name, &value); }
    void Value(const char* name, int& value) override { Add(Slot::Kind::Int, name, &value); }
    void Value(const char* name, float& value) override { Add(Slot::Kind::Float, name, &value); }
    void Value(const char* name, std::string& value) override { Add(Slot::Kind::String, name, &value); }
    void Value(const char* name, Vector2& value) override { Add(Slot::Kind::Vector2, name, &value); }
    void Value(const char* name, Vector3& value) override { Add(Slot::Kind::Vector3, name, &value); }
    void Value(const char* name, Vector4& value) override { Add(Slot::Kind::Vector4, name, &value); }
    void Value(const char* name, Vector2Int& value) override { Add(Slot::Kind::Vector2Int, name, &value); }
    void Value(const char* name, Vector3Int& value) override { Add(Slot::Kind::Vector3Int, name, &value); }
    void Value(const char* name, Quaternion& value) override { Add(Slot::Kind::Quaternion, name, &value); }
    void Value(const char* name, Color& value) override { Add(Slot::Kind::Color, name, &value); }
    void Value(const char* name, Gradient& value) override { Add(Slot::Kind::Gradient, name, &value); }
    void Enum(const char* name, const EnumField& field) override {
        Slot slot{Slot::Kind::Enum, name};
        slot.enumField = field;
        _slots.push_back(slot);
    }
    void Record(const char*, const RecordField& field) override { field.Visit(*this); }
    void Reference(const char* name, const ReferenceField& field) override {
        Slot slot{Slot::Kind::Reference, name};
        slot.reference = field;
        _slots.push_back(slot);
    }
    void List(const char* name, const ListField& field) override {
        Slot slot{Slot::Kind::List, name};
        slot.list = field;
        _slots.push_back(slot);
    }

private:
    void Add(Slot::Kind kind, const char* name, void* value) {
        Slot slot{kind, name};
        slot.value = value;
        _slots.push_back(slot);
    }

    std::vector<Slot>& _slots;
};

template <class T> void Assign(const Slot& from, const Slot& to) {
    *static_cast<T*>(to.value) = *static_cast<const T*>(from.value);
}

class Copier {
public:
    Copier(const CloneMap* remap, std::string owner) : _remap(remap), _owner(std::move(owner)) {}

    bool Copy(const std::vector<Slot>& from, const std::vector<Slot>& to) {
        if (from.size() != to.size()) {
            Log::Error(_owner + ": fields differ between the original and the copy");
            return false;
        }
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (from[i].kind != to[i].kind) {
                Log::Error(_owner + "." + from[i].name +
                           ": field kinds differ between the original and the copy");
                return false;
            }
            if (!CopySlot(from[i], to[i])) {
                return false;
            }
        }
        return true;
    }

private:
    bool CopySlot(const Slot& from, const Slot& to) {
        switch (from.kind) {
        case Slot::Kind::Bool:
            Assign<bool>(from, to);
            break;
        case Slot::Kind::Int:
            Assign<int>(from, to);
            break;
        case Slot::Kind::Float:
            Assign<float>(from, to);
            break;
        case Slot::Kind::String:
            Assign<std::string>(from, to);
            break;
        case Slot::Kind::Vector2:
            Assign<Vector2>(from, to);
            break;
        case Slot::Kind::Vector3:
            Assign<Vector3>(from, to);
            break;
        case Slot::Kind::Vector4:
            Assign<Vector4>(from, to);
            break;
        case Slot::Kind::Vector2Int:
            Assign<Vector2Int>(from, to);
            break;
        case Slot::Kind::Vector3Int:
            Assign<Vector3Int>(from, to);
            break;
        case Slot::Kind::Quaternion:
            Assign<Quaternion>(from, to);
            break;
        case Slot::Kind::Color:
            Assign<Color>(from, to);
            break;
        case Slot::Kind::Gradient:
            Assign<Gradient>(from, to);
            break;
        case Slot::Kind::Enum:
            to.enumField.Set(from.enumField.Get());
            break;
        case Slot::Kind::Reference: {
            Object* original = from.reference.Get();
            Object* mapped = original;
            if (_remap != nullptr && original != nullptr) {
                auto found = _remap->find(original);
                if (found != _remap->end()) {
                    mapped = found->second;
                }
            }
            if (!to.reference.Set(mapped)) {
                to.reference.Set(original);
            }
            break;
        }
        case Slot::Kind::List: {
            const std::size_t count = from.list.Size();
            to.list.Resize(count);
            std::vector<Slot> fromElement;
            std::vector<Slot> toElement;
            for (std::size_t i = 0; i < count; ++i) {
                fromElement.clear();
                toElement.clear();
                Collector fromCollector(fromElement);
                Collector toCollector(toElement);
                from.list.VisitElement(i, from.name, fromCollector);
                to.list.VisitElement(i, to.name, toCollector);
                if (!Copy(fromElement, toElement)) {
                    return false;
                }
            }
            break;
        }
        }
        return true;
    }

    const CloneMap* _remap;
    std::string _owner;
};

} // namespace

bool CopyFields(Component& source, Component& target, const CloneMap* remap) {
    std::vector<Slot> from;
    std::vector<Slot> to;
    Collector fromCollector(from);
    Collector toCollector(to);
    source.Fields(fromCollector);
    target.Fields(toCollector);
    return Copier(remap, source.type().name).Copy(from, to);
}

bool CopyFields(DataAsset& source, DataAsset& target, const CloneMap* remap) {
    std::vector<Slot> from;
    std::vector<Slot> to;
    Collector fromCollector(from);
    Collector toCollector(to);
    source.Fields(fromCollector);
    target.Fields(toCollector);
    return Copier(remap, source.name.empty() ? std::string("data asset") : source.name).Copy(from, to);
}

} // namespace Engine
