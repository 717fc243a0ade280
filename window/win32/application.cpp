#include "window/win32/application.h"

#include <windows.h>
#include <objidl.h>
#include <commctrl.h>
#include <gdiplus.h>

#include "window/win32/form_window.h"

Application::Application() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
  ::InitCommonControlsEx(&controls);
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  gdiplus_token_ = token;
}

Application::~Application() { Gdiplus::GdiplusShutdown(static_cast<ULONG_PTR>(gdiplus_token_)); }

int Application::Run(FormWindow& window) {
  window.EndProgramOnClose();
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) window.Deliver(message);
  return static_cast<int>(message.wParam);
}
