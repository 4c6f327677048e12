// The main program's menu commands that open one month table for viewing and
// entry through the browse engine (credit purchases, savings-bank transfers,
// kind-859 deductions, alimony orders, services, supplementary payments and
// recalculations, the recalculation reference), and the command that deletes
// the month's index files.
#pragma once

#include <string>
#include <string_view>

#include "base/dstr.h"

struct frm_rec;

// The browse options of a command of this family for its menu argument
// ("" for a name that is not one of them). Only doplt reads the argument.
std::string browse_options(std::string_view command, const dstr& args);

// The commands: each prepares what its form's hooks need, runs the browse
// and closes every table afterwards. Each returns 0.
int kredit(const dstr& args);
int sberkas(const dstr& args);
int kart859(const dstr& args);
int kalim(const dstr& args);
int uslsvjz(const dstr& args);
int doplt(const dstr& args);
int sprras(const dstr& args);

// "Удалить индексы месяца": every "*.ntx" of the month directory deleted
// under a waiting box; the indexes are built again when their tables are
// next opened. Returns 0.
int c_index(const dstr& args);

// The check of a supplementary payment or recalculation before it is
// written (preins "doptab" and "doptabp"): the verdict.
int preins_doptab(frm_rec* form);
