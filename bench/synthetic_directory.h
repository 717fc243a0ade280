#ifndef AREACODE_BENCH_SYNTHETIC_DIRECTORY_H_
#define AREACODE_BENCH_SYNTHETIC_DIRECTORY_H_

#include <cstddef>
#include <string>

// Synthetic directories shaped like the shipped one: every line is
//   "<chengshi> City Zone -- 0<code> --- <name>"
// with "chengshi" written in Chinese characters (UTF-8), a three-digit code
// and a lower-case name. The names are all different, spelled from the letters
// a-v only, and end in "aaaaa"; the codes run through 100-997. Only the last
// line has the name "zzzlastcitywxw" and LastCode(), so each key below makes
// a query scan every line:
//   LastName(), LastCode()      found on the last line only, and nowhere else;
//   "city" (LabelKeyFound())    in every label, folded, but in the last name only;
//   "zone" (LabelKeyNowhere())  in every label, folded, and in no name;
//   "azzza" (NearMissName())    in no name, but every name has its first and
//                               last letters four apart;
//   NowhereCode()               in no code;
//   "wxw" (RareKeyFound())      of letters that no line but the last holds, in
//                               its name, so that a search can skip the rest;
//   "xwx" (RareKeyNowhere())    of the same letters, and in no line at all.
// The labels may also hold "city zone" in lower case, as those keys are typed,
// so that a search that tells case apart meets them in every line too.
inline std::string LastName() { return "zzzlastcity"; }
inline std::string LastCode() { return "999"; }
inline std::string LabelKeyFound() { return "city"; }
inline std::string LabelKeyNowhere() { return "zone"; }
inline std::string NearMissName() { return "azzza"; }
inline std::string NowhereCode() { return "998"; }
inline std::string RareKeyFound() { return "wxw"; }
inline std::string RareKeyNowhere() { return "xwx"; }

struct DirectoryShape {
  bool crlf = false;          // CR LF after every line, else LF
  bool long_names = false;    // names of 50 letters, else 10
  bool lower_labels = false;  // "city zone" in every label, as the keys are typed
};

inline std::string SyntheticDirectory(std::size_t lines, DirectoryShape shape = {}) {
  const std::string label = std::string("\xe5\x9f\x8e\xe5\xb8\x82 ") +
                            (shape.lower_labels ? "city zone" : "City Zone") + " -- 0";
  const std::string line_break = shape.crlf ? "\r\n" : "\n";
  std::string text;
  text.reserve(lines * (label.size() + (shape.long_names ? 60 : 20)));
  for (std::size_t i = 0; i + 1 < lines; ++i) {
    // Ten letters spelling i in base 22, a long name five times as many.
    std::string name;
    for (std::size_t n = i; name.size() < 10; n /= 22)
      name.push_back(static_cast<char>('a' + n % 22));
    if (shape.long_names) name = name + name + name + name + name;
    text += label;
    text += std::to_string(100 + i % 898);
    text += " --- ";
    text += name;
    text += line_break;
  }
  if (lines > 0) text += label + LastCode() + " --- " + LastName() + RareKeyFound() + line_break;
  return text;
}

#endif  // AREACODE_BENCH_SYNTHETIC_DIRECTORY_H_
