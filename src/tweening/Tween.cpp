#include "tweening/Tween.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace Kinetra {

// The driver: advances every active tween once per frame. Its lists are reused from frame to
// frame, so a warm frame allocates nothing.
class Tween<>::SceneListenerInternal final : public SceneListener {
public:
    void Advance(float deltaTime);
    // A tween that finished in this pass is stopped or destroyed before its handlers ran.
    void Forget(Tween* tween) {
        std::replace(_removedTweens.begin(), _removedTweens.end(), tween, static_cast<Tween*>(nullptr));
    }

protected:
    void OnCreate() override;
    void Update() override { Advance(Engine::Time::deltaTime()); }
    void OnDestroy() override;

private:
    void ReserveFor(std::size_t count) {
        if (_removedHandlers.size() >= count) {
            return;
        }
        _removedTweens.reserve(count);
        const std::size_t first = _removedHandlers.size();
        _removedHandlers.resize(count);
        for (std::size_t i = first; i < count; ++i) {
            _removedHandlers[i].reserve(1);
        }
    }

    std::vector<Tween*> _removedTweens;
    // The handlers of the finished runs, taken from their tweens before any is called, so that a
    // handler restarting another finished tween neither loses nor repeats that one's handlers.
    std::vector<Handlers> _removedHandlers;
};

void Tween<>::SceneListenerInternal::OnCreate() {
    _removedTweens.clear();
}

void Tween<>::SceneListenerInternal::OnDestroy() {
    Statics& state = statics();
    if (state._sceneListener != this) {
        return;
    }
    state._sceneListener = nullptr;
    // The application is ending (or someone took the object down): nothing drives the tweens
    // any more, so they all stop, and the next Start makes a driver again.
    for (Tween* tween : state._activeTweens) {
        if (tween != nullptr) {
            tween->_active = false;
        }
    }
    state._activeTweens.clear();
    for (Tween* tween : _removedTweens) {
        if (tween != nullptr) {
            tween->_active = false;
            tween->_completing = false;
        }
    }
    _removedTweens.clear();
}

void Tween<>::SceneListenerInternal::Advance(float deltaTime) {
    Statics& state = statics();
    std::vector<Tween*>& tweens = state._activeTweens;
    // Room for every active tween to finish at once, set aside when the list grows (which
    // allocates anyway) rather than on the frame that happens to need it.
    ReserveFor(tweens.size());
    state._advancing = true;
    // The length is read again on every pass: tweens started during it are advanced too. A
    // tween stopped during the pass leaves a null behind, closed up after it.
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        Tween* tween = tweens[i];
        if (tween == nullptr) {
            continue;
        }
        tween->_currentTime += deltaTime;
        const bool finished = tween->Update();
        if (finished && tweens[i] == tween) {
            tweens[i] = nullptr;
            tween->_completing = true;
            _removedTweens.push_back(tween);
        }
    }
    tweens.erase(std::remove(tweens.begin(), tweens.end(), nullptr), tweens.end());
    state._advancing = false;
    if (_removedTweens.empty()) {
        return;
    }

    ReserveFor(_removedTweens.size());
    const std::size_t removed = _removedTweens.size();
    for (std::size_t i = 0; i < removed; ++i) {
        if (Tween* tween = _removedTweens[i]) {
            tween->_active = false;
            // Swapping keeps both buffers: the tween gets back an empty one with room.
            _removedHandlers[i].clear();
            std::swap(_removedHandlers[i], tween->_completionHandler);
        }
    }
    for (std::size_t i = 0; i < removed; ++i) {
        Tween* tween = _removedTweens[i];
        if (tween == nullptr) {
            _removedHandlers[i].clear();
            continue;
        }
        tween->_completing = false;
        Handlers& handlers = _removedHandlers[i];
        for (std::size_t h = 0; h < handlers.size(); ++h) {
            if (handlers[h].call) {
                handlers[h].call();
            }
        }
        handlers.clear();
    }
    _removedTweens.clear();
}

Tween<>::~Tween() {
    Stop();
    if (_completing) {
        if (SceneListenerInternal* listener = statics()._sceneListener) {
            listener->Forget(this);
        }
    }
}

Tween<>::Statics& Tween<>::statics() {
    if (_statics == nullptr) {
        _statics = new Statics();
    }
    return *_statics;
}

void Tween<>::Initialize() {
    statics();
    EnsureSceneListener();
}

void Tween<>::EnsureSceneListener() {
    Statics& state = statics();
    if (state._sceneListener != nullptr || Engine::Application::current() == nullptr) {
        return;
    }
    Engine::SceneObject* object = Engine::SceneObject::Create("_tweenStatics");
    state._sceneListener = object->AddComponent<SceneListenerInternal>();
    Engine::Object::KeepAcrossLoads(object);
}

int Tween<>::activeTweenCount() {
    return _statics != nullptr ? static_cast<int>(_statics->_activeTweens.size()) : 0;
}

void Tween<>::Start(Handler completionHandler) {
    EnsureSceneListener();
    if (_completing && _active) {
        // Finished in the pass under way and started again before its handlers ran: this is a
        // new run, and the finished one is over without them.
        CancelCompletion();
    }
    _completionHandler.clear();
    if (completionHandler) {
        _completionHandler.push_back({++statics()._lastHandlerId, std::move(completionHandler)});
    }
    _currentTime = 0.0f;
    if (!_active) {
        Join();
    }
}

void Tween<>::Stop() {
    if (_completing && _active) {
        CancelCompletion();
        return;
    }
    if (_active) {
        Leave();
    }
}

void Tween<>::CancelCompletion() {
    if (SceneListenerInternal* listener = statics()._sceneListener) {
        listener->Forget(this);
    }
    _completing = false;
    _active = false;
}

void Tween<>::Join() {
    _active = true;
    statics()._activeTweens.push_back(this);
}

void Tween<>::Leave() {
    _active = false;
    Statics& state = statics();
    auto found = std::find(state._activeTweens.begin(), state._activeTweens.end(), this);
    if (found == state._activeTweens.end()) {
        return;
    }
    if (state._advancing) {
        *found = nullptr;
    } else {
        state._activeTweens.erase(found);
    }
}

Tween<>::HandlerId Tween<>::AddCompletionHandler(Handler handler) {
    if (!handler) {
        return 0;
    }
    const HandlerId id = ++statics()._lastHandlerId;
    _completionHandler.push_back({id, std::move(handler)});
    return id;
}

bool Tween<>::RemoveCompletionHandler(HandlerId id) {
    auto found = std::find_if(_completionHandler.begin(), _completionHandler.end(),
                              [id](const HandlerEntry& entry) { return entry.id == id; });
    if (id == 0 || found == _completionHandler.end()) {
        return false;
    }
    _completionHandler.erase(found);
    return true;
}

} // namespace Kinetra
