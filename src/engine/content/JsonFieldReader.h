#pragma once

#include "engine/content/FieldVisitor.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

// Turns the JSON value of a reference field into the object it names (see content/README.md
// for the forms). Scene, template and asset readers each know what their names mean.
class ContentReferenceResolver {
public:
    virtual ~ContentReferenceResolver() = default;
    // Sets the field; false with the reason (no path prefix) when the value names nothing usable.
    virtual bool Resolve(const nlohmann::ordered_json& value, const ReferenceField& field,
                         std::string& error) = 0;
};

// Reads serialised fields from a JSON object whose keys are field names. Fields the object
// does not mention keep their values; a key that no field has is an error, so a misspelt name
// never goes unnoticed. The first error stops the reading (later fields are left alone) and is
// kept as one line naming the field path: "PlayerCharacterTube._range.min: expected a number".
//
//   JsonFieldReader reader(json, "PlayerCharacterTube", &resolver);
//   component.Fields(reader);
//   if (!reader.Finish()) { ... reader.error() ... }
class JsonFieldReader final : public FieldValueVisitor<JsonFieldReader> {
public:
    // `owner` starts every field path in messages. Without a resolver, any reference other than
    // null is an error.
    JsonFieldReader(const nlohmann::ordered_json& fields, std::string owner,
                    ContentReferenceResolver* resolver);
    // The reader keeps pointing into the fields while it lives.
    JsonFieldReader(nlohmann::ordered_json&& fields, std::string owner,
                    ContentReferenceResolver* resolver) = delete;
    ~JsonFieldReader() override;

    // Call after the visit: checks for keys no field took. False when anything failed.
    bool Finish();
    bool failed() const { return _failed; }
    const std::string& error() const { return _error; }

    void Enum(const char* name, const EnumField& field) override;
    void Record(const char* name, const RecordField& field) override;
    void Reference(const char* name, const ReferenceField& field) override;
    void List(const char* name, const ListField& field) override;
    void Owned(const char* name, const OwnedField& field) override;

private:
    friend class FieldValueVisitor<JsonFieldReader>;
    template <class T> void AnyValue(const char* name, T& value);

    // An object whose keys are fields, or one element of a list (visited under the list's name).
    struct Frame {
        const nlohmann::ordered_json* object = nullptr;
        const nlohmann::ordered_json* element = nullptr;
        std::string segment;
        std::vector<std::string> taken;
    };

    const nlohmann::ordered_json* Take(const char* name);
    void Fail(const char* name, const std::string& problem);
    std::string PathOf(const char* name) const;
    std::string SegmentOf(const char* name) const;
    void CheckUnknown(const Frame& frame);
    // Reads the fields of a JSON object (a record's or an owned object's) through `visit`.
    template <class Visit> void ReadObject(const char* name, const nlohmann::ordered_json& object, Visit visit);

    std::vector<Frame> _frames;
    std::string _owner;
    ContentReferenceResolver* _resolver;
    std::string _error;
    bool _failed = false;
};

} // namespace Engine
