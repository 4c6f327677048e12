// Existence test of a file by its DOS name.
#pragma once

#include <string_view>

// 1 when an ordinary file matches the path (wildcards * and ? allowed in its
// last part) as a DOS find-first would find it, ignoring case; else 0.
int fexist(std::string_view path);
