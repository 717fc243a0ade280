#ifndef AREACODE_BENCH_SYNTHETIC_DIRECTORY_H_
#define AREACODE_BENCH_SYNTHETIC_DIRECTORY_H_

#include <cstddef>
#include <string>

// A directory of `lines` lines shaped like the shipped one (a UTF-8 label, a
// three-digit code, a lower-case name) whose names and codes are all different
// from LastName() and LastCode() except on the last line, so a query for
// either scans every line.
inline std::string LastName() { return "zzzlastcity"; }
inline std::string LastCode() { return "999"; }

inline std::string SyntheticDirectory(std::size_t lines) {
  std::string text;
  text.reserve(lines * 48);
  for (std::size_t i = 0; i + 1 < lines; ++i) {
    // The name spells i in the letters a-y; the code stays below 999.
    std::string name = "city";
    for (std::size_t n = i; name.size() < 10; n /= 25)
      name.push_back(static_cast<char>('a' + n % 25));
    text += "\xe5\x9f\x8e\xe5\xb8\x82 Province -- 0";
    text += std::to_string(100 + i % 899);
    text += " --- ";
    text += name;
    text += '\n';
  }
  if (lines > 0)
    text += "\xe5\x9f\x8e\xe5\xb8\x82 Province -- 0" + LastCode() + " --- " + LastName() + "\n";
  return text;
}

#endif  // AREACODE_BENCH_SYNTHETIC_DIRECTORY_H_
