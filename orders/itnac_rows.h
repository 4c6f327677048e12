// The work-order pay table `itnac` of the month: its block of rows per
// order, kept by the order calculation.
#pragma once

#include <string_view>

// Opens itnac of the month directory (made from `itg_sabl` when missing)
// with its indexes "itnacp" on Porz, "itnac" on Tn and "itnaci" on Ign, the
// last current, scoped to ign. The table is current afterwards.
void itnac_open(std::string_view ign);

// The rows of the current order (its area current) into its block of
// itnac: per worker row and s_wsvo kind whose hours or sum are set (not of
// the order type's exclusions, not of kind iper), then the row's Dvo kinds;
// the block's rows reused in place, new ones appended, the unused ones
// left with Tn, BO and Sum blank. Suspicious rows give protocol lines.
void write_itnac_rows(int iper, int protocol);

// The order's rows of itnac (scope on ign) with `Tn`, `BO` and `Sum` blank,
// so that the main calculation no longer pays them; nothing without itnac.
void blank_order_pay(std::string_view ign);
