#pragma once

#include "tweening/Easing.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Kinetra {

// What every tween reads its run from: the easing, the duration and the delay before it starts
// moving (seconds).
class ITweenValues {
public:
    virtual ~ITweenValues() = default;
    virtual const Easing& easing() const = 0;
    virtual float duration() const = 0;
    virtual float delay() const = 0;
};

// The value records, one per kind of value tweened: the target value and the run's easing,
// duration and delay, authored inside components and in the tween-value assets. They share this
// one shape, so they share one definition; each is its own named type.
template <class V> class TweenValueRecord : public ITweenValues {
public:
    TweenValueRecord() = default;
    TweenValueRecord(const V& value, const Easing& easing, float duration, float delay)
        : _value(value), _easing(easing), _duration(duration), _delay(delay) {}

    const V& value() const { return _value; }
    const Easing& easing() const override { return _easing; }
    float duration() const override { return _duration; }
    float delay() const override { return _delay; }

    void Fields(Engine::FieldVisitor& visitor) {
        visitor("_value", _value);
        visitor("_easing", _easing);
        visitor("_duration", _duration);
        visitor("_delay", _delay);
    }

private:
    V _value{};
    Easing _easing;
    float _duration = 1.0f;
    float _delay = 0.0f;
};

class ColorTweenValues final : public TweenValueRecord<Engine::Color> {
public:
    using TweenValueRecord::TweenValueRecord;
};

class Vector2TweenValues final : public TweenValueRecord<Engine::Vector2> {
public:
    using TweenValueRecord::TweenValueRecord;
};

class Vector3TweenValues final : public TweenValueRecord<Engine::Vector3> {
public:
    using TweenValueRecord::TweenValueRecord;
};

// A position or rotation: `local` says whether the value is in the parent's space rather than the
// world's.
class TransformTweenValues final : public ITweenValues {
public:
    TransformTweenValues() = default;
    TransformTweenValues(const Engine::Vector3& value, bool local, const Easing& easing, float duration, float delay)
        : _value(value), _local(local), _easing(easing), _duration(duration), _delay(delay) {}

    const Engine::Vector3& value() const { return _value; }
    bool local() const { return _local; }
    const Easing& easing() const override { return _easing; }
    float duration() const override { return _duration; }
    float delay() const override { return _delay; }

    void Fields(Engine::FieldVisitor& visitor) {
        visitor("_value", _value);
        visitor("_local", _local);
        visitor("_easing", _easing);
        visitor("_duration", _duration);
        visitor("_delay", _delay);
    }

private:
    Engine::Vector3 _value{0.0f, 0.0f, 0.0f};
    bool _local = false;
    Easing _easing;
    float _duration = 1.0f;
    float _delay = 0.0f;
};

} // namespace Kinetra
