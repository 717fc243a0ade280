// Writes a synthetic directory file for whole-process timings:
//   make-directory LINES FILE
// The last line's name is printed on standard output.

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "synthetic_directory.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Usage: make-directory LINES FILE\n";
    return 64;
  }
  const std::string text = SyntheticDirectory(std::strtoull(argv[1], nullptr, 10));
  std::ofstream(argv[2], std::ios::binary)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  std::cout << LastName() << '\n';
  return 0;
}
