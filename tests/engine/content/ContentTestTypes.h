#pragma once

// Components and data assets that the content fixtures (tests/engine/content/fixtures) name.
// Header-only, so that the benchmarks can load the same scenes.

#include "engine/content/DataAsset.h"
#include "engine/content/EnumNames.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace ContentTest {

enum class Lane { Left = -1, Middle = 0, Right = 1, Far = 40 };

struct Range {
    float min = 0.0f;
    float max = 0.0f;
    void Fields(Engine::FieldVisitor& v) {
        v("min", min);
        v("max", max);
    }
};

// A data asset with derived data computed when it loads.
class Curve : public Engine::DataAsset {
public:
    std::vector<float> points;
    float total = 0.0f;
    int afterLoadCalls = 0;

    void Fields(Engine::FieldVisitor& v) override { v("points", points); }
    void OnAfterLoad() override {
        ++afterLoadCalls;
        total = 0.0f;
        for (float point : points) {
            total += point;
        }
    }
};

struct Stop {
    Range window;
    Engine::Transform* marker = nullptr;
    std::vector<Curve*> curves;
    void Fields(Engine::FieldVisitor& v) {
        v("window", window);
        v("marker", marker);
        v("curves", curves);
    }
};

class Table : public Engine::DataAsset {
public:
    std::vector<int> rows;
    Curve* curve = nullptr;
    void Fields(Engine::FieldVisitor& v) override {
        v("rows", rows);
        v("curve", curve);
    }
};

// A data asset that names others of its kind (and a template), for reference groups. `value` is
// read last, so what OnAfterLoad sees of the assets it names shows whether their fields were all
// read by then; a negative value makes OnAfterLoad throw.
class Link : public Engine::DataAsset {
public:
    static inline std::vector<std::string> afterLoads; // asset names, in the order OnAfterLoad ran
    static inline int alive = 0;

    Link* next = nullptr;
    std::vector<Link*> others;
    Engine::SceneObject* templateObject = nullptr;
    int value = 0;
    int afterLoadCalls = 0;
    int nextValueAfterLoad = -1;

    Link() { ++alive; }
    ~Link() override { --alive; }

    void Fields(Engine::FieldVisitor& v) override {
        v("next", next);
        v("others", others);
        v("template", templateObject);
        v("value", value);
    }
    void OnAfterLoad() override {
        if (value < 0) {
            throw std::runtime_error("negative value");
        }
        ++afterLoadCalls;
        afterLoads.push_back(name);
        nextValueAfterLoad = next != nullptr ? next->value : -1;
    }
};

// Counts what the engine does to it; the counts that must survive a reload are static.
class Counter : public Engine::Script {
public:
    static inline int creations = 0;
    static inline int alive = 0;
    int updates = 0;
    int step = 1;
    Counter* partner = nullptr;

    Counter() { ++alive; }
    ~Counter() override { --alive; }

    void Fields(Engine::FieldVisitor& v) override {
        Script::Fields(v);
        v("step", step);
        v("partner", partner);
    }

protected:
    void OnCreate() override { ++creations; }
    void Update() override { updates += step; }
};

// Every field kind.
class Probe : public Engine::Script {
public:
    static inline int creations = 0;
    static inline int alive = 0;

    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    Lane lane = Lane::Middle;
    Engine::Vector2 size{0.0f};
    Engine::Vector3 offset{0.0f};
    Engine::Vector4 weights{0.0f};
    Engine::Vector2Int cell{0};
    Engine::Vector3Int block{0};
    Engine::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color tint;
    Engine::Gradient ramp;
    Range range;
    std::vector<int> numbers;
    std::vector<std::string> names;
    std::vector<Stop> stops;
    std::vector<std::vector<float>> grid;
    Engine::SceneObject* target = nullptr;
    Engine::Transform* anchor = nullptr;
    Probe* other = nullptr;
    Counter* counter = nullptr;
    Engine::SceneObject* templateObject = nullptr;
    Counter* templateCounter = nullptr;
    Curve* curve = nullptr;
    Engine::DataAsset* anyAsset = nullptr;

    Probe() { ++alive; }
    ~Probe() override { --alive; }

    void Fields(Engine::FieldVisitor& v) override {
        Script::Fields(v);
        v("_flag", flag);
        v("_count", count);
        v("_speed", speed);
        v("_label", label);
        v("_lane", lane);
        v("_size", size);
        v("_offset", offset);
        v("_weights", weights);
        v("_cell", cell);
        v("_block", block);
        v("_turn", turn);
        v("_tint", tint);
        v("_ramp", ramp);
        v("_range", range);
        v("_numbers", numbers);
        v("_names", names);
        v("_stops", stops);
        v("_grid", grid);
        v("_target", target);
        v("_anchor", anchor);
        v("_other", other);
        v("_counter", counter);
        v("_template", templateObject);
        v("_templateCounter", templateCounter);
        v("_curve", curve);
        v("_anyAsset", anyAsset);
    }

protected:
    void OnCreate() override { ++creations; }
};

// Far has no name: it reads and writes as its number.
inline const bool laneNames = Engine::EnumNames::Register<Lane>(
    {{"Left", Lane::Left}, {"Middle", Lane::Middle}, {"Right", Lane::Right}});

inline const bool registered = Engine::ComponentTypes::Register<Counter>("ContentCounter") &&
                               Engine::ComponentTypes::Register<Probe>("ContentProbe") &&
                               Engine::DataAssetTypes::Register<Curve>("ContentCurve") &&
                               Engine::DataAssetTypes::Register<Table>("ContentTable") &&
                               Engine::DataAssetTypes::Register<Link>("ContentLink");

} // namespace ContentTest
