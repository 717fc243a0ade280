#include "window/win32/shell.h"

#include <shellapi.h>

#include "window/AreaCodeUnit.h"

namespace {

void ShowBox(HWND owner, const std::wstring& text, UINT icon) {
  static const std::wstring title(kApplicationTitle,
                                  kApplicationTitle + sizeof kApplicationTitle - 1);
  ::MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | icon);
}

}  // namespace

void Shell::ShowMessage(HWND owner, const std::wstring& text) { ShowBox(owner, text, 0); }

void Shell::ShowError(HWND owner, const std::wstring& text) { ShowBox(owner, text, MB_ICONERROR); }

void Shell::OpenPage(HWND owner, const std::string& address) {
  ::ShellExecuteA(owner, "open", address.c_str(), nullptr, nullptr, SW_SHOW);
}

Shell* Shell::Standard() {
  static Shell standard;
  return &standard;
}
