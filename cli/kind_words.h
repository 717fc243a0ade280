#ifndef AREACODE_CLI_KIND_WORDS_H_
#define AREACODE_CLI_KIND_WORDS_H_

#include <string_view>

#include "directory/number_kinds.h"

// How areacode-lookup words a kind of number (number_kinds.h), from one
// table: the word that JSON gives as a number's "line", and the phrase that a
// sentence names it by ("0755 8888 1234 is a fixed-line number").
struct KindWords {
  std::string_view json;    // "fixed", "mobile", "nationwide", ...
  std::string_view phrase;  // "a fixed-line number", "a mobile number", ...
};

// The words of kind; never fails.
const KindWords& WordsOf(LineKind kind);

#endif  // AREACODE_CLI_KIND_WORDS_H_
