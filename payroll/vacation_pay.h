// Vacation pay: the month's absences of code 54 (vacations) split over the
// months they touch and paid from the employee's vacation base `botp1` of the
// month the vacation begins, with the protocol rasotp.prn.
//
// Fields of the absence (`boplat`) read: Tn, Fio, Klus, Datn, Datk (stored
// YYYYMMDD), Kldk (days to compensate), Kolmes (months of the base), Mesr,
// Bo1-Bo4 (kinds of the pay, its second part, the aid, the compensation) and
// Prgs (not blank: no aid). Written: Kld1-Kld3 (days of the first, second and
// third month), the defaults of Kolmes, Mesr and Bo1-Bo4, Sum1-Sum3 (pay of
// the months), Sum1d-Sum3d (their second parts), Sumk (compensation) and
// Sump (aid).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/dstr.h"

// The coefficients of the month's s_iud that the vacation form uses while it
// runs: the average days of a month and the aid per average month. Empty
// outside the command.
extern dstr Koef_ot;
extern dstr Koef_pom;

// The first-call flag of the vacation protocol; the key hook clears it
// before each protocol it writes.
extern std::int16_t otp_first;

// A kind of payment as the vacation's Bo1-Bo4 hold it: three digits with
// leading zeros, blank for 0.
std::string vacation_kind(int kind);

// The calendar days of a vacation in the months it pays, 0 for none: its
// start month, the next month or (when it ends later) the month before its
// end month, and its end month. Dates are stored YYYYMMDD; empty, half-empty,
// invalid or reversed dates give no days.
struct vacation_split {
  int d1 = 0, d2 = 0, d3 = 0;
};
vacation_split vacation_days(std::string_view datn, std::string_view datk);

// Computes the current record of the absence table (the current table,
// positioned on it): its days, the defaults, the pay, its second part, the
// compensation and the aid from the employee's botp1 record, all written
// into the record; appends its protocol lines to the open file (a handle of
// platform's files, written in text mode). While first is 0 the printer
// set-up and the heading come first and first becomes 1. Sets the employee
// key Klus. No base (no table or no record in the start month's directory)
// writes the line "Нет расчетной базы по табельному " and every sum empty.
// The absence table is current again at the end. Returns 0.
int otpprot(int file, std::int16_t& first);

// The menu command "Расчёт отпускных": the kinds of the vacation pay and the
// two coefficients read from the month's s_iud, then the month's vacations
// in the form "uotp"; the coefficients released at the end. Without a
// Koef_ot (empty or zero) it says so and opens no form. Returns 0.
int rotpusk(const dstr& args);
