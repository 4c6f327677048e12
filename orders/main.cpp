// orders: the brigades' group work orders.
#include "orders/orders_main.h"

int main(int argc, char** argv) { return orders_main(argc, argv); }
