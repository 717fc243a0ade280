#include <iostream>
#include <string>
#include <vector>

#include "cli/lookup.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return RunLookup(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
