// Recalculation of earlier months: amounts of the sheet that belong to an
// earlier month of the last twelve change the contributions and the income
// tax due for that month. They are recomputed on the bases stored in the
// results tables `list` of that month and of the months after it, once
// without and once with the new amounts; perer_ud posts the differences as
// entries of that month, perer_al lowers the alimony base by them.
//
// Month i of 1-12 belongs to the current year when it is not after the month
// of processing, else to the previous year; the month of processing itself
// is never recalculated. A month is taken up only when the sheet has an
// accrual of it or a recalculation entry of it among the deductions; one
// whose reference tables or results tables are missing gives "Нет данных за
// MM.YY" once per run and no correction.
#pragma once

#include <array>
#include <string>

// The month's allowance part of the calculation of one employee: written by
// the allowance split of the month of processing, corrected by perer_ud, and
// stored by the caller in the card field "SM" + the month in two digits.
extern std::string SMmm;

// One accumulator of the recalculation: the amounts of the sheet (correction),
// the amounts stored in the results tables (stored), and the contribution on
// the stored base.
struct recalc_place {
  std::string correction, stored, contribution;
};

// The accumulators of one earlier month: the base classes 1, 2, 3 and 6 (by
// p23 of that month), the sick pay (kinds 601, 605, 606, 607, 617), the
// pension (p23 1 or p26 of that month), and the unemployment and social
// insurance bases (copies of class 1 before class 6 is added).
struct recalc_sums {
  recalc_place c1, c2, c3, c6, sick, pension, unemployment, social;
};

// Adds the sheet's amounts of month i into the correction places: accruals
// whose month is i add, recalculation entries among the deductions whose
// month is i subtract. The kind flags of month i must be loaded.
void perer_sum(recalc_sums& sums, int month);
// As perer_sum, for the kinds of the alimony base (p13) only.
void perer_sum_al(recalc_sums& sums, int month);

// Posts the differences of every earlier month with corrections: above 0 as
// deductions of the kinds Ibezr, Istrax, Ipens, Ipn with the month in two
// digits, below 0 as accruals of those kinds minus 100 with the amount
// without its sign; first removes what an earlier calculation posted for
// every month. Corrects SMmm by the allowance split of each month. Nothing
// when no employee is loaded. The table current at entry stays current.
void perer_ud();
// Lowers the alimony base by the differences of the alimony kinds in every
// earlier month with corrections; nothing is posted and SMmm stays. Nothing
// when no employee is loaded.
void perer_al(std::string& alim_base);
