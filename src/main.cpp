#include "clock_unit.h"

int main() {
  CalibrateClock();
  return 0;
}
