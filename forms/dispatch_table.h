// Dispatch tables: lists of a name and a function, ended by an entry whose
// name is empty. The menu's command tables and the trigger interpreter's hook
// tables are such lists, the library's and each program's own.
#pragma once

#include <string_view>

#include "base/arrays.h"
#include "base/dstr.h"

struct frm_rec;  // the form record of the browse/edit engine

template <class Fn>
struct tab_ent {
  const char* name;  // "" ends the table
  Fn fn;
};

// The function of the first entry whose name equals word (case and trailing
// blanks ignored); null when there is none, or for a null table.
template <class Fn>
Fn find_tab_ent(const tab_ent<Fn>* table, std::string_view word) {
  for (const tab_ent<Fn>* e = table; e != nullptr && e->name != nullptr && e->name[0] != '\0'; ++e)
    if (stricmpb(e->name, word) == 0) return e->fn;
  return nullptr;
}

// A library command: the rest of its menu line and the address of the
// caller's form pointer (the menu passes null). Its result is not used by
// the menu.
using lib_command = int (*)(const dstr& args, frm_rec** io);
// A program's command: the rest of its menu line.
using program_command = int (*)(const dstr& args);

// The library's commands, looked up before the program's own.
extern const tab_ent<lib_command> lib_cmd_tab[];
// Supplied by each program: its own commands.
extern const tab_ent<program_command> cmd_tab[];

// A form hook: the form, the words of the trigger statement (its own name
// first) and the verdict; a negative result ends the trigger.
using form_hook = int (*)(frm_rec* form, M_ARRAY& words, int& verdict);
// The library's built-in form functions, looked up before the program's
// hooks, so that a program cannot replace one (forms/builtin_tab.cpp).
extern const tab_ent<form_hook> builtin_tab[];
// Supplied by each program: its own form hooks, looked up after the
// library's built-in form functions.
extern const tab_ent<form_hook> hook_tab[];
