// The month's personnel cards `kart1` (month directory, one card per
// employee) and the main program's hooks that fill card and employee fields:
// the four card forms shown one after another, the unique number of a new
// card, the short name from the full name, the employee and profession picks,
// the defaults and month captions of several forms, the dates of hire and
// dismissal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/arrays.h"
#include "base/dstr.h"
#include "forms/profession_pick.h"

struct frm_rec;

// The table name under which a command has opened kart1 for its form's hooks
// (empty when none is open).
extern dstr kart1_area;
// The record of the first page row (six digits) and the page row that the
// card command opens its next form with; the card forms' hooks set them.
extern dstr kart_top;
extern dstr kart_row;
// The current employee's dates of hire and dismissal as numbers YYMMDD (0 for
// none), set by the dates dialog.
extern std::int32_t Dpri;
extern std::int32_t Duvo;

// The menu command "Личные карточки работников": the cards in the forms kart,
// kart1, kart2, kart3 and round again, each opened at the page and row the
// previous one was left on; Esc ends it. Returns 0.
int pkart(const dstr& args);

// Issues a new unique number: the first item of the first non-empty list of
// released numbers in the list table, else the counter table's number plus
// one; zero-filled to the counter field's width and stored into the form's
// field (form null: the current table's field). A number that fits neither
// field is refused with a message, nothing changed: -1. Otherwise 0.
int unik_new(std::string_view counter, std::string_view list, frm_rec* form, std::string_view field);

// The short name of a card: the surname, a blank, the initials of the first
// name and the patronymic each with "." (a blank part gives no initial), cut
// or padded with blanks to width.
std::string short_name(std::string_view fam, std::string_view im, std::string_view otc, int width);

// A dialog box of the dates of hire and dismissal of the current card: both
// entered (only Enter takes a date, which must be a valid date or blank),
// written into the card, and kept in Dpri and Duvo.
void dat_priuv();
// A date as the card keeps it (DD/MM/YY, any separator) as a number YYMMDD; 0
// when blank.
std::int32_t card_date_number(std::string_view date);

// A form value := text (cut or padded to the field), when the form has it.
void set_if_there(frm_rec* form, std::string_view name, std::string_view text);

// Form hooks (words: the hook's name, then its arguments).
// preins NAME: the checks before a record of the form NAME is written.
int preins(frm_rec* form, M_ARRAY& words, int& verdict);
// rasfio: after the personnel number Tn, the employee's card values.
int rasfio(frm_rec* form, M_ARRAY& words, int& verdict);
// savans, savanst: on F3 the employee picked from the cards.
int savans(frm_rec* form, M_ARRAY& words, int& verdict);
int savanst(frm_rec* form, M_ARRAY& words, int& verdict);
// sprprof (forms/profession_pick.h): on F3 the profession picked from the
// list of the card's category.
// prerec NAME [N]: the record defaults and month captions of the form NAME.
int prerec(frm_rec* form, M_ARRAY& words, int& verdict);
// grafsprav: on F3 or a blank field, the schedule picked from the month's.
int grafsprav(frm_rec* form, M_ARRAY& words, int& verdict);
// zpol: the sex picked from "Мужской", "Женский" ("1", "2").
int zpol(frm_rec* form, M_ARRAY& words, int& verdict);
// mf_key NAME: the extra keys of the main program's form NAME.
int mf_key(frm_rec* form, M_ARRAY& words, int& verdict);

// The kinds of the parts of vacation pay (Iotp is the calculation's), set by
// the loader of the vacation pay; 0 until then.
extern std::int16_t Idotp;
extern std::int16_t Ipotp;
extern std::int16_t Ikotp;
// The caption of the month `back` months before mes of god: the month's name
// (with its leading blank) padded to 10, then the year in four digits.
std::string month_caption(int back, int mes, int god);
