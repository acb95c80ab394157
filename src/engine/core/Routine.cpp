/*
 * Runs coroutines for components: Start runs a routine up to its first wait, the wait types store
 * in the promise when it is due, and ResumeDue continues those whose frame and time have come.
 * Entries sit in one shared list, in start order. Finishing a routine leaves a hole instead of
 * shifting the list, because resumed code may start or stop other routines while a loop is
 * indexing it. Compact closes the holes once no resume is in progress.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Internal/RoutineScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>
#include <new>
#include <string>

namespace Engine {
namespace {

// Frames are pooled by size class of 64 bytes; freed frames are kept on per-class lists and
// reused, so routines started in steady state allocate nothing. Bigger frames go to the heap.
constexpr std::size_t classBytes = 64;
constexpr std::size_t classCount = 64;

// The link is stored in the freed frame's own memory, so the lists need no storage beyond their
// heads.
struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* freeFrames[classCount] = {};

// A wait that ends within a microsecond of its time counts as over: frame times that add up to
// exactly the waited time must not lose a frame to rounding.
constexpr double waitTolerance = 1e-6;

} // namespace

// Called while the exception is being handled, so the bare throw can rethrow it to learn its type.
// Nothing leaves this function, and the scheduler's loop goes on with the other routines.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("Routine stopped by an exception: ") + error.what());
    } catch (...) {
        Log::Error("Routine stopped by an exception");
    }
}

void* Routine::promise_type::operator new(std::size_t size) {
    return Internal::RoutineScheduler::AllocateFrame(size);
}

void Routine::promise_type::operator delete(void* memory, std::size_t size) noexcept {
    Internal::RoutineScheduler::FreeFrame(memory, size);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        // The source is emptied so that one Routine alone destroys the frame.
        _handle = other._handle;
        other._handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

// Both conditions must hold, so even a zero delay waits for the next frame. A delay of 0.5 begun
// at time 2.0 in frame 10 stores 2.5 and 11; if frame 11 comes at 2.25 it is passed over, and a
// frame at 2.5 resumes it.
void Delay::await_suspend(Routine::Handle handle) const noexcept {
    Routine::promise_type& promise = handle.promise();
    promise.resumeTime = Time::timeAsDouble() + static_cast<double>(seconds);
    promise.resumeFrame = Time::frameCount() + 1;
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    Routine::promise_type& promise = handle.promise();
    // Clears the time left by an earlier Delay, so the frame number alone decides.
    promise.resumeTime = 0.0;
    promise.resumeFrame = Time::frameCount() + 1;
}

namespace Internal {

std::vector<RoutineScheduler::Entry> RoutineScheduler::_entries;
std::uint64_t RoutineScheduler::_lastId = 0;
// Depth of nested resumes. Above zero, some caller may be holding indexes into the list, so
// entries must not be moved down.
int RoutineScheduler::_resuming = 0;
bool RoutineScheduler::_holes = false;

void* RoutineScheduler::AllocateFrame(std::size_t size) {
    // Rounds up to whole blocks: 100 bytes gives class 2, a 128-byte block. FreeFrame must round
    // the same way, or a frame would land on a list of another size.
    const std::size_t sizeClass = (size + classBytes - 1) / classBytes;
    if (sizeClass >= classCount) {
        return ::operator new(size);
    }
    if (FreeBlock* frame = freeFrames[sizeClass]) {
        freeFrames[sizeClass] = frame->next;
        return frame;
    }
    return ::operator new(sizeClass* classBytes);
}

void RoutineScheduler::FreeFrame(void* memory, std::size_t size) {
    const std::size_t sizeClass = (size + classBytes - 1) / classBytes;
    if (sizeClass >= classCount) {
        ::operator delete(memory);
        return;
    }
    auto* frame = static_cast<FreeBlock*>(memory);
    frame->next = freeFrames[sizeClass];
    freeFrames[sizeClass] = frame;
}

RoutineHandle RoutineScheduler::Start(Script* owner, Component* ownerComponent, Routine routine) {
    // From here the scheduler owns the frame, and Finish destroys it.
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    Routine::promise_type& promise = handle.promise();
    promise.owner = owner;
    promise.id = ++_lastId;
    const std::uint64_t id = promise.id;
    _entries.push_back(Entry{handle, ownerComponent});
    ++ownerComponent->_routineCount;
    const std::size_t index = _entries.size() - 1;
    ++_resuming;
    // While this is set, Stop and StopAllOf only request a stop, which keeps the frame and
    // `promise` valid until resume returns.
    promise.running = true;
    handle.resume();
    promise.running = false;
    --_resuming;
    // The entry may have moved (a nested start grew the list); find it by id.
    const int at = Find(id);
    if (at >= 0 && (handle.done() || promise.stopRequested)) {
        Finish(static_cast<std::size_t>(at));
    }
    (void)index;
    if (_resuming == 0) {
        Compact();
    }
    // The routine may already have finished; Running then finds no entry for this id and returns
    // false.
    return RoutineHandle{id};
}

int RoutineScheduler::Find(std::uint64_t id) {
    // Searches from the back, where the newest routines are.
    for (std::size_t i = _entries.size(); i-- > 0;) {
        const Entry& entry = _entries[i];
        if (entry.handle && entry.handle.promise().id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void RoutineScheduler::Finish(std::size_t index) {
    Entry& entry = _entries[index];
    Routine::Handle handle = entry.handle;
    --entry.owner->_routineCount;
    // The entry is cleared before the frame is destroyed, because destructors of the routine's
    // locals may call the scheduler again and may even grow the list, which would invalidate
    // `entry`.
    entry.handle = nullptr;
    entry.owner = nullptr;
    _holes = true;
    handle.destroy();
}

void RoutineScheduler::Stop(RoutineHandle routine) {
    if (!routine) {
        return;
    }
    const int at = Find(routine.id);
    if (at < 0) {
        return;
    }
    Routine::promise_type& promise = _entries[static_cast<std::size_t>(at)].handle.promise();
    if (promise.running) {
        // A routine cannot be destroyed while it runs; it ends at its next wait.
        promise.stopRequested = true;
        return;
    }
    Finish(static_cast<std::size_t>(at));
    if (_resuming == 0) {
        Compact();
    }
}

bool RoutineScheduler::Running(RoutineHandle routine) {
    if (!routine) {
        return false;
    }
    const int at = Find(routine.id);
    // A routine asked to stop counts as no longer running, even before its frame is gone.
    return at >= 0 && !_entries[static_cast<std::size_t>(at)].handle.promise().stopRequested;
}

void RoutineScheduler::StopAllOf(Component* owner) {
    // The owner's count ends the search as soon as its last routine is finished.
    for (std::size_t i = 0; i < _entries.size() && owner->_routineCount > 0; ++i) {
        Entry& entry = _entries[i];
        if (!entry.handle || entry.owner != owner) {
            continue;
        }
        Routine::promise_type& promise = entry.handle.promise();
        if (promise.running) {
            promise.stopRequested = true;
        } else {
            Finish(i);
        }
    }
    if (_resuming == 0) {
        Compact();
    }
}

void RoutineScheduler::ResumeDue() {
    const double now = Time::timeAsDouble();
    const long long frame = Time::frameCount();
    ++_resuming;
    // Routines started during this pass lie beyond the count; Start has already run them to their
    // first wait.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, since the resumed code can reallocate the list.
        Routine::Handle handle = _entries[i].handle;
        if (!handle) {
            continue;
        }
        Routine::promise_type& promise = handle.promise();
        if (promise.stopRequested) {
            Finish(i);
            continue;
        }
        if (frame < promise.resumeFrame || now + waitTolerance < promise.resumeTime) {
            continue;
        }
        promise.running = true;
        handle.resume();
        promise.running = false;
        if (handle.done() || promise.stopRequested) {
            Finish(i);
        }
    }
    --_resuming;
    if (_resuming == 0) {
        Compact();
    }
}

void RoutineScheduler::Compact() {
    if (!_holes) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].handle) {
            // Keeps the order: A, hole, C becomes A, C, so routines still resume in the order they
            // were started.
            _entries[kept++] = _entries[i];
        }
    }
    _entries.resize(kept);
    _holes = false;
}

void RoutineScheduler::StopAll() {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].handle) {
            Finish(i);
        }
    }
    Compact();
}

// Skips holes, but includes routines that were asked to stop and are not yet finished.
int RoutineScheduler::count() {
    int running = 0;
    for (const Entry& entry : _entries) {
        running += entry.handle ? 1 : 0;
    }
    return running;
}

} // namespace Internal

} // namespace Engine
