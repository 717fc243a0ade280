#include "window/win32/form_window.h"

#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "directory/file_system.h"
#include "directory/wide_text_win32.h"
#include "window/win32/gif_picture.h"
#include "window/win32/shell.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TForm1";
// The layout's client area at 96 pixels per inch.
constexpr int kClientWidth = 625;
constexpr int kClientHeight = 462;
// The window font's text height at 96 pixels per inch, which the layout's
// sizes are given for.
constexpr int kDesignTextHeight = 13;

enum class Font { Window, Notice, Link, Result };

// One control of the layout, in creation order, which is also the tab order.
struct Layout {
  ControlId id;
  const wchar_t* window_class;
  ControlId panel;               // the group box it lies in, or its own id for the window
  int left, top, width, height;  // within its panel; labels fit their width to the text
  const wchar_t* caption;
  DWORD style;
  Font font;
  bool visible;
};

constexpr DWORD kLabel = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD kPicture = SS_BITMAP;

constexpr Layout kLayout[] = {
    {ControlId::Label5, L"STATIC", ControlId::Label5, 101, 422, 420, 13,
     L"Kestrova 2009 is freeware from Kestrova Software. Copyright (C) 2009.", kLabel, Font::Notice,
     true},
    {ControlId::Image3, L"STATIC", ControlId::Image3, 0, 0, 625, 81, L"", kPicture | SS_NOTIFY,
     Font::Window, true},
    {ControlId::Label8, L"STATIC", ControlId::Label8, 255, 441, 114, 13, L"www.kestrova.example",
     kLabel | SS_NOTIFY, Font::Link, true},
    {ControlId::GroupBox1, L"BUTTON", ControlId::GroupBox1, 32, 120, 257, 281, L"Area Code Lookup",
     BS_GROUPBOX, Font::Window, true},
    {ControlId::Label1, L"STATIC", ControlId::GroupBox1, 29, 40, 53, 13, L"City Name:", kLabel,
     Font::Window, true},
    {ControlId::Label2, L"STATIC", ControlId::GroupBox1, 29, 143, 115, 13,
     L"The Area/City Code for ", kLabel, Font::Window, false},
    {ControlId::Image1, L"STATIC", ControlId::GroupBox1, 53, 184, 177, 25, L"", kPicture,
     Font::Window, false},
    {ControlId::Label3, L"STATIC", ControlId::GroupBox1, 53, 236, 7, 13, L"is", kLabel,
     Font::Window, false},
    {ControlId::Label4, L"STATIC", ControlId::GroupBox1, 101, 234, 27, 19, L"123", kLabel,
     Font::Result, false},
    {ControlId::Edit1, L"EDIT", ControlId::GroupBox1, 101, 37, 121, 21, L"",
     WS_TABSTOP | ES_AUTOHSCROLL, Font::Window, true},
    {ControlId::Button1, L"BUTTON", ControlId::GroupBox1, 29, 88, 193, 25, L"Query Area Code",
     WS_TABSTOP | BS_PUSHBUTTON, Font::Window, true},
    {ControlId::GroupBox2, L"BUTTON", ControlId::GroupBox2, 336, 120, 257, 281, L"City Name Lookup",
     BS_GROUPBOX, Font::Window, true},
    {ControlId::Label6, L"STATIC", ControlId::GroupBox2, 29, 40, 55, 13, L"Area Code:", kLabel,
     Font::Window, true},
    {ControlId::Label7, L"STATIC", ControlId::GroupBox2, 29, 143, 80, 13, L"The City Name is",
     kLabel, Font::Window, false},
    {ControlId::Image2, L"STATIC", ControlId::GroupBox2, 53, 184, 177, 25, L"", kPicture,
     Font::Window, false},
    {ControlId::Label9, L"STATIC", ControlId::GroupBox2, 53, 234, 30, 19, L"ABC", kLabel,
     Font::Result, false},
    {ControlId::Edit2, L"EDIT", ControlId::GroupBox2, 101, 37, 121, 21, L"",
     WS_TABSTOP | ES_AUTOHSCROLL, Font::Window, true},
    {ControlId::Button2, L"BUTTON", ControlId::GroupBox2, 29, 88, 193, 25, L"Query City Name",
     WS_TABSTOP | BS_PUSHBUTTON, Font::Window, true},
};

const Layout& LayoutOf(ControlId id) {
  return *std::find_if(std::begin(kLayout), std::end(kLayout),
                       [id](const Layout& control) { return control.id == id; });
}

bool IsLabel(ControlId id) {
  const Layout& control = LayoutOf(id);
  return std::wstring_view(control.window_class) == L"STATIC" &&
         (control.style & SS_TYPEMASK) != SS_BITMAP;
}

int Id(ControlId id) { return static_cast<int>(id); }

HFONT MakeFont(int height, const wchar_t* face, bool underline) {
  return ::CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, underline, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face);
}

void RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSEXW window_class{};
  if (::GetClassInfoExW(instance, kWindowClass, &window_class)) return;
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = ::DefWindowProcW;  // until the window's own takes over
  window_class.hInstance = instance;
  window_class.hIcon = ::LoadIconW(instance, L"IDI_ICON1");
  window_class.hIconSm = static_cast<HICON>(
      ::LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                   ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kWindowClass;
  ::RegisterClassExW(&window_class);
}

}  // namespace

FormWindow::FormWindow(Shell* shell, std::string program_folder, std::string picture_folder)
    : shell_(shell ? shell : Shell::Standard()),
      form_(*this, std::move(program_folder), std::move(picture_folder)) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  RegisterWindowClass(instance);

  // The fonts at this screen's resolution, and the layout's scale from them.
  HDC screen = ::GetDC(nullptr);
  const int pixels_per_inch = ::GetDeviceCaps(screen, LOGPIXELSY);
  font_ = MakeFont(::MulDiv(8, pixels_per_inch, 72), L"Tahoma", false);
  HGDIOBJ previous = ::SelectObject(screen, font_);
  TEXTMETRICW metrics{};
  if (::GetTextMetricsW(screen, &metrics)) text_height_ = metrics.tmHeight;
  ::SelectObject(screen, previous);
  ::ReleaseDC(nullptr, screen);
  notice_font_ = MakeFont(Scale(11), L"Verdana", false);
  link_font_ = MakeFont(Scale(11), L"Verdana", true);
  result_font_ = MakeFont(Scale(16), L"Tahoma", false);

  // The outer size that gives the layout's client area, centred on the work area.
  const DWORD style = WS_OVERLAPPEDWINDOW;
  RECT outer{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
  ::AdjustWindowRectEx(&outer, style, FALSE, 0);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  window_ = ::CreateWindowExW(0, kWindowClass, L"Form1", style,
                              work.left + (work.right - work.left - width) / 2,
                              work.top + (work.bottom - work.top - height) / 2, width, height,
                              nullptr, nullptr, instance, nullptr);
  ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure));
  CreateControls();

  RECT built{};
  ::GetWindowRect(window_, &built);
  kept_size_ = {built.right - built.left, built.bottom - built.top};
  built_ = true;
  Enter(&TForm1::FormCreate);
}

FormWindow::~FormWindow() {
  if (::IsWindow(window_)) {
    ends_program_ = false;
    ::DestroyWindow(window_);
  }
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(font_), static_cast<HGDIOBJ>(notice_font_),
                         static_cast<HGDIOBJ>(link_font_), static_cast<HGDIOBJ>(result_font_),
                         static_cast<HGDIOBJ>(banner_), static_cast<HGDIOBJ>(pictures_[0]),
                         static_cast<HGDIOBJ>(pictures_[1])}) {
    if (object) ::DeleteObject(object);
  }
}

std::string FormWindow::DefaultProgramFolder() { return ExecutableFolder(); }

std::string FormWindow::DefaultPictureFolder() { return "d:\\fax\\pic"; }

int FormWindow::Scale(int pixels) const {
  return ::MulDiv(pixels, text_height_, kDesignTextHeight);
}

HWND FormWindow::Handle(ControlId id) const { return ::GetDlgItem(window_, Id(id)); }

void FormWindow::CreateControls() {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  for (const Layout& control : kLayout) {
    int left = control.left;
    int top = control.top;
    if (control.panel != control.id) {
      const Layout& panel = LayoutOf(control.panel);
      left += panel.left;
      top += panel.top;
    }
    const DWORD style = WS_CHILD | control.style | (control.visible ? WS_VISIBLE : 0);
    const DWORD extended =
        control.window_class == std::wstring_view(L"EDIT") ? WS_EX_CLIENTEDGE : 0;
    HWND created = ::CreateWindowExW(
        extended, control.window_class, control.caption, style, Scale(left), Scale(top),
        Scale(control.width), Scale(control.height), window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id(control.id))), instance, nullptr);
    HFONT font = font_;
    if (control.font == Font::Notice) font = notice_font_;
    if (control.font == Font::Link) font = link_font_;
    if (control.font == Font::Result) font = result_font_;
    ::SendMessageW(created, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (IsLabel(control.id)) FitLabel(control.id);
  }
  // No length limit in the edit fields.
  for (ControlId edit : {ControlId::Edit1, ControlId::Edit2}) {
    ::SendMessageW(Handle(edit), EM_SETLIMITTEXT, 0, 0);
  }

  // The banner, stretched with the layout on a screen that scales it.
  HBITMAP banner = static_cast<HBITMAP>(
      ::LoadImageW(instance, L"BANNER", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (banner != nullptr) {
    const int width = Scale(625);
    const int height = Scale(81);
    banner_ = static_cast<HBITMAP>(::CopyImage(banner, IMAGE_BITMAP, width, height, 0));
    ::DeleteObject(banner);
    ::SendMessageW(Handle(ControlId::Image3), STM_SETIMAGE, IMAGE_BITMAP,
                   reinterpret_cast<LPARAM>(banner_));
  }
}

void FormWindow::FitLabel(ControlId id) {
  HWND label = Handle(id);
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(label)), L'\0');
  ::GetWindowTextW(label, text.data(), static_cast<int>(text.size()) + 1);
  HDC dc = ::GetDC(label);
  HGDIOBJ previous =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  SIZE extent{0, 0};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  ::SelectObject(dc, previous);
  ::ReleaseDC(label, dc);

  int width = extent.cx;
  const Layout& layout = LayoutOf(id);
  if (layout.panel != id) {
    const Layout& panel = LayoutOf(layout.panel);
    width = std::min(width, Scale(panel.width - layout.left) - 2);
  }
  ::SetWindowPos(label, nullptr, 0, 0, width, metrics.tmHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::Show(int show_command) {
  ::ShowWindow(window_, show_command);
  ::SetFocus(Handle(ControlId::Edit1));
  ::UpdateWindow(window_);
}

void FormWindow::Enter(void (TForm1::*handler)()) {
  ++handlers_running_;
  form_.Dispatch(handler);
  --handlers_running_;
  if (handlers_running_ == 0 && close_pending_) {
    close_pending_ = false;
    ::DestroyWindow(window_);
  }
}

void FormWindow::Deliver(MSG& message) {
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
      (message.hwnd == window_ || ::IsChild(window_, message.hwnd))) {
    // No default button: Enter presses only a button that has the focus.
    for (ControlId button : {ControlId::Button1, ControlId::Button2}) {
      if (message.hwnd == Handle(button)) {
        ::SendMessageW(window_, WM_COMMAND, MAKEWPARAM(Id(button), BN_CLICKED),
                       reinterpret_cast<LPARAM>(message.hwnd));
      }
    }
    return;
  }
  if (::IsWindow(window_) && ::IsDialogMessageW(window_, &message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

LRESULT CALLBACK FormWindow::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  auto* form = reinterpret_cast<FormWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return ::DefWindowProcW(window, message, wparam, lparam);
  return form->OnMessage(message, wparam, lparam);
}

LRESULT FormWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      const int code = HIWORD(wparam);
      if (code == BN_CLICKED && id == Id(ControlId::Button1)) Enter(&TForm1::Button1Click);
      if (code == BN_CLICKED && id == Id(ControlId::Button2)) Enter(&TForm1::Button2Click);
      // A double-click on the banner or the address sends STN_DBLCLK for its
      // second press, which is no click of its own.
      if (code == STN_CLICKED && id == Id(ControlId::Image3)) Enter(&TForm1::Image3Click);
      if (code == STN_CLICKED && id == Id(ControlId::Label8)) Enter(&TForm1::Label8Click);
      return 0;  // IDOK and IDCANCEL from Enter and Esc do nothing
    }
    case WM_NEXTDLGCTL: {
      // Tab and Shift+Tab, as IsDialogMessage asks for them; entering an edit
      // field selects its text.
      HWND next = lparam ? reinterpret_cast<HWND>(wparam)
                         : ::GetNextDlgTabItem(window_, ::GetFocus(), wparam != 0);
      if (next != nullptr) {
        ::SetFocus(next);
        wchar_t window_class[8] = {};
        ::GetClassNameW(next, window_class, 8);
        if (std::wstring_view(window_class) == L"Edit") ::SendMessageW(next, EM_SETSEL, 0, -1);
      }
      return 0;
    }
    case WM_ACTIVATE:
      // Where the focus was when the window was left, it is again on return.
      if (LOWORD(wparam) == WA_INACTIVE) {
        focus_ = ::GetFocus();
      } else if (focus_ != nullptr && ::IsChild(window_, focus_)) {
        ::SetFocus(focus_);
        return 0;
      }
      break;
    case WM_SETCURSOR: {
      const auto over = reinterpret_cast<HWND>(wparam);
      if (over == Handle(ControlId::Image3) || over == Handle(ControlId::Label8)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    }
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
      const bool blue =
          id == Id(ControlId::Label4) || id == Id(ControlId::Label9) || id == Id(ControlId::Label8);
      ::SetTextColor(dc, blue ? RGB(0, 0, 255) : ::GetSysColor(COLOR_WINDOWTEXT));
      ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_WINDOWPOSCHANGING: {
      // Every change of size, by the border, maximising or a program, is
      // answered with the size the window keeps; a minimised window is left
      // to the system.
      auto* position = reinterpret_cast<WINDOWPOS*>(lparam);
      if (built_ && !(position->flags & SWP_NOSIZE) && !::IsIconic(window_)) {
        int width = position->cx;
        int height = position->cy;
        bool resize = true;
        form_.FormCanResize(width, height, resize);
        if (resize) {
          position->cx = width;
          position->cy = height;
        }
      }
      return 0;
    }
    case WM_CLOSE:
      // A handler that is still running (a scan that processes events) runs to
      // its end first; the window is hidden meanwhile.
      if (handlers_running_ > 0) {
        close_pending_ = true;
        ::ShowWindow(window_, SW_HIDE);
      } else {
        ::DestroyWindow(window_);
      }
      return 0;
    case WM_DESTROY:
      if (ends_program_) ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wparam, lparam);
}

HWND FormWindow::ControlFor(Control control) const {
  switch (control) {
    case Control::Edit1:
      return Handle(ControlId::Edit1);
    case Control::Edit2:
      return Handle(ControlId::Edit2);
    case Control::Label2:
      return Handle(ControlId::Label2);
    case Control::Label3:
      return Handle(ControlId::Label3);
    case Control::Label4:
      return Handle(ControlId::Label4);
    case Control::Label7:
      return Handle(ControlId::Label7);
    case Control::Label9:
      return Handle(ControlId::Label9);
    case Control::Image1:
      return Handle(ControlId::Image1);
    case Control::Image2:
      return Handle(ControlId::Image2);
  }
  return nullptr;
}

std::string FormWindow::Text(Control edit) {
  HWND field = ControlFor(edit);
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(field)), L'\0');
  ::GetWindowTextW(field, text.data(), static_cast<int>(text.size()) + 1);
  return Narrow(text, CP_UTF8);
}

void FormWindow::SetCaption(Control label, std::string_view text) {
  ::SetWindowTextW(ControlFor(label), Widen(text, CP_UTF8).c_str());
  FitLabel(static_cast<ControlId>(::GetDlgCtrlID(ControlFor(label))));
}

void FormWindow::SetVisible(Control control, bool visible) {
  ::ShowWindow(ControlFor(control), visible ? SW_SHOWNA : SW_HIDE);
}

void FormWindow::SetPicture(ControlId id, HBITMAP picture) {
  HBITMAP& held = pictures_[id == ControlId::Image1 ? 0 : 1];
  auto* replaced = reinterpret_cast<HBITMAP>(
      ::SendMessageW(Handle(id), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
  // Common controls 6 may hand back a copy of their own; both go.
  if (replaced != nullptr && replaced != held) ::DeleteObject(replaced);
  if (held != nullptr) ::DeleteObject(held);
  held = picture;
}

void FormWindow::ClearPicture(Control box) {
  SetPicture(static_cast<ControlId>(::GetDlgCtrlID(ControlFor(box))), nullptr);
}

void FormWindow::LoadPicture(Control box, const std::string& path) {
  const ControlId id = static_cast<ControlId>(::GetDlgCtrlID(ControlFor(box)));
  const Layout& layout = LayoutOf(id);
  SetPicture(id, LoadGifPicture(path, Scale(layout.width), Scale(layout.height),
                                ::GetSysColor(COLOR_BTNFACE)));
}

void FormWindow::SetWindowCaption(std::string_view text) {
  ::SetWindowTextW(window_, Widen(text, CP_UTF8).c_str());
}

WindowSize FormWindow::KeptSize() { return {kept_size_.cx, kept_size_.cy}; }

void FormWindow::ShowMessage(std::string_view text) {
  shell_->ShowMessage(window_, Widen(text, CP_UTF8));
}

void FormWindow::ShowError(std::string_view text) {
  shell_->ShowError(window_, Widen(text, CP_UTF8));
}

void FormWindow::ProcessEvents() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The program ends once the running handlers have returned: the quit
      // is left for the event loop.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Deliver(message);
  }
}

void FormWindow::OpenPage(const std::string& address) { shell_->OpenPage(window_, address); }
