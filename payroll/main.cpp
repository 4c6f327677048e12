// quv: the payroll system's main program.
#include "payroll/quv_main.h"

int main(int argc, char** argv) { return quv_main(argc, argv); }
