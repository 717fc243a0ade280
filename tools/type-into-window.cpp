// Types into the running areacode window as the keyboard does, for
// tools/screenshot-windows.sh: waits until the window shows with the focus in
// a field, then, argument by argument, posts to the control that has the
// focus a key press for {tab}, {down} or {up} (after {tab}, waits for the
// focus to move), or a WM_CHAR for each UTF-16 unit of any other text.
//   type-into-window.exe [{tab}|{down}|{up}|TEXT]...
// Exits 1 when the window, or the focus where it should be, does not come
// within 30 seconds, and 64 on an unknown {key}. Built by the script with
// MinGW-w64 (-municode), not by CMake.

#include <windows.h>

#include <string_view>

namespace {

// The control that has the focus in window's thread.
HWND FocusOf(HWND window) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &thread);
  return thread.hwndFocus;
}

bool IsField(HWND control) {
  wchar_t name[16] = {};
  ::GetClassNameW(control, name, 16);
  return std::wstring_view(name) == L"Edit";
}

// Waits until condition holds, for at most 30 seconds.
template <typename Condition>
bool WaitFor(Condition condition) {
  for (int tries = 0; tries < 150; ++tries) {
    if (condition()) return true;
    ::Sleep(200);
  }
  return false;
}

void PostKey(HWND to, WPARAM key) {
  ::PostMessageW(to, WM_KEYDOWN, key, 1);
  ::PostMessageW(to, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  HWND window = nullptr;
  if (!WaitFor([&window] {
        window = ::FindWindowW(L"TForm1", L"Kestrova 2009");
        return window != nullptr && ::IsWindowVisible(window) && IsField(FocusOf(window));
      })) {
    return 1;
  }
  for (int argument = 1; argument < argc; ++argument) {
    const std::wstring_view text = argv[argument];
    HWND focus = FocusOf(window);
    if (text == L"{tab}") {
      PostKey(focus, VK_TAB);
      if (!WaitFor([&] { return FocusOf(window) != focus; })) return 1;
    } else if (text == L"{down}" || text == L"{up}") {
      PostKey(focus, text == L"{down}" ? VK_DOWN : VK_UP);
    } else if (text.starts_with(L"{")) {
      return 64;
    } else {
      for (const wchar_t unit : text) ::PostMessageW(focus, WM_CHAR, unit, 1);
    }
  }
  return 0;
}
