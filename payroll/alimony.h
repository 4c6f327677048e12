// Alimony: every alimony order (writ) of the loaded employee is computed for
// the month of processing, written into its record of the month table
// `alim`, and deducted as one entry of kind Ialm per order.
//
// Table `alim` (month directory, index on Klus), one record per order:
//   Klus     the employee's key
//   Vp       way of transfer: 1 by post (fee by amount bands, minimum fee,
//            tax on the fee), 2 another transfer (1 % unless Adres begins
//            with "2"), 3 no fee
//   Prmin    not 0: the minimum per child applies
//   Prizn    not 0: Sp is a fixed amount; 0: a percentage of the base
//   Ind      the recipient's postal code; 99999 and above: the second bands
//   Sp       the share; Sn an amount subtracted from the month's alimony
//   Dat      six dates DDMMYY, one per child: the end of the entitlement
//   Adres    the recipient's address
//   Sobalim, Salim, Sump, Sumnds, Sum  written: the base, the alimony, the
//            fee, the tax on the fee, and their total (the amount deducted)
#pragma once

#include <string>
#include <string_view>

#include "payroll/tax.h"

// The area name of the month's alimony orders, mes_dir + "alim".
std::string alim_name();

// Computes the orders of the loaded employee (Klus) in `alim`, which must be
// open on Klus: removes every Ialm deduction of the sheet, lowers the
// alimony base by the contributions and the income tax of the alimony parts
// (the class bases 1, 2 and 3 being those parts), and, when a base is left,
// writes each order's record and adds its deduction. ppen not 0: no
// unemployment contribution. The table current at entry stays current.
void alim_calc(std::string& alim_base, std::string_view alim_pension_base, class_bases bases, int ppen);

// Raises amount to the minimum of a part of a month of days days at the
// share (percent): 0.3 of the older and of the younger child's amount of the
// month, per counted child, per day of the month (5 decimals), each rounded
// to 2 decimals; raised sets raised to 1.
void alim_min(int older, int younger, int month, int year, int days, std::string_view share, std::string& amount,
              int& raised);
