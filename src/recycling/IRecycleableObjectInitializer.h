#pragma once

namespace Recycling {

// Prepares an object that a pool is handing out, before its activation hook runs.
template <class T> class IRecycleableObjectInitializer {
public:
    virtual void InitializeRecycleableObject(T* recycleableObject) = 0;

protected:
    IRecycleableObjectInitializer() = default;
    IRecycleableObjectInitializer(const IRecycleableObjectInitializer&) = default;
    IRecycleableObjectInitializer& operator=(const IRecycleableObjectInitializer&) = default;
    ~IRecycleableObjectInitializer() = default;
};

} // namespace Recycling
