/*
 * Changes an environment variable for the length of a scope, then restores its earlier value, or
 * unsets it if there was none.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace Testing {

// Sets an environment variable (null: unsets it) while it lives.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied, because setenv may invalidate the text getenv returned.
            _old = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnvironment() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Not copied: the caller's string must outlive this object.
    const char* _name;
    std::optional<std::string> _old;
};

} // namespace Testing
