#pragma once

#include "tweening/Tween.h"

#include "engine/core/WeakRef.h"

namespace Kinetra {

// A tween of one property of one engine object: it reads the property when started and each
// frame sets it to the unclamped interpolation from that start value to the record's value by
// the normalised time (so overshooting curves overshoot; during the delay it holds the start).
// Once the target is destroyed the tween ends (its handlers run) without touching it.
//
// `Property` says how to read and write the property:
//   struct Property {
//       using Target = Engine::Graphic;
//       using Value = Engine::Color;
//       static Value Get(const Target&, const Record&);
//       static void Set(Target&, const Record&, const Value&);
//   };
template <class Record, class Property> class PropertyTween : public Tween<Record> {
public:
    using Target = typename Property::Target;
    using Value = typename Property::Value;
    using Handler = typename Tween<Record>::Handler;
    using Tween<Record>::Start;

    void Start(Target* target, const Record& values, Handler completionHandler = {}) {
        _target = target;
        if (target != nullptr) {
            _initialValue = Property::Get(*target, values);
        }
        Tween<Record>::Start(values, std::move(completionHandler));
    }

    // Sets the property to the record's value at once, with no tween.
    void Snap(Target* target, const Record& values) {
        if (target != nullptr) {
            Property::Set(*target, values, values.value());
        }
    }

    Target* target() const { return _target.get(); }
    const Value& initialValue() const { return _initialValue; }

protected:
    bool Update() override {
        Target* target = _target.alive() ? _target.get() : nullptr;
        if (target == nullptr) {
            return true;
        }
        const Record& values = this->_tweenValues;
        const float n = this->GetNormalizedTime();
        Property::Set(*target, values, _initialValue + (values.value() - _initialValue) * n);
        return this->GetFinished();
    }

private:
    Engine::WeakRef<Target> _target;
    Value _initialValue{};
};

} // namespace Kinetra
