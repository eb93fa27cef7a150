// Prints the commented sample quorim.ini that the package installs (a build
// step; not installed).
#include <iostream>

#include "core/setting_list.h"

int main() {
  std::cout << quorim::SampleIniText();
  return std::cout.good() ? 0 : 1;
}
