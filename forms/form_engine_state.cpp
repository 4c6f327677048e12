// The engine's shared state, with the values every run starts from.
#include "forms/form_engine_state.h"

std::int16_t cur_fld = 1;
std::int16_t frm_row = 1;
std::int16_t frm_col = 0;
std::uint8_t frm_modified = 0;
std::uint8_t in_paint = 0;

std::int16_t pg_rows = 1;
std::int16_t pg_step = 0;
std::int16_t pg_top = 0;
std::int16_t pg_left = 0;
std::int16_t pg_right = 0;

std::uint8_t opt_one = 0;
std::uint8_t opt_clear = 1;
std::uint8_t opt_noread = 0;

dstr tbl_name;

dstr clr_cur;
dstr clr_rows;
