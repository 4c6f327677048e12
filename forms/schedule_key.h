// The key of the work schedules table `grafik` (index "God+Mes+Ngraf"), the
// one key builder of every program's lookup of a schedule by its number.
#pragma once

#include <string>
#include <string_view>

// The width of grafik's `Ngraf` field (kit/tables/grafik.tbl): the schedule
// number is zero-filled to it in every key.
inline constexpr int kGrafNumWidth = 2;

// The key of one schedule: the year in four digits, the month in two and the
// number trimmed and zero-filled to kGrafNumWidth, as the index holds it.
// Every lookup of a schedule by its number builds the key here.
std::string graf_key(int year, int month, std::string_view ngraf);
// The part of the key shared by every schedule of a month (year and month).
std::string graf_month_key(int year, int month);
