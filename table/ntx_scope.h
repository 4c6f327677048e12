// The scope of key-order walks: a range of keys kept in the table's descriptor.
//
// A scope is a name (it only marks that a scope is set), a low key and an
// optional high key. Without a high key a key is in scope when it begins with
// the low key; with one, when its first bytes are not below the low key and
// not above the high key, each compared over the shorter of the two texts.
// Bytes compare as unsigned values. The scope applies to every key-order move
// of the table, whichever index is current.
#pragma once

#include <string_view>

// Sets the scope from "name=low" or "name=low=high" and goes to its first
// visible record; null or "" clears it and moves nothing. Callers test
// db_eof (set when no visible record is in scope). Returns ntx_found.
int Ntxscope(const char* scope);
// Sets the scope of the current index (named for its first key part) from a
// low key and an optional high key and goes to its first record; with no
// real current index, or a null or empty low key, clears the scope and moves
// nothing. An index of one "N" field part gets the low key zero-filled.
// Results in ntx_found and db_eof.
void Ntxseek(const char* low, const char* high);
// 1 when the key is in the current table's scope (or no scope is set), else 0.
int Ntxinscope(std::string_view key);
