#pragma once

#include "recycling/Internal/RecycleableObject.h"

namespace Recycling::Managed {

// A pooled plain object whose pool the caller never sees: one pool per type, made on first use
// with no preload and no limit, kept for the whole process.
//   Spark* spark = Spark::Activate();
//   Spark::Deactivate(spark);
template <class T> class RecycleableObject : public Internal::RecycleableObject<T> {
public:
    static T* Activate(IRecycleableObjectInitializer<T>* initializer = nullptr) {
        return StaticRecycler().ActivateObject(initializer);
    }

protected:
    RecycleableObject() = default;

private:
    class Recycler : public Internal::RecycleableObject<T>::Recycler {
    public:
        Recycler() = default;
    };

    // The type's pool, made on first use (a function-local static, so that an activation from
    // another static initialiser never finds it unmade).
    static Recycler& StaticRecycler() {
        static Recycler _staticRecycler;
        return _staticRecycler;
    }
};

} // namespace Recycling::Managed
