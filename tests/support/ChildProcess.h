#pragma once

namespace Testing {

// Ends a forked test child the way a program ends (std::exit: static destructors and exit
// handlers run). What the parent's test held when it forked is never freed in the child and is
// no leak of the code under test, so a sanitized run skips the child's leak check.
[[noreturn]] void ExitChild(int status);

} // namespace Testing
