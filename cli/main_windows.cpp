#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/lookup.h"
#include "directory/wide_text_windows.h"

// Windows gives the arguments as UTF-16, whatever the console's code page;
// they reach the lookup as UTF-8, as paths are written everywhere in the
// program and as the shipped areacode.txt is. Standard input and output are
// the bytes as they stand, with LF line ends as on every system: a batch's
// CR LF is the batch reader's to handle, and a Ctrl-Z byte ends nothing.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(Narrow(argv[i], CP_UTF8));
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::ios::sync_with_stdio(false);
  return RunLookup(args, std::cout, std::cerr);
}
