// Writes a synthetic directory file for whole-process timings:
//   make-directory [--crlf] [--long-names] [--lower-labels] LINES FILE
// and prints the keys that bench/synthetic_directory.h describes, one a line:
// the last name, the last code, the label word found in the last name only,
// the label word found in no name, the near miss of every name, the code
// found nowhere, and the keys of rare letters found in the last line and
// found nowhere.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "bench/synthetic_directory.h"

int main(int argc, char** argv) {
  DirectoryShape shape;
  int arg = 1;
  for (; arg < argc && argv[arg][0] == '-'; ++arg) {
    if (std::strcmp(argv[arg], "--crlf") == 0) {
      shape.crlf = true;
    } else if (std::strcmp(argv[arg], "--long-names") == 0) {
      shape.long_names = true;
    } else if (std::strcmp(argv[arg], "--lower-labels") == 0) {
      shape.lower_labels = true;
    } else {
      break;
    }
  }
  if (argc - arg != 2) {
    std::cerr << "Usage: make-directory [--crlf] [--long-names] [--lower-labels] LINES FILE\n";
    return 64;
  }
  const std::string text = SyntheticDirectory(std::strtoull(argv[arg], nullptr, 10), shape);
  std::ofstream file(argv[arg + 1], std::ios::binary);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!file.flush()) {
    std::cerr << "make-directory: cannot write " << argv[arg + 1] << '\n';
    return 1;
  }
  std::cout << LastName() << '\n'
            << LastCode() << '\n'
            << LabelKeyFound() << '\n'
            << LabelKeyNowhere() << '\n'
            << NearMissName() << '\n'
            << NowhereCode() << '\n'
            << RareKeyFound() << '\n'
            << RareKeyNowhere() << '\n';
  return 0;
}
