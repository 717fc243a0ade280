#ifndef AREACODE_WINDOW_WIN32_SHELL_H_
#define AREACODE_WINDOW_WIN32_SHELL_H_

#include <windows.h>

#include <string>

// What the window asks of Windows beyond its own controls: the standard
// message box and error box, and opening a web page. Tests replace it with a
// subclass that records what it was asked, so no test waits on a modal box or
// starts a browser.
class Shell {
 public:
  virtual ~Shell() = default;

  // The message box (MessageBoxW): modal to owner, captioned with the
  // application title, no icon, one "OK", which Enter and Esc press too;
  // centred on the screen.
  virtual void ShowMessage(HWND owner, const std::wstring& text);
  // The same with the error icon.
  virtual void ShowError(HWND owner, const std::wstring& text);
  // ShellExecuteA(owner, "open", address, NULL, NULL, SW_SHOW); whether a
  // browser could be started is not examined.
  virtual void OpenPage(HWND owner, const std::string& address);

  // The real ones, shared by every window that is not given another.
  static Shell* Standard();
};

#endif  // AREACODE_WINDOW_WIN32_SHELL_H_
