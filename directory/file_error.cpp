#include "directory/file_error.h"

#include <cstring>

FileError CannotOpenFile(std::string_view path, std::string_view system_message) {
  while (!system_message.empty()) {
    const char last = system_message.back();
    if (last != ' ' && last != '\t' && last != '\r' && last != '\n' && last != '.') break;
    system_message.remove_suffix(1);
  }
  std::string text = "Cannot open file \"";
  text.append(path);
  text.append("\". ");
  text.append(system_message);
  return FileError(text);
}

FileError CannotOpenFile(std::string_view path, int error_number) {
  return CannotOpenFile(path, std::string_view(std::strerror(error_number)));
}

std::string WithFullStop(std::string text) {
  // A Chinese system's messages end in the ideographic full stop.
  constexpr std::string_view kIdeographicFullStop = "\xE3\x80\x82";
  const bool ends_chinese = text.size() >= kIdeographicFullStop.size() &&
                            text.compare(text.size() - kIdeographicFullStop.size(),
                                         kIdeographicFullStop.size(), kIdeographicFullStop) == 0;
  if (!text.empty() && !ends_chinese && static_cast<unsigned char>(text.back()) > '.')
    text.push_back('.');
  return text;
}
