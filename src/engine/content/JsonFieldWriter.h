#pragma once

#include "engine/content/FieldVisitor.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Engine {

// Names the object a reference field points to, in the form the content files use (see
// content/README.md). Scene, template and asset writers each know which names they can give.
class ContentReferenceNamer {
public:
    virtual ~ContentReferenceNamer() = default;
    // Writes the name of a non-null object; false with the reason when it has none in this file.
    virtual bool Name(const Object& object, nlohmann::ordered_json& out, std::string& error) = 0;
};

// Writes serialised fields into a JSON object, every field the list declares, in its order of
// declaration; the reader reads the result back to the same values (floats exactly).
//
//   nlohmann::ordered_json fields = nlohmann::ordered_json::object();
//   JsonFieldWriter writer(fields, "PlayerCharacterTube", &namer);
//   component.Fields(writer);
class JsonFieldWriter final : public FieldValueVisitor<JsonFieldWriter> {
public:
    // Without a namer, any reference other than null is an error.
    JsonFieldWriter(nlohmann::ordered_json& out, std::string owner, ContentReferenceNamer* namer);
    ~JsonFieldWriter() override;

    bool failed() const { return _failed; }
    const std::string& error() const { return _error; }

    void Enum(const char* name, const EnumField& field) override;
    void Record(const char* name, const RecordField& field) override;
    void Reference(const char* name, const ReferenceField& field) override;
    void List(const char* name, const ListField& field) override;
    void Owned(const char* name, const OwnedField& field) override;

private:
    friend class FieldValueVisitor<JsonFieldWriter>;
    template <class T> void AnyValue(const char* name, T& value);

    struct Frame {
        nlohmann::ordered_json* object = nullptr;
        nlohmann::ordered_json* element = nullptr;
        std::string segment;
    };

    nlohmann::ordered_json& Slot(const char* name);
    void PutNumbers(const char* name, nlohmann::ordered_json value);
    std::string SegmentOf(const char* name) const;
    void Fail(const char* name, const std::string& problem);

    std::vector<Frame> _frames;
    std::string _owner;
    ContentReferenceNamer* _namer;
    std::string _error;
    bool _failed = false;
};

} // namespace Engine
