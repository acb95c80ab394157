/*
 * Copies the fields of one object onto another of the same class. A Collector visits each side and
 * turns it into a flat list of slots that point at the live fields, then a Copier walks the two
 * lists in step, pairing slots by position. List elements are collected and copied one at a time,
 * and owned objects go back through CopyFields, so nesting is handled by recursion. After-load
 * steps wait until the fields collected along with them are copied.
 */
#include "engine/content/FieldCopy.h"

#include "engine/content/DataAsset.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace Engine {
namespace {

// One visited field: where it lives and how to copy it. Records are flattened into their fields.
struct Slot {
    enum class Kind { Value, Enum, Reference, List, Owned };
    Kind kind;
    const char* name;
    // Value slots: the value, its type (slots of two lists match when their types do) and how
    // one is assigned from another.
    void* value = nullptr;
    const std::type_info* type = nullptr;
    void (*assign)(const void* from, void* to) = nullptr;
    EnumField enumField{};
    ReferenceField reference{};
    ListField list{};
    OwnedField owned{};

    // The kinds are compared first, so the type pointers are followed only when both slots are
    // values; other kinds leave them null.
    bool SameKind(const Slot& other) const {
        return kind == other.kind && (kind != Kind::Value || *type == *other.type);
    }
};

// Collects the slots of one side. On the copy's side it also keeps the records that have an
// after-load step, innermost first, to be called once their fields are copied.
class Collector final : public FieldValueVisitor<Collector> {
public:
    explicit Collector(std::vector<Slot>& slots, std::vector<RecordField>* afterLoad = nullptr)
        : _slots(slots), _afterLoad(afterLoad) {}

    template <class T> void AnyValue(const char* name, T& value) {
        Slot slot{Slot::Kind::Value, name};
        slot.value = &value;
        slot.type = &typeid(T);
        // The lambda captures nothing and so fits a plain function pointer. Its casts rely on both
        // sides being a T, which SameKind has established before the slot is copied.
        slot.assign = [](const void* from, void* to) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
        _slots.push_back(slot);
    }
    void Enum(const char* name, const EnumField& field) override {
        Slot slot{Slot::Kind::Enum, name};
        slot.enumField = field;
        _slots.push_back(slot);
    }
    void Record(const char*, const RecordField& field) override {
        // Nested records add themselves during this visit, before the outer one is added below,
        // which gives the innermost-first order. A record gets no slot of its own: a float
        // followed by a record of min and max makes three slots.
        field.Visit(*this);
        if (_afterLoad != nullptr && field.afterLoad != nullptr) {
            _afterLoad->push_back(field);
        }
    }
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
    void Owned(const char* name, const OwnedField& field) override {
        Slot slot{Slot::Kind::Owned, name};
        slot.owned = field;
        _slots.push_back(slot);
    }

private:
    std::vector<Slot>& _slots;
    std::vector<RecordField>* _afterLoad;
};

void RunAfterLoad(const std::vector<RecordField>& records) {
    for (const RecordField& record : records) {
        record.AfterLoad();
    }
}

class Copier {
public:
    Copier(const CloneMap* remap, std::string owner) : _remap(remap), _owner(std::move(owner)) {}

    // Stops at the first mismatch or failure; slots already copied keep their new values. The size
    // check comes first because the loop indexes both lists with one counter.
    bool Copy(const std::vector<Slot>& from, const std::vector<Slot>& to) {
        if (from.size() != to.size()) {
            Log::Error(_owner + ": fields differ between the original and the copy");
            return false;
        }
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (!from[i].SameKind(to[i])) {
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
        case Slot::Kind::Value:
            from.assign(from.value, to.value);
            break;
        case Slot::Kind::Enum:
            to.enumField.Set(from.enumField.Get());
            break;
        case Slot::Kind::Reference: {
            Object* original = from.reference.Get();
            // Without a map, or for an object the map lacks, the copy points at the same object as
            // the original.
            Object* mapped = original;
            if (_remap != nullptr && original != nullptr) {
                auto found = _remap->find(original);
                if (found != _remap->end()) {
                    mapped = found->second;
                }
            }
            // A field refuses an object of the wrong type and keeps its old value, so a clone that
            // does not fit falls back to the original reference.
            if (!to.reference.Set(mapped)) {
                to.reference.Set(original);
            }
            break;
        }
        case Slot::Kind::Owned:
            return CopyOwned(from, to);
        case Slot::Kind::List: {
            const std::size_t count = from.list.Size();
            // Must come before the elements are visited: their slots point into the vector's
            // storage, which a resize may move. Surplus elements of the target are dropped here.
            to.list.Resize(count);
            std::vector<Slot> fromElement;
            std::vector<Slot> toElement;
            std::vector<RecordField> afterLoad;
            for (std::size_t i = 0; i < count; ++i) {
                // The slots describe one element at a time. For a list of three records with min
                // and max, each of the three passes compares and copies two slots.
                fromElement.clear();
                toElement.clear();
                afterLoad.clear();
                Collector fromCollector(fromElement);
                Collector toCollector(toElement, &afterLoad);
                from.list.VisitElement(i, from.name, fromCollector);
                to.list.VisitElement(i, to.name, toCollector);
                if (!Copy(fromElement, toElement)) {
                    return false;
                }
                // Runs for each element in turn, so a record that contains this list has its own
                // after-load step later, when its elements are already complete.
                RunAfterLoad(afterLoad);
            }
            break;
        }
        }
        return true;
    }

    // The copy gets an object of its own: of the same type, its fields copied, then its
    // after-load step.
    bool CopyOwned(const Slot& from, const Slot& to) {
        // The cast gives null both for an empty field and for an object that is not a DataAsset;
        // either way the target field ends up empty.
        auto* original = dynamic_cast<DataAsset*>(from.owned.Get());
        if (original == nullptr) {
            to.owned.Set(nullptr);
            return true;
        }
        DataAsset* copy = original->type().Create();
        // Null is tested before Set because Set accepts null as a request to empty the field and
        // would report success. Once Set accepts the copy the field owns it, so the later failure
        // path does not destroy it; a refused copy still belongs to this function.
        if (copy == nullptr || !to.owned.Set(copy)) {
            Object::DestroyImmediate(copy);
            Log::Error(_owner + "." + from.name + ": the owned " + original->type().name + " cannot be copied");
            return false;
        }
        copy->name = original->name;
        // Passing the map on lets references inside the owned object reach the clones too.
        if (!CopyFields(*original, *copy, _remap)) {
            return false;
        }
        copy->OnAfterLoad();
        return true;
    }

    const CloneMap* _remap;
    std::string _owner;
};

// Both sides are collected in full before anything is written. The slots and after-load records
// hold raw pointers into source and target, so neither object may move or die until this returns.
// Only records have their after-load step run here; the step of the target itself is left to the
// caller, as CopyOwned does.
template <class Owner> bool CopyAll(Owner& source, Owner& target, const CloneMap* remap, std::string owner) {
    std::vector<Slot> from;
    std::vector<Slot> to;
    std::vector<RecordField> afterLoad;
    Collector fromCollector(from);
    Collector toCollector(to, &afterLoad);
    source.Fields(fromCollector);
    target.Fields(toCollector);
    if (!Copier(remap, std::move(owner)).Copy(from, to)) {
        return false;
    }
    RunAfterLoad(afterLoad);
    return true;
}

} // namespace

bool CopyFields(Component& source, Component& target, const CloneMap* remap) {
    return CopyAll(source, target, remap, source.type().name);
}

bool CopyFields(DataAsset& source, DataAsset& target, const CloneMap* remap) {
    return CopyAll(source, target, remap, source.name.empty() ? std::string("data asset") : source.name);
}

} // namespace Engine
