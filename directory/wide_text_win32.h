#ifndef AREACODE_DIRECTORY_WIDE_TEXT_WIN32_H_
#define AREACODE_DIRECTORY_WIDE_TEXT_WIN32_H_

// Between the program's byte strings and Windows' UTF-16, for the Windows
// files only. Bytes that the code page cannot decode become U+FFFD, and
// characters it cannot write become its default character ("?").

#include <windows.h>

#include <string>
#include <string_view>

inline std::wstring Widen(std::string_view text, UINT code_page) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::wstring wide(
      static_cast<std::size_t>(::MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0)),
      L'\0');
  ::MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(),
                        static_cast<int>(wide.size()));
  return wide;
}

inline std::string Narrow(std::wstring_view text, UINT code_page) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string narrow(static_cast<std::size_t>(::WideCharToMultiByte(code_page, 0, text.data(), size,
                                                                    nullptr, 0, nullptr, nullptr)),
                     '\0');
  ::WideCharToMultiByte(code_page, 0, text.data(), size, narrow.data(),
                        static_cast<int>(narrow.size()), nullptr, nullptr);
  return narrow;
}

#endif  // AREACODE_DIRECTORY_WIDE_TEXT_WIN32_H_
