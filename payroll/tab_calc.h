// The calculation of one employee's payroll sheet for the month of
// processing, on the sheet that tab_load has just loaded.
//
// With flag 1 (the batch run) the month's amounts of the employee are first
// collected into the sheet from the month tables (month directory, each
// opened through an index file named like the table on Klus and walked
// within the employee's key): the advance and the rounding remainder of the
// card, `boplat` (absences), `rboln` (sick leaves), `doptab` (additional
// payments and recalculations), `kredit` (credit purchases), `kart859`
// (insurance deductions), `uslugs` (services), `itnac` (work-order pay, on
// its index "itnac" on Tn, within the personnel number) and the timesheet
// `tabwyx` (overtime pay). With flag 0 (the sheet screen) the sheet is taken
// as the user edited it.
//
// Then, with either flag: the savings-bank transfers (`sberkas`), the bases,
// the contributions, the income tax, the trade-union dues, the medical
// insurance, the recalculation of earlier months, alimony when the month's
// `alim` has an order of the employee, and the whole-pay transfer. A kind
// whose edited flag is set (vo_fixed) keeps the amount the user typed.
//
// A computed kind whose step gives no amount loses its current-month entry,
// so that a recalculation gives what a fresh calculation gives. While
// collecting, an empty or zero amount puts and removes nothing, and an
// amount whose kind is outside 1-999 is not put into the sheet.
//
// Before the call: calc_init has run, the sheet is loaded and the card
// record is current. After it the sheet lists hold the results, SMmm the
// month's allowance part (stored by the caller in the card field "SM" + the
// month in two digits), and the card table is current again.
#pragma once

void tab_calc(int flag);
