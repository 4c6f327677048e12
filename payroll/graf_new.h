// The schedules of a new month, made from those of the month before.
#pragma once

#include <string>

// Replaces the new month's schedules in grafik by one per schedule of the
// old month: its days filled afresh from its kind, continuing the shift cycle
// where the old month left it, the new month's holidays of `prdni` marked,
// and its totals counted. Every other field keeps the old month's value.
// Shows "Минуточку...Создаю новые графики..." while it runs. Returns 0.
int graf_new(int old_mes, int old_god, int new_mes, int new_god);
// The same on the grafik table named (a copy being built): opened without
// its index, which the caller then drops.
int graf_new_in(const std::string& table, int old_mes, int old_god, int new_mes, int new_god);
