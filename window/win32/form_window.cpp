#include "window/win32/form_window.h"

#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "directory/file_system.h"
#include "directory/wide_text_win32.h"
#include "window/win32/gif_picture.h"
#include "window/win32/shell.h"
#include "window/win32/suggestion_list.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TForm1";
// The window font's text height at 96 pixels per inch, which the layout's
// sizes are given for.
constexpr int kDesignTextHeight = 13;

int Id(Control control) { return static_cast<int>(control); }

// The row of the control whose id is id, or nullptr for an id that is none of
// the layout's (IDOK, IDCANCEL).
const ControlLayout* RowOf(int id) {
  for (const ControlLayout& row : kFormLayout) {
    if (Id(row.control) == id) return &row;
  }
  return nullptr;
}

// The window class and style that draw each kind of control.
struct NativeControl {
  ControlKind kind;
  const wchar_t* window_class;
  DWORD style;
};
constexpr NativeControl kNativeControls[] = {
    {ControlKind::Label, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {ControlKind::Picture, L"STATIC", SS_BITMAP},
    {ControlKind::Edit, L"EDIT", ES_AUTOHSCROLL},
    {ControlKind::Button, L"BUTTON", BS_PUSHBUTTON},
    {ControlKind::GroupBox, L"BUTTON", BS_GROUPBOX},
};

const NativeControl& NativeOf(ControlKind kind) {
  return *std::find_if(std::begin(kNativeControls), std::end(kNativeControls),
                       [kind](const NativeControl& native) { return native.kind == kind; });
}

DWORD WindowStyleOf(const ControlLayout& row) {
  DWORD style = WS_CHILD | NativeOf(row.kind).style | (row.visible ? WS_VISIBLE : 0) |
                (row.tab_stop ? WS_TABSTOP : 0);
  // A STATIC tells its clicks only when asked to.
  if (row.clickable && (row.kind == ControlKind::Label || row.kind == ControlKind::Picture)) {
    style |= SS_NOTIFY;
  }
  return style;
}

// A font of the style, with text height pixels high.
HFONT MakeFont(int height, const FontStyle& style) {
  return ::CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, style.underlined, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, Widen(style.face, CP_UTF8).c_str());
}

// The window's class: a dialog's, whose procedure leaves what it does not
// handle to the dialog manager (DefDlgProcW), which keeps its state in the
// window's extra bytes.
void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW window_class{};
  if (::GetClassInfoExW(instance, kWindowClass, &window_class)) return;
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.cbWndExtra = DLGWINDOWEXTRA;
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
  RegisterWindowClass(instance, &WindowProcedure);

  // The fonts at this screen's resolution, and the layout's scale from them.
  HDC screen = ::GetDC(nullptr);
  const int pixels_per_inch = ::GetDeviceCaps(screen, LOGPIXELSY);
  HFONT& window_font = fonts_[static_cast<int>(FontRole::Window)];
  window_font = MakeFont(::MulDiv(StyleOf(FontRole::Window).points, pixels_per_inch, 72),
                         StyleOf(FontRole::Window));
  HGDIOBJ previous = ::SelectObject(screen, window_font);
  TEXTMETRICW metrics{};
  if (::GetTextMetricsW(screen, &metrics)) text_height_ = metrics.tmHeight;
  ::SelectObject(screen, previous);
  ::ReleaseDC(nullptr, screen);
  // The other fonts scale with the window font's text, as the layout does.
  for (const FontRole role : {FontRole::Notice, FontRole::Link, FontRole::Result}) {
    fonts_[static_cast<int>(role)] =
        MakeFont(Scale(::MulDiv(StyleOf(role).points, 96, 72)), StyleOf(role));
  }

  // The outer size that gives the layout's client area, centred on the work area.
  const DWORD style = WS_OVERLAPPEDWINDOW;
  RECT outer{0, 0, Scale(kFormWidth), Scale(kFormHeight)};
  ::AdjustWindowRectEx(&outer, style, FALSE, 0);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  window_ = ::CreateWindowExW(0, kWindowClass, Widen(kFormName, CP_UTF8).c_str(), style,
                              work.left + (work.right - work.left - width) / 2,
                              work.top + (work.bottom - work.top - height) / 2, width, height,
                              nullptr, nullptr, instance, this);
  CreateControls();
  suggestions_ = std::make_unique<SuggestionList>(
      window_, fonts_[static_cast<int>(FontRole::Window)],
      std::initializer_list<Control>{Control::Edit1, Control::Edit2},
      [this](Control edit, std::size_t row) { ChooseSuggestion(edit, row); });

  RECT built{};
  ::GetWindowRect(window_, &built);
  form_.KeepSize(built.right - built.left, built.bottom - built.top);
  Enter(&TForm1::FormCreate);
}

FormWindow::~FormWindow() {
  suggestions_.reset();
  if (::IsWindow(window_)) {
    ends_program_ = false;
    ::DestroyWindow(window_);
  }
  for (HFONT font : fonts_) {
    if (font) ::DeleteObject(font);
  }
  for (HBITMAP bitmap : {banner_, pictures_[0], pictures_[1]}) {
    if (bitmap) ::DeleteObject(bitmap);
  }
}

std::string FormWindow::DefaultProgramFolder() { return ExecutableFolder(); }

std::string FormWindow::DefaultPictureFolder() { return "d:\\fax\\pic"; }

int FormWindow::Scale(int pixels) const {
  return ::MulDiv(pixels, text_height_, kDesignTextHeight);
}

HWND FormWindow::Handle(Control control) const { return ::GetDlgItem(window_, Id(control)); }

HWND FormWindow::SuggestionsHandle() const { return suggestions_->Handle(); }

void FormWindow::CloseSuggestions() {
  // Messages that come while the window is built or destroyed find no list.
  if (suggestions_) suggestions_->Close();
}

void FormWindow::CreateControls() {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  for (const ControlLayout& row : kFormLayout) {
    int left = row.left;
    int top = row.top;
    if (row.panel) {
      left += LayoutOf(*row.panel).left;
      top += LayoutOf(*row.panel).top;
    }
    const DWORD extended = row.kind == ControlKind::Edit ? WS_EX_CLIENTEDGE : 0;
    HWND created = ::CreateWindowExW(
        extended, NativeOf(row.kind).window_class, Widen(row.caption, CP_UTF8).c_str(),
        WindowStyleOf(row), Scale(left), Scale(top), Scale(row.width), Scale(row.height), window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id(row.control))), instance, nullptr);
    ::SendMessageW(created, WM_SETFONT,
                   reinterpret_cast<WPARAM>(fonts_[static_cast<int>(row.font)]), FALSE);
    // No length limit in the edit fields.
    if (row.kind == ControlKind::Edit) ::SendMessageW(created, EM_SETLIMITTEXT, 0, 0);
    if (row.kind == ControlKind::Label) FitLabel(row.control);
  }

  // The banner, stretched with the layout on a screen that scales it.
  HBITMAP banner = static_cast<HBITMAP>(
      ::LoadImageW(instance, L"BANNER", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (banner != nullptr) {
    const ControlLayout& box = LayoutOf(Control::Image3);
    banner_ = static_cast<HBITMAP>(
        ::CopyImage(banner, IMAGE_BITMAP, Scale(box.width), Scale(box.height), 0));
    ::DeleteObject(banner);
    ::SendMessageW(Handle(Control::Image3), STM_SETIMAGE, IMAGE_BITMAP,
                   reinterpret_cast<LPARAM>(banner_));
  }
}

void FormWindow::FitLabel(Control control) {
  HWND label = Handle(control);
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
  const ControlLayout& layout = LayoutOf(control);
  if (layout.panel) width = std::min(width, Scale(LayoutOf(*layout.panel).width - layout.left) - 2);
  ::SetWindowPos(label, nullptr, 0, 0, width, metrics.tmHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::Show(int show_command) {
  // Activated, the window gives the focus to its first tab stop, Edit1.
  ::ShowWindow(window_, show_command);
  ::UpdateWindow(window_);
}

void FormWindow::Enter(TForm1::Handler handler) {
  Enter([this, handler] { form_.Dispatch(handler); });
}

void FormWindow::Enter(const std::function<void()>& handler) {
  ++handlers_running_;
  handler();
  --handlers_running_;
  if (handlers_running_ == 0 && close_pending_) {
    close_pending_ = false;
    ::DestroyWindow(window_);
  }
}

void FormWindow::Deliver(MSG& message) {
  if (::IsWindow(window_) && ::IsDialogMessageW(window_, &message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

LRESULT CALLBACK FormWindow::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    form->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<FormWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return ::DefDlgProcW(window, message, wparam, lparam);
  return form->OnMessage(message, wparam, lparam);
}

LRESULT FormWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      // BN_CLICKED from a button, STN_CLICKED from a label or picture (both
      // 0). A double-click on the banner or the address sends STN_DBLCLK for
      // its second press, which is no click of its own.
      const int id = LOWORD(wparam);
      if (id == Id(Control::Edit1) || id == Id(Control::Edit2)) {
        if (HIWORD(wparam) == EN_CHANGE && !setting_text_) {
          OfferSuggestions(static_cast<Control>(id));
        } else if (HIWORD(wparam) == EN_KILLFOCUS) {
          CloseSuggestions();
        }
        return 0;
      }
      if (HIWORD(wparam) != BN_CLICKED) return 0;
      if (id == IDOK) {
        // Enter anywhere but on the default button, of which there is none:
        // it presses the button that has the focus, however it got it, and
        // does nothing in a field. The dialog manager would press only a
        // button that Tab had made the default.
        const ControlLayout* focused = RowOf(::GetDlgCtrlID(::GetFocus()));
        if (focused != nullptr && focused->kind == ControlKind::Button && focused->clickable &&
            ::IsChild(window_, ::GetFocus())) {
          Enter(TForm1::ClickHandler(focused->control));
        }
        return 0;
      }
      const ControlLayout* row = RowOf(id);
      if (row != nullptr && row->clickable) {
        CloseSuggestions();
        Enter(TForm1::ClickHandler(row->control));
      }
      return 0;  // IDCANCEL from Esc does nothing
    }
    case WM_SETCURSOR: {
      const auto over = reinterpret_cast<HWND>(wparam);
      const ControlLayout* row = ::IsChild(window_, over) ? RowOf(::GetDlgCtrlID(over)) : nullptr;
      if (row != nullptr && row->pointer == Pointer::Hand) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    }
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      const ControlLayout* row = RowOf(::GetDlgCtrlID(reinterpret_cast<HWND>(lparam)));
      const bool blue = row != nullptr && StyleOf(row->font).blue;
      ::SetTextColor(dc, blue ? RGB(0, 0, 255) : ::GetSysColor(COLOR_WINDOWTEXT));
      ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_WINDOWPOSCHANGING: {
      // Every change of size, by the border, maximising or a program, is
      // answered with the size the window keeps; a minimised window is left
      // to the system.
      auto* position = reinterpret_cast<WINDOWPOS*>(lparam);
      if (!(position->flags & SWP_NOSIZE) && !::IsIconic(window_)) {
        bool resize = true;
        form_.FormCanResize(position->cx, position->cy, resize);
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) CloseSuggestions();
      break;
    case WM_WINDOWPOSCHANGED:
      // Moved, hidden or minimised: the list no longer stands under its field.
      if (suggestions_) suggestions_->FollowField();
      break;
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
  // Tab and Shift+Tab (WM_NEXTDLGCTL from IsDialogMessage), the selection of
  // a field's text as it is entered, and the focus kept while the window is
  // inactive and given back when it is activated again are the dialog
  // manager's.
  return ::DefDlgProcW(window_, message, wparam, lparam);
}

std::string FormWindow::Text(Control edit) {
  HWND field = Handle(edit);
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(field)), L'\0');
  ::GetWindowTextW(field, text.data(), static_cast<int>(text.size()) + 1);
  return Narrow(text, CP_UTF8);
}

void FormWindow::SetText(Control edit, std::string_view text) {
  HWND field = Handle(edit);
  setting_text_ = true;
  ::SetWindowTextW(field, Widen(text, CP_UTF8).c_str());
  setting_text_ = false;
  // The caret after the text, as if it had been typed.
  const int length = ::GetWindowTextLengthW(field);
  ::SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
}

void FormWindow::OfferSuggestions(Control edit) {
  // Text written into a field that the user is not in is no typing of theirs.
  if (::GetFocus() != Handle(edit)) {
    CloseSuggestions();
    return;
  }
  std::vector<SuggestionRow> rows;
  RunHandler(*this, [this, edit, &rows] { rows = form_.SuggestionsFor(edit); });
  suggestions_->Show(edit, rows);
}

void FormWindow::ChooseSuggestion(Control edit, std::size_t row) {
  Enter([this, edit, row] { RunHandler(*this, [&] { form_.ChooseSuggestion(edit, row); }); });
}

void FormWindow::SetCaption(Control label, std::string_view text) {
  ::SetWindowTextW(Handle(label), Widen(text, CP_UTF8).c_str());
  FitLabel(label);
}

void FormWindow::SetVisible(Control control, bool visible) {
  ::ShowWindow(Handle(control), visible ? SW_SHOWNA : SW_HIDE);
}

void FormWindow::SetPicture(Control box, HBITMAP picture) {
  HBITMAP& held = pictures_[box == Control::Image1 ? 0 : 1];
  auto* replaced = reinterpret_cast<HBITMAP>(
      ::SendMessageW(Handle(box), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
  // Common controls 6 may hand back a copy of their own; both go.
  if (replaced != nullptr && replaced != held) ::DeleteObject(replaced);
  if (held != nullptr) ::DeleteObject(held);
  held = picture;
}

void FormWindow::ClearPicture(Control box) { SetPicture(box, nullptr); }

void FormWindow::ShowPicture(Control box, std::string_view gif) {
  const ControlLayout& layout = LayoutOf(box);
  SetPicture(box, DecodeGifPicture(gif, Scale(layout.width), Scale(layout.height),
                                   ::GetSysColor(COLOR_BTNFACE)));
}

void FormWindow::SetWindowCaption(std::string_view text) {
  ::SetWindowTextW(window_, Widen(text, CP_UTF8).c_str());
}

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
