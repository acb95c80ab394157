/*
 * Fills fields from JSON by letting an object's Fields function visit the reader. A stack of
 * frames follows the nesting: an object frame looks values up by key, while an element frame hands
 * over its one list item. Each visit gets its value through Take, and a field whose key is absent
 * is left alone. After the first failure Take returns null, so the rest of the visit runs through
 * without reading. Keys left untaken are reported as each object closes, and for the outermost
 * object by Finish.
 */
#include "engine/content/JsonFieldReader.h"

#include "engine/content/DataAsset.h"
#include "engine/content/EnumNames.h"
#include "engine/content/JsonValues.h"
#include "engine/core/MessageText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {

using json = nlohmann::ordered_json;

JsonFieldReader::JsonFieldReader(const json& fields, std::string owner, ContentReferenceResolver* resolver)
    : _owner(std::move(owner)), _resolver(resolver) {
    if (!fields.is_object()) {
        _failed = true;
        _error = _owner + ": expected an object of fields";
        return;
    }
    Frame root;
    root.object = &fields;
    _frames.push_back(std::move(root));
}

JsonFieldReader::~JsonFieldReader() = default;

bool JsonFieldReader::Finish() {
    // Only the root frame is left once the visit is over; nested frames were checked and popped by
    // ReadObject.
    if (!_failed && _frames.size() == 1) {
        CheckUnknown(_frames.front());
    }
    return !_failed;
}

const json* JsonFieldReader::Take(const char* name) {
    if (_failed || _frames.empty()) {
        return nullptr;
    }
    Frame& frame = _frames.back();
    // The name is ignored here because the frame already stands for a single value. A record
    // inside the list pushes an object frame on top, and its fields are looked up by key again.
    if (frame.element != nullptr) {
        return frame.element;
    }
    auto found = frame.object->find(name);
    if (found == frame.object->end()) {
        return nullptr;
    }
    // Noted before the value is read, so CheckUnknown can tell the keys that fields asked for from
    // the rest.
    frame.taken.emplace_back(name);
    return &*found;
}

std::string JsonFieldReader::SegmentOf(const char* name) const {
    // An element frame already carries "._list[3]"; its value is visited under the list's name.
    if (!_frames.empty() && _frames.back().element != nullptr) {
        return {};
    }
    return std::string(".") + name;
}

// Joins the segments of the open frames. For field min in element 1 of _ranges, the root adds
// nothing, the element adds "._ranges[1]", the record inside it adds nothing and the last step
// adds ".min", giving "Tube._ranges[1].min" for owner "Tube".
std::string JsonFieldReader::PathOf(const char* name) const {
    std::string path = _owner;
    for (const Frame& frame : _frames) {
        path += frame.segment;
    }
    return path + SegmentOf(name);
}

// The path is built from the frames open at this moment, so a failure must be reported before its
// frame is popped.
void JsonFieldReader::Fail(const char* name, const std::string& problem) {
    if (_failed) {
        return;
    }
    _failed = true;
    _error = PathOf(name) + ": " + problem;
}

void JsonFieldReader::CheckUnknown(const Frame& frame) {
    for (auto it = frame.object->begin(); it != frame.object->end() && !_failed; ++it) {
        if (std::find(frame.taken.begin(), frame.taken.end(), it.key()) == frame.taken.end()) {
            Fail(MessageText::Printable(it.key()).c_str(), "unknown field");
        }
    }
}

template <class Visit> void JsonFieldReader::ReadObject(const char* name, const json& object, Visit visit) {
    Frame frame;
    frame.object = &object;
    // Worked out before the push, because SegmentOf looks at the top frame and must see the
    // parent.
    frame.segment = SegmentOf(name);
    _frames.push_back(std::move(frame));
    visit();
    if (!_failed) {
        // The frame is fetched again through back() since nested pushes during the visit may have
        // moved the frames. It is still on the stack so that an unknown key is reported with the
        // full path.
        CheckUnknown(_frames.back());
    }
    _frames.pop_back();
}

template <class T> void JsonFieldReader::AnyValue(const char* name, T& value) {
    if (const json* item = Take(name)) {
        std::string problem = JsonValues::Read(*item, value);
        if (!problem.empty()) {
            Fail(name, problem);
        }
    }
}

// The template body is visible only in this file, so it is instantiated here for each value kind
// that the forwarding Value calls may need.
#define ENGINE_READ_VALUE(Type) template void JsonFieldReader::AnyValue(const char*, Type&);
ENGINE_FIELD_VALUE_TYPES(ENGINE_READ_VALUE)
#undef ENGINE_READ_VALUE

void JsonFieldReader::Enum(const char* name, const EnumField& field) {
    const json* item = Take(name);
    if (item == nullptr) {
        return;
    }
    const EnumNames::Table* names = EnumNames::Find(*field.type);
    std::int64_t number = 0;
    // A string is looked up only when the type has a table; anything else goes to ReadInteger. An
    // integer is not checked against the table, so values without a name are accepted.
    if (item->is_string() && names != nullptr) {
        if (!EnumNames::ValueOf(*names, item->get<std::string>(), number)) {
            std::string known;
            for (const auto& [entry, value] : *names) {
                known += (known.empty() ? "" : ", ") + entry;
            }
            Fail(name, MessageText::Quote(item->get<std::string>()) + " is not one of " + known);
            return;
        }
    } else if (!JsonValues::ReadInteger(*item, number).empty()) {
        Fail(name, names != nullptr ? "expected a name or the integer value of the enumeration"
                                    : "expected the integer value of the enumeration");
        return;
    }
    field.Set(number);
}

void JsonFieldReader::Record(const char* name, const RecordField& field) {
    const json* item = Take(name);
    if (item == nullptr) {
        return;
    }
    if (!item->is_object()) {
        Fail(name, "expected an object of fields");
        return;
    }
    ReadObject(name, *item, [&] { field.Visit(*this); });
    // An unknown key counts as a failure too, so the after-load step sees only records that were
    // read without error.
    if (!_failed) {
        field.AfterLoad();
    }
}

void JsonFieldReader::Reference(const char* name, const ReferenceField& field) {
    const json* item = Take(name);
    if (item == nullptr) {
        return;
    }
    // Handled ahead of the resolver check, so null can be read even without a resolver.
    if (item->is_null()) {
        field.Set(nullptr);
        return;
    }
    if (_resolver == nullptr) {
        Fail(name, "references cannot be resolved here");
        return;
    }
    std::string problem;
    if (!_resolver->Resolve(*item, field, problem)) {
        Fail(name, problem);
    }
}

void JsonFieldReader::List(const char* name, const ListField& field) {
    const json* item = Take(name);
    if (item == nullptr) {
        return;
    }
    if (!item->is_array()) {
        Fail(name, "expected an array");
        return;
    }
    // For a list inside a list the parent is an element frame and this is empty, so the indices
    // simply follow each other, as in "._grid[2][0]".
    const std::string segment = SegmentOf(name);
    // Elements that already exist are kept and read over, so a record in the list keeps its old
    // value for a field the JSON leaves out. An empty array empties the list.
    field.Resize(item->size());
    for (std::size_t i = 0; i < item->size() && !_failed; ++i) {
        Frame frame;
        frame.element = &(*item)[i];
        frame.segment = segment + "[" + std::to_string(i) + "]";
        _frames.push_back(std::move(frame));
        field.VisitElement(i, name, *this);
        _frames.pop_back();
    }
}

void JsonFieldReader::Owned(const char* name, const OwnedField& field) {
    const json* item = Take(name);
    if (item == nullptr) {
        return;
    }
    if (item->is_null()) {
        field.Set(nullptr);
        return;
    }
    const auto type = item->is_object() ? item->find("type") : item->end();
    if (!item->is_object() || type == item->end() || !type->is_string()) {
        Fail(name, "expected null or {\"type\": name, \"fields\": {...}}");
        return;
    }
    // This outer object gets no frame, so CheckUnknown does not cover it and its keys are checked
    // here.
    for (auto it = item->begin(); it != item->end(); ++it) {
        if (it.key() != "type" && it.key() != "fields") {
            Fail(name, "unknown key \"" + it.key() + "\"");
            return;
        }
    }
    const std::string typeName = type->get<std::string>();
    const DataAssetType* assetType = DataAssetTypes::Find(typeName);
    DataAsset* made = assetType != nullptr ? assetType->Create() : nullptr;
    if (made == nullptr) {
        Fail(name, "\"" + typeName + "\" is not a data asset type");
        return;
    }
    made->name = typeName;
    // On success the field owns the new object and has released the one it held, so failures
    // further down leave the object in place. A refused object is still owned here and must be
    // destroyed.
    if (!field.Set(made)) {
        Object::DestroyImmediate(made);
        Fail(name, "\"" + typeName + "\" is not of the kind this field holds");
        return;
    }
    if (auto fields = item->find("fields"); fields != item->end()) {
        if (!fields->is_object()) {
            Fail(name, "expected an object of fields");
            return;
        }
        // The frame takes the field's own name, so "fields" does not show up in error paths.
        ReadObject(name, *fields, [&] { made->Fields(*this); });
    }
    // Also reached when "fields" is absent, so an object left at its defaults still gets its
    // after-load step.
    if (!_failed) {
        made->OnAfterLoad();
    }
}

} // namespace Engine
