#pragma once

// Floating-point numbers written as text without the locale, as std::to_chars writes them, for
// every standard library the game builds with: where a library has no to_chars for floats (the
// web build's libc++) the same text comes from printf's correctly rounded digits.

namespace Engine::FloatChars {

// The shortest text that reads back as exactly `value`, in to_chars' plain form (fixed or
// scientific, whichever is shorter). Writes at most 32 characters, no terminator; returns the end.
char* Shortest(char* first, float value);
char* Shortest(char* first, double value);
// `value` with `decimals` digits after the point (0 to 17), rounded to nearest. Writes at most
// 340 characters for a finite value; returns the end.
char* Fixed(char* first, double value, int decimals);

// The same texts made from printf's digits alone: what the functions above write where the
// library has no to_chars for floats, built everywhere so the desktop checks it against to_chars.
char* ShortestFromPrintf(char* first, float value);
char* ShortestFromPrintf(char* first, double value);
char* FixedFromPrintf(char* first, double value, int decimals);

} // namespace Engine::FloatChars
