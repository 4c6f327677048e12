// The batch calculation of the month: every group work order calculated,
// the month's timesheet `tabwyx` rebuilt from the day marks of all orders,
// and every employee's overtime against the norm of the brigades' schedule
// 11. Protocol lines of all orders go to "paket.prn" (working directory).
#pragma once

#include "base/dstr.h"

// The menu command "Расчёт всех нарядов в табель": asks first, then runs
// the three phases below and shows the protocol, or says that all went
// well. Returns 0.
int paket(const dstr& args);

// The phases, each on the open protocol file and counting its lines in
// err_count. An order row of `fsprav` whose order file is missing gets the
// line "\n" + Ign + " Нет базы группового наряда!" once and is passed over.
//
// Every order row of `fsprav` (record order) with an order type calculated
// by rasgnar: type 2 in mode 1, types 3 and 4 from the salary, the others
// in mode 3, after its schedule is applied (grafnar).
void paket_orders(int iper, int protocol);
// Every record of `tabwyx` := the day marks, worked, night and holiday
// hours of the employee over all orders: hours of one day add up; an
// absence code (50 or more) replaces hours and stays against every later
// mark of that day, whatever the order of the orders. The orders are read
// once each.
void paket_timesheet(int protocol);
// Every record of `tabwyx`: `Per` and `S224` := the hours above the norm of
// schedule 11 of the month and their pay at the card's grid rate; without
// schedule 11 both stay blank with one line for the month, without a card
// or a rate `S224` stays blank with a line for the employee.
void paket_overtime(int protocol);
