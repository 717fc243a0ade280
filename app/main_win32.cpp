#include <windows.h>

#include "window/win32/application.h"
#include "window/win32/form_window.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*command_line*/,
                   int show_command) {
  Application application;
  FormWindow Form1;
  Form1.Show(show_command);
  return application.Run(Form1);
}
