#include "support/ChildProcess.h"

#include <cstdlib>

namespace {

bool leakCheckOff = false;

} // namespace

// The leak checker asks this at the end of the process (it is a weak hook of the sanitizer
// runtime; without a sanitizer nothing calls it).
extern "C" int __lsan_is_turned_off() {
    return leakCheckOff ? 1 : 0;
}

namespace Testing {

void ExitChild(int status) {
    leakCheckOff = true;
    std::exit(status);
}

} // namespace Testing
