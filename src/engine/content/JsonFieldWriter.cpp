/*
 * Builds JSON from visited fields with a stack of frames, the top one saying where the next value
 * goes: into an object under the field's name, or into one array element. Records, list elements
 * and owned assets push a frame, visit their fields with this same writer, then pop it. The
 * frames' segments also spell the path in an error. A failure does not stop the walk, so the
 * caller has to check failed() afterwards.
 */
#include "engine/content/JsonFieldWriter.h"

#include "engine/content/DataAsset.h"

#include "engine/content/EnumNames.h"
#include "engine/content/JsonValues.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <type_traits>

namespace Engine {

using json = nlohmann::ordered_json;

// An object passed in keeps the keys it has; any other value is replaced. The root frame points at
// out, so out must outlive the writer, and that frame is never popped, so there is always a top
// one.
JsonFieldWriter::JsonFieldWriter(json& out, std::string owner, ContentReferenceNamer* namer)
    : _owner(std::move(owner)), _namer(namer) {
    if (!out.is_object()) {
        out = json::object();
    }
    Frame root;
    root.object = &out;
    _frames.push_back(root);
}

JsonFieldWriter::~JsonFieldWriter() = default;

json& JsonFieldWriter::Slot(const char* name) {
    Frame& frame = _frames.back();
    if (frame.element != nullptr) {
        return *frame.element;
    }
    return (*frame.object)[name];
}

std::string JsonFieldWriter::SegmentOf(const char* name) const {
    // An element's frame already ends in its index, so the name adds nothing: field x of a record
    // in element 2 of points gives owner.points[2].x.
    if (_frames.back().element != nullptr) {
        return {};
    }
    return std::string(".") + name;
}

void JsonFieldWriter::Fail(const char* name, const std::string& problem) {
    if (_failed) {
        return;
    }
    _failed = true;
    std::string path = _owner;
    for (const Frame& frame : _frames) {
        path += frame.segment;
    }
    _error = path + SegmentOf(name) + ": " + problem;
}

namespace {

bool AllFinite(const json& value) {
    if (value.is_number_float()) {
        return std::isfinite(value.get<double>());
    }
    for (const json& part : value) {
        // Iterating a scalar yields the scalar itself, so without the type test an integer would
        // recurse for ever.
        if ((part.is_structured() || part.is_number_float()) && !AllFinite(part)) {
            return false;
        }
    }
    return true;
}

} // namespace

// JSON has no infinity or NaN: such a value would come out as null and fail to load back.
void JsonFieldWriter::PutNumbers(const char* name, json value) {
    if (!AllFinite(value)) {
        Slot(name) = nullptr;
        Fail(name, "a number that is not finite cannot be written");
        return;
    }
    Slot(name) = std::move(value);
}

template <class T> void JsonFieldWriter::AnyValue(const char* name, T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::string>) {
        Slot(name) = value;
    } else {
        PutNumbers(name, JsonValues::Write(value));
    }
}

// The template's body is in this .cpp, so the listed types are instantiated here. A new one needs
// a JsonValues::Write overload unless AnyValue assigns it directly.
#define ENGINE_WRITE_VALUE(Type) template void JsonFieldWriter::AnyValue(const char*, Type&);
ENGINE_FIELD_VALUE_TYPES(ENGINE_WRITE_VALUE)
#undef ENGINE_WRITE_VALUE

void JsonFieldWriter::Enum(const char* name, const EnumField& field) {
    const std::int64_t value = field.Get();
    const EnumNames::Table* names = EnumNames::Find(*field.type);
    const std::string* known = names != nullptr ? EnumNames::NameOf(*names, value) : nullptr;
    if (known != nullptr) {
        Slot(name) = *known;
    } else {
        // A value without a name is kept as its number, not reported as a failure.
        Slot(name) = value;
    }
}

void JsonFieldWriter::Record(const char* name, const RecordField& field) {
    json& slot = Slot(name);
    slot = json::object();
    Frame frame;
    frame.object = &slot;
    frame.segment = SegmentOf(name);
    _frames.push_back(frame);
    field.Visit(*this);
    _frames.pop_back();
}

void JsonFieldWriter::Reference(const char* name, const ReferenceField& field) {
    json& slot = Slot(name);
    const Object* object = field.Get();
    if (object == nullptr) {
        slot = nullptr;
        return;
    }
    std::string problem = "references cannot be named here";
    if (_namer == nullptr || !_namer->Name(*object, slot, problem)) {
        // The namer writes straight into the slot, so whatever it left there is cleared.
        slot = nullptr;
        Fail(name, problem);
    }
}

void JsonFieldWriter::List(const char* name, const ListField& field) {
    json& slot = Slot(name);
    const std::string segment = SegmentOf(name);
    const std::size_t count = field.Size();
    // Sized first: elements are written in place, and the array never moves while they are.
    slot = json::array();
    for (std::size_t i = 0; i < count; ++i) {
        slot.push_back(nullptr);
    }
    for (std::size_t i = 0; i < count; ++i) {
        Frame frame;
        frame.element = &slot[i];
        frame.segment = segment + "[" + std::to_string(i) + "]";
        _frames.push_back(frame);
        field.VisitElement(i, name, *this);
        _frames.pop_back();
    }
}

void JsonFieldWriter::Owned(const char* name, const OwnedField& field) {
    json& slot = Slot(name);
    auto* asset = dynamic_cast<DataAsset*>(field.Get());
    if (asset == nullptr) {
        slot = nullptr;
        return;
    }
    // Runs before the fields are visited, so what it changes is what gets written.
    asset->OnBeforeSave();
    slot = json::object();
    slot["type"] = asset->type().name;
    // Taken after "type" is in place: another key added to slot could move this value and leave
    // the frame's pointer dangling.
    json& fields = slot["fields"];
    fields = json::object();
    Frame frame;
    frame.object = &fields;
    frame.segment = SegmentOf(name);
    _frames.push_back(frame);
    asset->Fields(*this);
    _frames.pop_back();
}

} // namespace Engine
