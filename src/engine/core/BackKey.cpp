#include "engine/core/BackKey.h"

#include <algorithm>

namespace Engine {

void BackKey::Take(BackKeyTaker& taker) {
    Release(taker);
    _takers.push_back(&taker);
}

void BackKey::Release(BackKeyTaker& taker) {
    _takers.erase(std::remove(_takers.begin(), _takers.end(), &taker), _takers.end());
}

bool BackKey::Press() {
    if (_takers.empty()) {
        return false;
    }
    // The taker usually releases the key as it closes, so the list is not touched after the call.
    _takers.back()->OnBackKey();
    return true;
}

} // namespace Engine
