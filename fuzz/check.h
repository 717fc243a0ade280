#ifndef AREACODE_FUZZ_CHECK_H_
#define AREACODE_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>

// A property that every fuzz target checks of what the code under test gave:
// a broken one says which and aborts, which libFuzzer reports as a crash with
// the input that broke it.
inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

#endif  // AREACODE_FUZZ_CHECK_H_
