#ifndef AREACODE_FUZZ_LF_LINES_H_
#define AREACODE_FUZZ_LF_LINES_H_

#include <string_view>
#include <vector>

// The lines of text as a batch and the mobile table split them, written out
// the long way for the fuzz targets to check against: a line ends at LF or at
// the end of the text, one CR before its end is dropped, and a final LF starts
// no new line.
inline std::vector<std::string_view> LfLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

#endif  // AREACODE_FUZZ_LF_LINES_H_
