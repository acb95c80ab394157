#pragma once

#include "tweening/SceneListener.h"
#include "tweening/TweenValues.h"

#include "engine/core/StartupHook.h"
#include "engine/math/Scalar.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

namespace Kinetra {

template <class T = void> class Tween;

// A tween: something that changes over time once started, advanced once per frame by the
// library's driver until its Update reports that it has finished. `Tween<>` is the base of every
// tween; `Tween<R>` reads its duration, delay and easing from a value record R.
//
//   tween.Start(values, [this] { OnFaded(); });   // starts (or restarts) the run
//   tween.Stop();                                 // ends it without calling the handler
//
// The driver is a component on the library's own object, "_tweenStatics", made by a start-up
// hook and kept across scene loads, so tweens run on across a reload. When an application ends
// it takes that object down with the rest; every running tween stops then, and the next
// application's first Start makes the object again.
//
// Each frame the driver adds the frame time to every active tween, in the order they were
// started, and calls its Update; tweens started during the pass are advanced in the same pass.
// Once the pass is over, every tween that finished leaves the active list and becomes inactive,
// and then their completion handlers run in order: a handler may start tweens, its own too, and
// each finished run calls the handlers it had when it finished exactly once. A tween that is
// destroyed leaves the list at once, so a tween owned by a component goes with it.
template <> class Tween<void> {
public:
    using Handler = std::function<void()>;
    using HandlerId = std::uint64_t;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Replaces the completion handlers with this one (none is allowed), sets the time to 0 and
    // joins the active list unless the tween is in it already (then it keeps its place).
    virtual void Start(Handler completionHandler = {});
    // Leaves the active list without calling the completion handlers.
    void Stop();
    bool active() const { return _active; }

    // The completion handlers can also be added to and removed from one by one.
    HandlerId AddCompletionHandler(Handler handler);
    bool RemoveCompletionHandler(HandlerId id);

    float currentTime() const { return _currentTime; }

    // The number of tweens the driver advances (for tests and diagnostics).
    static int activeTweenCount();

protected:
    Tween() = default;
    // Applies the tween at the current time; true once it has finished.
    virtual bool Update() = 0;

    // Seconds since the tween was last started.
    float _currentTime = 0.0f;

private:
    class SceneListenerInternal;

    struct HandlerEntry {
        HandlerId id;
        Handler call;
    };
    using Handlers = std::vector<HandlerEntry>;

    struct Statics {
        SceneListenerInternal* _sceneListener = nullptr;
        std::vector<Tween*> _activeTweens;
        bool _advancing = false;
        HandlerId _lastHandlerId = 0;
    };

    // The start-up hook: the statics and the driver's object, once per process.
    static void Initialize();
    static Statics& statics();
    // Makes the driver's object when an application runs and none exists.
    static void EnsureSceneListener();
    void Join();
    void Leave();
    void CancelCompletion();

    static inline Engine::StartupHook _initializeHook{&Initialize};
    static inline Statics* _statics = nullptr;

    bool _active = false;
    // Finished in the driver's current pass, or waiting for its handlers to be called.
    bool _completing = false;
    Handlers _completionHandler;
};

template <class T>
concept TweenValuesRecord = std::derived_from<T, ITweenValues> && std::copyable<T>;

template <class T> class Tween : public Tween<> {
    static_assert(TweenValuesRecord<T>, "a tween reads a value record");

public:
    using Tween<>::Start;

    // Keeps the values for this run, then starts it.
    void Start(const T& values, Handler completionHandler = {}) {
        _tweenValues = values;
        Tween<>::Start(std::move(completionHandler));
    }

    // The eased fraction of the run: the easing's value at 0 during the delay, then along the
    // duration, held at the end.
    float GetNormalizedTime() const {
        const float duration = _tweenValues.duration();
        const float elapsed = Engine::Scalar::Clamp(_currentTime - _tweenValues.delay(), 0.0f, duration);
        return _tweenValues.easing().Ease(elapsed, duration);
    }
    bool GetFinished() const { return _currentTime >= _tweenValues.duration() + _tweenValues.delay(); }

    const T& values() const { return _tweenValues; }

protected:
    T _tweenValues;
};

} // namespace Kinetra
