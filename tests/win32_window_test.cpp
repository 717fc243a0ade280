// The Windows window driven through its real controls, as a screen reader or
// a test tool sees them: text set with WM_SETTEXT, buttons pressed with
// BM_CLICK, keys and clicks handed to the window as its event loop hands
// them, and every STATIC read back for its text, its visibility and the
// picture it holds. Runs under Wine on a display of its own. Each behaviour is
// checked once, for the wiring: the rules behind it are tested where they live
// (typed text and aliases in the core's tests, the panels, pictures' folders and
// nested queries in area_code_unit_test.cpp).
//
// A recording shell stands in for the boxes and the browser, except in the
// tests of the real boxes, which read and close them from a second thread.

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "directory/file_system.h"
#include "directory/wide_text_win32.h"
#include "tests/gif_fixtures.h"
#include "tests/test_files.h"
#include "window/form_layout.h"
#include "window/win32/application.h"
#include "window/win32/form_window.h"
#include "window/win32/shell.h"

namespace {

class RecordingShell : public Shell {
 public:
  void ShowMessage(HWND, const std::wstring& text) override { messages.push_back(text); }
  void ShowError(HWND, const std::wstring& text) override { errors.push_back(text); }
  void OpenPage(HWND, const std::string& address) override { pages.push_back(address); }
  std::vector<std::wstring> messages, errors;
  std::vector<std::string> pages;
};

constexpr std::string_view kDirectory =
    "Beijing -- 010 --- beijing\r\n"
    "Shanghai -- 021 --- shanghai\r\n"
    "Shaanxi -- 029 --- xi'an\r\n"
    "Xinjiang -- 0991 --- wulumuqi\r\n"
    "Guangdong -- 0755 --- shenzhen\r\n"
    "Nowhere -- 0888 --- averyveryverylongcitynamethatrunswellpastthepanelsedge\r\n"
    "Symbols -- 0801 --- a&b\r\n";

const std::vector<Control> kCityResult = {Control::Label2, Control::Label3, Control::Label4,
                                          Control::Image1};
const std::vector<Control> kCodeResult = {Control::Label7, Control::Label9, Control::Image2};

std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)), L'\0');
  ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()) + 1);
  return text;
}

RECT WindowRect(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

SIZE SizeOf(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }

int ScreenDpi() {
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi;
}

// The window font's text height on this screen: 13 pixels at 96 pixels per
// inch, which the layout is given for.
int WindowTextHeight() {
  HDC screen = ::GetDC(nullptr);
  HFONT tahoma = ::CreateFontW(-::MulDiv(8, ::GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0,
                               FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  HGDIOBJ previous = ::SelectObject(screen, tahoma);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(screen, &metrics);
  ::SelectObject(screen, previous);
  ::DeleteObject(tahoma);
  ::ReleaseDC(nullptr, screen);
  return metrics.tmHeight;
}

// A size of the layout on this screen, which scales everything by the window
// font's text height over its 13 pixels at 96 pixels per inch.
int ScaleToScreen(int pixels) { return ::MulDiv(pixels, WindowTextHeight(), 13); }

LOGFONTW FontOf(HWND control) {
  LOGFONTW font{};
  ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
  return font;
}

// How wide the control's text is in its font.
int TextWidth(HWND control) {
  HDC dc = ::GetDC(control);
  HGDIOBJ previous =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
  const std::wstring text = TextOf(control);
  SIZE extent{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  ::SelectObject(dc, previous);
  ::ReleaseDC(control, dc);
  return extent.cx;
}

// The colour the window has a STATIC draw its text in.
COLORREF TextColourOf(HWND control) {
  HDC dc = ::GetDC(control);
  ::SendMessageW(::GetParent(control), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(control));
  const COLORREF colour = ::GetTextColor(dc);
  ::ReleaseDC(control, dc);
  return colour;
}

class Win32WindowTest : public ::testing::Test {
 protected:
  void Open(std::string_view directory = kDirectory) {
    program_.Write("areacode.txt", directory);
    Create();
    form_->Show(SW_SHOWNORMAL);
  }
  void Create(std::string program_folder = "") {
    if (program_folder.empty()) program_folder = program_.path().string();
    form_ = std::make_unique<FormWindow>(&shell_, program_folder, pictures_.path().string());
  }

  HWND Window() { return form_->Handle(); }
  HWND Item(Control id) { return form_->Handle(id); }
  std::wstring Text(Control id) { return TextOf(Item(id)); }
  bool Visible(Control id) { return (::GetWindowLongPtrW(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }
  std::vector<Control> Shown(const std::vector<Control>& controls) {
    std::vector<Control> shown;
    for (const Control id : controls) {
      if (Visible(id)) shown.push_back(id);
    }
    return shown;
  }
  // A control's rectangle in the window's client area.
  RECT Place(Control id) {
    RECT rect = WindowRect(Item(id));
    ::MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  void Ask(Control edit, const std::wstring& text) {
    ::SendMessageW(Item(edit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::SendMessageW(Item(edit == Control::Edit1 ? Control::Button1 : Control::Button2), BM_CLICK, 0,
                   0);
  }
  void AskCity(const std::wstring& text) { Ask(Control::Edit1, text); }
  void AskCode(const std::wstring& text) { Ask(Control::Edit2, text); }

  // A key as the event loop hands it to the window: down, then up.
  void Key(HWND to, UINT key) {
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
      MSG delivered{to, message, key, 0, 0, {}};
      form_->Deliver(delivered);
    }
  }
  // Holds Shift down, as far as the keys that follow can tell, or lets it go.
  void ShiftKey(bool down) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
  }
  // Text typed into a field as the keyboard types it: the field gets the
  // focus, then a WM_CHAR for each UTF-16 unit ("\b" erases one).
  void Type(Control edit, std::wstring_view text) {
    if (::GetFocus() != Item(edit)) ::SetFocus(Item(edit));
    for (const wchar_t unit : text) {
      MSG typed{Item(edit), WM_CHAR, unit, 1, 0, {}};
      form_->Deliver(typed);
    }
  }
  // The list of places as a screen reader finds it: the ListView in the popup
  // that the window owns.
  HWND Popup() { return form_->SuggestionsHandle(); }
  HWND List() { return ::FindWindowExW(Popup(), nullptr, WC_LISTVIEWW, nullptr); }
  bool ListOpen() { return ::IsWindowVisible(Popup()) != FALSE; }
  // The open list's rows, each its place and its code ("朝阳区 北京市|010");
  // none while it is closed.
  std::vector<std::wstring> Rows() {
    std::vector<std::wstring> rows;
    if (!ListOpen()) return rows;
    const int count = static_cast<int>(::SendMessageW(List(), LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
      std::wstring shown;
      for (const int column : {0, 1}) {
        wchar_t text[256] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = 256;
        ::SendMessageW(List(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                       reinterpret_cast<LPARAM>(&item));
        shown += column == 0 ? std::wstring(text) + L"|" : std::wstring(text);
      }
      rows.push_back(shown);
    }
    return rows;
  }
  // The selected row; -1 for none.
  int SelectedRow() {
    return static_cast<int>(::SendMessageW(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                           MAKELPARAM(LVNI_SELECTED, 0)));
  }
  RECT RowRect(int row) {
    RECT rect{LVIR_BOUNDS, 0, 0, 0};
    ::SendMessageW(List(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&rect));
    return rect;
  }
  // A click of the left button in the middle of a row of the list.
  void ClickRow(int row) {
    const RECT rect = RowRect(row);
    const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
      MSG delivered{List(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0u, point, 0, {}};
      form_->Deliver(delivered);
    }
  }

  void Mouse(Control id, UINT message) {
    MSG delivered{Item(id), message, MK_LBUTTON, MAKELPARAM(2, 2), 0, {}};
    if (message == WM_LBUTTONUP) delivered.wParam = 0;
    form_->Deliver(delivered);
  }

  // The colour of a pixel of the picture a box holds; CLR_INVALID for none.
  COLORREF PicturePixel(Control box, int x, int y) {
    auto* bitmap =
        reinterpret_cast<HBITMAP>(::SendMessageW(Item(box), STM_GETIMAGE, IMAGE_BITMAP, 0));
    if (bitmap == nullptr) return CLR_INVALID;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = ::SelectObject(dc, bitmap);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    return colour;
  }
  SIZE PictureSize(Control box) {
    auto* bitmap =
        reinterpret_cast<HBITMAP>(::SendMessageW(Item(box), STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP info{};
    if (bitmap == nullptr || !::GetObjectW(bitmap, sizeof info, &info)) return {0, 0};
    return {info.bmWidth, info.bmHeight};
  }

  ScratchFolder program_;
  ScratchFolder pictures_;
  RecordingShell shell_;
  std::unique_ptr<FormWindow> form_;
};

TEST_F(Win32WindowTest, OpensCentredWithItsCaptionAndClientArea) {
  Open();
  EXPECT_EQ(TextOf(Window()), L"Kestrova 2009");
  RECT client{};
  ::GetClientRect(Window(), &client);
  EXPECT_EQ(client.right, 625);
  EXPECT_EQ(client.bottom, 462);
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const RECT outer = WindowRect(Window());
  EXPECT_LE(std::abs((outer.left + outer.right) - (work.left + work.right)), 2);
  EXPECT_LE(std::abs((outer.top + outer.bottom) - (work.top + work.bottom)), 2);
  EXPECT_TRUE(::IsWindowVisible(Window()));
  EXPECT_EQ(::GetWindow(Window(), GW_OWNER), nullptr) << "owns its taskbar button";
  EXPECT_TRUE(shell_.errors.empty());
}

// Every row of kFormLayout is a real control with its id, of its class and
// style, where the table puts it (within its panel), with its caption, font
// and colour, pointer and tab stop, shown or hidden as at start. A label is
// as wide as its caption in its font, whatever the font that stands in for
// Verdana measures.
TEST_F(Win32WindowTest, EachControlIsBuiltFromTheLayoutTable) {
  Open();
  const int dpi = ScreenDpi();
  for (const ControlLayout& row : kFormLayout) {
    SCOPED_TRACE(row.name);
    HWND control = Item(row.control);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(control), static_cast<int>(row.control));

    wchar_t window_class[16] = {};
    ::GetClassNameW(control, window_class, 16);
    const LONG_PTR style = ::GetWindowLongPtrW(control, GWL_STYLE);
    switch (row.kind) {
      case ControlKind::Label:
        EXPECT_EQ(std::wstring(window_class), L"Static");
        EXPECT_EQ(style & SS_TYPEMASK, SS_LEFTNOWORDWRAP);
        EXPECT_TRUE(style & SS_NOPREFIX) << "an & is a character, not a mnemonic";
        break;
      case ControlKind::Picture:
        EXPECT_EQ(std::wstring(window_class), L"Static");
        EXPECT_EQ(style & SS_TYPEMASK, SS_BITMAP);
        break;
      case ControlKind::Edit:
        EXPECT_EQ(std::wstring(window_class), L"Edit");
        break;
      case ControlKind::Button:
        EXPECT_EQ(std::wstring(window_class), L"Button");
        EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON) << "no button is the default";
        break;
      case ControlKind::GroupBox:
        EXPECT_EQ(std::wstring(window_class), L"Button");
        EXPECT_EQ(style & BS_TYPEMASK, BS_GROUPBOX);
        break;
    }

    int left = row.left;
    int top = row.top;
    if (row.panel) {
      left += LayoutOf(*row.panel).left;
      top += LayoutOf(*row.panel).top;
    }
    const RECT place = Place(row.control);
    EXPECT_EQ(place.left, ScaleToScreen(left));
    EXPECT_EQ(place.top, ScaleToScreen(top));
    if (row.kind == ControlKind::Label) {
      EXPECT_EQ(place.right - place.left, TextWidth(control));
    } else {
      EXPECT_EQ(place.right - place.left, ScaleToScreen(row.width));
      EXPECT_EQ(place.bottom - place.top, ScaleToScreen(row.height));
    }
    EXPECT_EQ(Text(row.control), Widen(row.caption, CP_UTF8));

    const FontStyle font = StyleOf(row.font);
    if (row.kind != ControlKind::Picture) {  // a picture has no text, nor a font to keep
      const LOGFONTW logical = FontOf(control);
      EXPECT_EQ(Narrow(logical.lfFaceName, CP_UTF8), font.face);
      EXPECT_EQ(-logical.lfHeight, row.font == FontRole::Window
                                       ? ::MulDiv(font.points, dpi, 72)
                                       : ScaleToScreen(::MulDiv(font.points, 96, 72)));
      EXPECT_EQ(logical.lfUnderline != 0, font.underlined);
    }
    if (row.kind == ControlKind::Label || row.kind == ControlKind::Picture) {
      EXPECT_EQ(TextColourOf(control),
                font.blue ? RGB(0, 0, 255) : ::GetSysColor(COLOR_WINDOWTEXT));
      ::SendMessageW(Window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(control),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      EXPECT_EQ(::GetCursor() == ::LoadCursorW(nullptr, IDC_HAND), row.pointer == Pointer::Hand);
    }
    EXPECT_EQ(Visible(row.control), row.visible);
    EXPECT_EQ((style & WS_TABSTOP) != 0, row.tab_stop);
  }
}

TEST_F(Win32WindowTest, FontsAreTahomaVerdanaAndTheLargerTahomaForResults) {
  Open();
  const struct {
    Control id;
    const wchar_t* face;
    LONG height;
    bool underlined;
  } fonts[] = {
      {Control::Label1, L"Tahoma", -11, false},  {Control::Edit1, L"Tahoma", -11, false},
      {Control::Button2, L"Tahoma", -11, false}, {Control::Label4, L"Tahoma", -16, false},
      {Control::Label9, L"Tahoma", -16, false},  {Control::Label5, L"Verdana", -11, false},
      {Control::Label8, L"Verdana", -11, true},
  };
  for (const auto& font : fonts) {
    SCOPED_TRACE(static_cast<int>(font.id));
    LOGFONTW logical{};
    ASSERT_TRUE(
        ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(Item(font.id), WM_GETFONT, 0, 0)),
                     sizeof logical, &logical));
    EXPECT_EQ(std::wstring(logical.lfFaceName), font.face);
    EXPECT_EQ(logical.lfHeight, font.height);
    EXPECT_EQ(logical.lfUnderline != 0, font.underlined);
  }
}

// Tab and Shift+Tab go round the two panels' fields and buttons; entering a
// field selects its text, so typing replaces it.
TEST_F(Win32WindowTest, FocusStartsInCityNameAndTabCyclesThroughBothPanels) {
  Open();
  ::SendMessageW(Item(Control::Edit2), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"0755"));
  ASSERT_EQ(::GetFocus(), Item(Control::Edit1));
  for (const Control next :
       {Control::Button1, Control::Edit2, Control::Button2, Control::Edit1, Control::Button1}) {
    Key(::GetFocus(), VK_TAB);
    EXPECT_EQ(::GetFocus(), Item(next)) << static_cast<int>(next);
  }
  ShiftKey(true);
  for (const Control previous :
       {Control::Edit1, Control::Button2, Control::Edit2, Control::Button1, Control::Edit1}) {
    Key(::GetFocus(), VK_TAB);
    EXPECT_EQ(::GetFocus(), Item(previous)) << "back to " << static_cast<int>(previous);
  }
  ShiftKey(false);
  Key(::GetFocus(), VK_TAB);
  Key(::GetFocus(), VK_TAB);
  ASSERT_EQ(::GetFocus(), Item(Control::Edit2));
  DWORD start = 99, end = 99;
  ::SendMessageW(Item(Control::Edit2), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 4u);
}

// No button is the default: Enter in a field does nothing, even after Tab has
// passed a button, and Enter or Space presses the button that has the focus,
// however it got it. Esc does nothing.
TEST_F(Win32WindowTest, EnterInAnEditStartsNothingAndPressesAFocusedButton) {
  Open();
  for (const Control edit : {Control::Edit1, Control::Edit2}) {
    ::SendMessageW(Item(edit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"beijing010"));
    ::SetFocus(Item(edit));
    Key(Item(edit), VK_RETURN);
  }
  ::SetFocus(Item(Control::Edit1));
  Key(::GetFocus(), VK_TAB);  // to Button1
  Key(::GetFocus(), VK_TAB);  // to Edit2
  ASSERT_EQ(::GetFocus(), Item(Control::Edit2));
  Key(Item(Control::Edit2), VK_RETURN);
  EXPECT_TRUE(shell_.messages.empty());
  EXPECT_TRUE(Shown(kCityResult).empty());
  EXPECT_TRUE(Shown(kCodeResult).empty());

  ::SendMessageW(Item(Control::Edit1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  ::SendMessageW(Item(Control::Edit2), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  for (const UINT key : {VK_RETURN, VK_SPACE}) {
    ::SetFocus(Item(Control::Button1));
    Key(Item(Control::Button1), key);
  }
  Key(Item(Control::Button1), VK_TAB);  // to Edit2
  Key(::GetFocus(), VK_TAB);            // to Button2
  ASSERT_EQ(::GetFocus(), Item(Control::Button2));
  Key(Item(Control::Button2), VK_RETURN);
  Key(Item(Control::Button2), VK_ESCAPE);
  Key(Item(Control::Edit1), VK_ESCAPE);
  EXPECT_EQ(shell_.messages, (std::vector<std::wstring>{L"Please enter the city name!",
                                                        L"Please enter the city name!",
                                                        L"Please enter an area code!"}));
  EXPECT_TRUE(::IsWindow(Window())) << "Enter and Esc do not close the window";
}

// The focus comes back to the control that had it when the window was left
// for another and entered again.
TEST_F(Win32WindowTest, FocusComesBackWhereItWasWhenTheWindowIsActivatedAgain) {
  Open();
  for (const Control control : {Control::Button2, Control::Edit2}) {
    SCOPED_TRACE(static_cast<int>(control));
    ::SetFocus(Item(control));
    HWND other = ::CreateWindowExW(0, L"STATIC", L"Another window", WS_POPUP | WS_VISIBLE, 0, 0,
                                   100, 50, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetActiveWindow(other);
    EXPECT_EQ(::GetActiveWindow(), other);
    EXPECT_NE(::GetFocus(), Item(control));
    ::SetActiveWindow(Window());
    EXPECT_EQ(::GetActiveWindow(), Window());
    EXPECT_EQ(::GetFocus(), Item(control));
    ::DestroyWindow(other);
  }
}

// Each panel's message box; the core's tests say which texts bring it.
TEST_F(Win32WindowTest, UnusableInputShowsItsMessage) {
  Open();
  AskCity(L"010");
  AskCode(L"+86");
  EXPECT_EQ(shell_.messages, (std::vector<std::wstring>{L"Please enter the city name!",
                                                        L"Please enter an area code!"}));
  EXPECT_TRUE(Shown(kCityResult).empty());
  EXPECT_TRUE(Shown(kCodeResult).empty());
}

// Each button's query reaches the core, and its answer the real labels; a
// query that finds nothing hides its panel's result again, without a message.
TEST_F(Win32WindowTest, BothPanelsShowTheirResult) {
  Open();
  AskCity(L"xi'an");
  EXPECT_EQ(Shown(kCityResult), kCityResult);
  EXPECT_EQ(Text(Control::Label2), L"The Area/City Code for Xi'an");
  EXPECT_EQ(Text(Control::Label3), L"is");
  EXPECT_EQ(Text(Control::Label4), L"29");
  EXPECT_TRUE(Shown(kCodeResult).empty());

  AskCode(L"755");
  EXPECT_EQ(Shown(kCodeResult), kCodeResult);
  EXPECT_EQ(Text(Control::Label7), L"The City Name for 755 is");
  EXPECT_EQ(Text(Control::Label9), L"Shenzhen");

  AskCity(L"lhasa");  // nothing found: the result is hidden, no message
  EXPECT_TRUE(Shown(kCityResult).empty());
  EXPECT_EQ(Shown(kCodeResult), kCodeResult);
  EXPECT_TRUE(shell_.messages.empty());
  EXPECT_TRUE(shell_.errors.empty());
}

// Text goes between the controls and the core as UTF-8, whatever the ANSI
// code page: accented letters are recognised, Chinese characters never turn
// into letters (in GBK, the second byte of 長 is "L", which would find
// wulumuqi) but are looked for in the labels, and a name in Chinese
// characters is shown, and names its picture, as the directory spells it.
TEST_F(Win32WindowTest, TypedAndShownTextIsUtf8InEveryCodePage) {
  std::ofstream(pictures_.path() / L"\u53F0\u5317.gif", std::ios::binary) << gif::kGreen20x10;
  Open(std::string(kDirectory) + "Taiwan -- 0886 --- 台北\r\n北京市 -- 010 --- peking\r\n");
  AskCity(L"Sh\u00E0ngh\u01CEi");  // Shanghai with its tone marks
  EXPECT_EQ(Text(Control::Label4), L"21");
  AskCity(L"\u00DCr\u00FCmqi");
  EXPECT_EQ(Text(Control::Label4), L"991");
  AskCity(L"shanghai");
  EXPECT_EQ(Text(Control::Label4), L"21");
  AskCity(L"U\u0308ru\u0308mqi");  // each umlaut as u and a combining diaeresis
  EXPECT_EQ(Text(Control::Label4), L"991");
  // Text that no label holds hides the last answer, without a message.
  const struct {
    const wchar_t* typed;
    std::wstring sentence;  // empty: nothing shown
  } chinese[] = {{L"\u9577\u6C99", L""},
                 {L"\u5317\u4EAC", L"The Area/City Code for Peking"},
                 {L"\u8607\u5DDE", L""}};
  for (const auto& row : chinese) {
    SCOPED_TRACE(Narrow(row.typed, CP_UTF8));
    AskCity(row.typed);
    EXPECT_TRUE(shell_.messages.empty());
    if (row.sentence.empty()) {
      EXPECT_TRUE(Shown(kCityResult).empty());
    } else {
      EXPECT_EQ(Shown(kCityResult), kCityResult);
      EXPECT_EQ(Text(Control::Label2), row.sentence);
      EXPECT_EQ(Text(Control::Label4), L"10");
    }
  }
  AskCode(L"886");
  EXPECT_EQ(Text(Control::Label9), L"\u53F0\u5317");
  EXPECT_EQ(PicturePixel(Control::Image2, 0, 0), RGB(0, 255, 0));
}

TEST_F(Win32WindowTest, LabelsFitTheirTextShowItAsItStandsAndStopAtThePanelEdge) {
  Open();
  AskCode(L"801");
  EXPECT_EQ(Text(Control::Label9), L"A&b");
  EXPECT_TRUE(::GetWindowLongPtrW(Item(Control::Label9), GWL_STYLE) & SS_NOPREFIX)
      << "an & is a character, not a mnemonic";
  const RECT short_name = Place(Control::Label9);
  AskCode(L"888");
  EXPECT_EQ(Text(Control::Label9), L"Averyveryverylongcitynamethatrunswellpastthepanelsedge");
  const RECT long_name = Place(Control::Label9);
  EXPECT_EQ(long_name.left, short_name.left) << "a label keeps its left edge";
  EXPECT_GT(long_name.right, short_name.right);
  EXPECT_LE(long_name.right, Place(Control::GroupBox2).right) << "cut off at the panel's edge";
  EXPECT_LT(long_name.bottom - long_name.top, 2 * 19) << "one line";
}

// Both boxes show their picture, drawn by GDI+ from the top-left corner and
// cut to the box, and lose it to a city without one. Which folder's picture
// counts is area_code_unit_test's.
TEST_F(Win32WindowTest, PicturesAreDrawnCutToTheirBoxAndCleared) {
  program_.Write("shanghai.gif", gif::kGreen20x10);
  program_.Write("xi'an.gif", gif::kRed200x30);
  Open();
  AskCity(L"shanghai");
  EXPECT_EQ(PicturePixel(Control::Image1, 0, 0), RGB(0, 255, 0));
  AskCode(L"029");
  EXPECT_EQ(PicturePixel(Control::Image2, 0, 0), RGB(255, 0, 0));
  // The red picture is larger than its box: it is cut at the box's edges.
  EXPECT_EQ(PictureSize(Control::Image2).cx, 177);
  EXPECT_EQ(PictureSize(Control::Image2).cy, 25);
  EXPECT_EQ(PicturePixel(Control::Image2, 176, 24), RGB(255, 0, 0));
  // A city without a picture after one with it shows none.
  AskCode(L"10");
  EXPECT_EQ(Shown(kCodeResult), kCodeResult);
  EXPECT_EQ(PicturePixel(Control::Image2, 0, 0), CLR_INVALID);
  EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(Win32WindowTest, TransparentPartOfAPictureShowsThePanel) {
  program_.Write("beijing.gif", gif::kHalfTransparent8x4);
  Open();
  AskCity(L"beijing");
  EXPECT_EQ(PicturePixel(Control::Image1, 1, 1), ::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(PicturePixel(Control::Image1, 6, 2), RGB(0, 0, 255));
  EXPECT_EQ(PicturePixel(Control::Image1, 40, 2), ::GetSysColor(COLOR_BTNFACE));
}

// A picture GDI+ cannot decode ends the query with GDI+'s reason in the error
// box and the result hidden; the window carries on. The signature is checked,
// with its own text, before the picture gets here (area_code_unit_test).
TEST_F(Win32WindowTest, DamagedPictureEndsTheQueryWithTheErrorBox) {
  pictures_.Write("beijing.gif", gif::kCutAfterSignature);
  Open();
  AskCode(L"010");
  ASSERT_EQ(shell_.errors.size(), 1u);
  EXPECT_FALSE(shell_.errors[0].empty()) << "GDI+'s reason";
  EXPECT_EQ(shell_.errors[0].back(), L'.');
  EXPECT_TRUE(Shown(kCodeResult).empty());
  AskCity(L"shanghai");  // the window carries on
  EXPECT_EQ(Shown(kCityResult), kCityResult);
}

// The directory is loaded as the window is built, so the error box comes
// before the window shows, and once. What the window then finds is
// area_code_unit_test's.
TEST_F(Win32WindowTest, MissingDirectoryGivesTheErrorBoxBeforeTheWindowShows) {
  Create();
  const std::string path = (program_.path() / "areacode.txt").string();
  // A Chinese system's message ends in "。", and the box adds no "." after it.
  ASSERT_EQ(MissingFileMessage().ends_with("。"), ::GetACP() == 936) << MissingFileMessage();
  EXPECT_EQ(shell_.errors, std::vector<std::wstring>{Widen(MissingFileError(path), CP_UTF8)});
  EXPECT_FALSE(::IsWindowVisible(Window()));
  form_->Show(SW_SHOWNORMAL);
  EXPECT_EQ(TextOf(Window()), L"Kestrova 2009");
  EXPECT_EQ(shell_.errors.size(), 1u);
}

// A program folder whose name the ANSI code page cannot write.
TEST_F(Win32WindowTest, ProgramFolderOutsideTheCodePageWorks) {
  const std::filesystem::path folder = program_.path() / L"\u533A\u53F7";
  std::filesystem::create_directory(folder);
  std::ofstream(folder / "areacode.txt", std::ios::binary) << kDirectory;
  std::ofstream(folder / "beijing.gif", std::ios::binary) << gif::kGreen20x10;
  Create(Narrow(folder.wstring(), CP_UTF8));
  form_->Show(SW_SHOWNORMAL);
  EXPECT_TRUE(shell_.errors.empty());
  AskCity(L"beijing");
  EXPECT_EQ(Text(Control::Label4), L"10");
  EXPECT_EQ(PicturePixel(Control::Image1, 0, 0), RGB(0, 255, 0));
}

TEST_F(Win32WindowTest, BannerAndAddressOpenThePageOnceAClickOrDoubleClick) {
  Open();
  for (const Control link : {Control::Image3, Control::Label8}) {
    SCOPED_TRACE(static_cast<int>(link));
    shell_.pages.clear();
    Mouse(link, WM_LBUTTONDOWN);
    Mouse(link, WM_LBUTTONUP);
    EXPECT_EQ(shell_.pages, std::vector<std::string>{"http://www.kestrova.example"});
    Mouse(link, WM_LBUTTONDOWN);
    Mouse(link, WM_LBUTTONUP);
    Mouse(link, WM_LBUTTONDBLCLK);
    Mouse(link, WM_LBUTTONUP);
    EXPECT_EQ(shell_.pages.size(), 2u) << "a double-click is one click";
    // The hand cursor over it.
    EXPECT_TRUE(::SendMessageW(Window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Item(link)),
                               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
  }
  shell_.pages.clear();
  Mouse(Control::Label5, WM_LBUTTONDOWN);
  Mouse(Control::Label5, WM_LBUTTONUP);
  EXPECT_TRUE(shell_.pages.empty()) << "the notice is no link";
}

TEST_F(Win32WindowTest, KeepsItsSizeWhateverIsRequested) {
  Open();
  const SIZE kept = SizeOf(WindowRect(Window()));
  ::SetWindowPos(Window(), nullptr, 10, 10, 900, 700, SWP_NOZORDER);
  EXPECT_EQ(SizeOf(WindowRect(Window())).cx, kept.cx);
  EXPECT_EQ(SizeOf(WindowRect(Window())).cy, kept.cy);
  ::ShowWindow(Window(), SW_MAXIMIZE);
  EXPECT_TRUE(::IsZoomed(Window()));
  EXPECT_EQ(SizeOf(WindowRect(Window())).cx, kept.cx);
  EXPECT_EQ(SizeOf(WindowRect(Window())).cy, kept.cy);
  ::ShowWindow(Window(), SW_MINIMIZE);
  ::ShowWindow(Window(), SW_RESTORE);
  EXPECT_EQ(SizeOf(WindowRect(Window())).cx, kept.cx);
  RECT client{};
  ::GetClientRect(Window(), &client);
  EXPECT_EQ(client.right, 625);
  EXPECT_EQ(client.bottom, 462);
}

// A directory in which every scan passes many lines before it ends, so the
// window processes its events in the middle of it.
std::string LongDirectory() {
  std::string text = "Beijing -- 010 --- beijing\n";
  for (int i = 0; i < 100 * EventPump::kCallsPerCheck; ++i) text += "Filler -- 0999 --- filler\n";
  text += "Guangdong -- 0756 --- zhuhai\n";
  return text;
}

TEST_F(Win32WindowTest, ClickWaitingDuringAScanRunsInsideIt) {
  Open(LongDirectory());
  form_->Form().SetEventInterval(std::chrono::milliseconds(0));
  ::SendMessageW(Item(Control::Edit1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"beijing"));
  ::PostMessageW(Item(Control::Button1), BM_CLICK, 0, 0);
  AskCode(L"756");
  EXPECT_EQ(Text(Control::Label2), L"The Area/City Code for Beijing");
  EXPECT_EQ(Text(Control::Label9), L"Zhuhai");
  EXPECT_EQ(Shown(kCityResult), kCityResult);
  EXPECT_EQ(Shown(kCodeResult), kCodeResult);
}

TEST_F(Win32WindowTest, ClosingDuringAScanLetsTheQueryFinishFirst) {
  Open(LongDirectory());
  form_->Form().SetEventInterval(std::chrono::milliseconds(0));
  HWND window = Window();
  HWND name = Item(Control::Label9);
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  AskCode(L"756");
  EXPECT_FALSE(::IsWindow(window)) << "closed once the query had returned";
  EXPECT_FALSE(::IsWindow(name));
}

// The layout at this screen's resolution: everything scales by the window
// font's text height here over its 13 pixels at 96 pixels per inch. CTest runs
// this once more on a screen of 144 pixels per inch (AREACODE_EXPECTED_DPI).
TEST_F(Win32WindowTest, LayoutAndFontsScaleWithTheScreensResolution) {
  const int dpi = ScreenDpi();
  if (const char* expected = std::getenv("AREACODE_EXPECTED_DPI")) {
    ASSERT_EQ(dpi, std::atoi(expected)) << "the screen this run is for";
  }
  const int height = WindowTextHeight();
  const auto scale = [height](int pixels) { return ::MulDiv(pixels, height, 13); };
  SCOPED_TRACE("text height " + std::to_string(height) + " at " + std::to_string(dpi) + " dpi");

  Open();
  RECT client{};
  ::GetClientRect(Window(), &client);
  EXPECT_EQ(client.right, scale(625));
  EXPECT_EQ(client.bottom, scale(462));
  const RECT button = Place(Control::Button2);
  EXPECT_EQ(button.left, scale(365));
  EXPECT_EQ(button.top, scale(208));
  EXPECT_EQ(button.right - button.left, scale(193));
  EXPECT_EQ(Place(Control::Image1).bottom - Place(Control::Image1).top, scale(25));
  for (const auto& [id, size] : {std::pair{Control::Edit1, 8}, std::pair{Control::Label4, 12}}) {
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(Item(id), WM_GETFONT, 0, 0)), sizeof font,
                 &font);
    EXPECT_EQ(-font.lfHeight, size == 8 ? ::MulDiv(8, dpi, 72) : scale(16));
  }
  // The window keeps this size too.
  const SIZE kept = SizeOf(WindowRect(Window()));
  ::SetWindowPos(Window(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(SizeOf(WindowRect(Window())).cx, kept.cx);
}

// The list of places under a field, as the user types. The rows come from
// TForm1::SuggestionsFor, whose rules area_code_unit_test and the core's tests
// hold; here, that they reach the real list, under the right field, and that
// the keys, the clicks and the window's own events reach it.
constexpr std::string_view kPlaces =
    "朝阳市 辽宁省 -- 0421 --- chaoyang\r\n"
    "苏州市 江苏省 -- 0512 --- suzhou\r\n"
    "朝阳区 北京市 -- 010 --- chaoyang\r\n"
    "昆山市 苏州市 江苏省 -- 0512 --- kunshan\r\n"
    "吴江区 苏州市 江苏省 -- 0512 --- wujiang\r\n";

TEST_F(Win32WindowTest, SuggestionListOpensUnderTheFieldAsTheUserTypes) {
  Open(kPlaces);
  ASSERT_EQ(::GetFocus(), Item(Control::Edit1));
  EXPECT_EQ(::GetWindow(Popup(), GW_OWNER), Window());
  std::vector<RECT> before;
  for (const ControlLayout& row : kFormLayout) before.push_back(Place(row.control));

  Type(Control::Edit1, L"c");
  EXPECT_FALSE(ListOpen()) << "one letter is too little";
  Type(Control::Edit1, L"haoyang");
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"朝阳市 辽宁省|0421", L"朝阳区 北京市|010"}));
  EXPECT_EQ(SelectedRow(), -1);
  EXPECT_EQ(Text(Control::Edit1), L"chaoyang");
  // A popup under the field, at least as wide, that covers the panel without
  // taking the activation or the focus, and moves no control.
  const RECT field = WindowRect(Item(Control::Edit1));
  const RECT popup = WindowRect(Popup());
  EXPECT_EQ(popup.left, field.left);
  EXPECT_EQ(popup.top, field.bottom);
  EXPECT_GE(popup.right - popup.left, field.right - field.left);
  RECT inner{};
  ::GetClientRect(List(), &inner);
  EXPECT_GE(inner.bottom, RowRect(1).bottom) << "every row shows, without a scroll bar";
  EXPECT_GE(inner.right, RowRect(1).right);
  // In the field's font, which scales with the screen as the window's does.
  EXPECT_EQ(FontOf(List()).lfHeight, FontOf(Item(Control::Edit1)).lfHeight);
  EXPECT_EQ(std::wstring(FontOf(List()).lfFaceName), L"Tahoma");
  EXPECT_GE(RowRect(0).bottom - RowRect(0).top, WindowTextHeight());
  const RECT last_row = RowRect(1);
  POINT inside{(last_row.left + last_row.right) / 2, last_row.bottom - 2};
  ::ClientToScreen(List(), &inside);
  const RECT panel = WindowRect(Item(Control::GroupBox1));
  EXPECT_TRUE(::PtInRect(&panel, inside));
  EXPECT_EQ(::WindowFromPoint(inside), List()) << "the list lies over the panel";
  EXPECT_EQ(::GetActiveWindow(), Window());
  EXPECT_EQ(::GetFocus(), Item(Control::Edit1));
  for (std::size_t row = 0; row < kFormLayout.size(); ++row) {
    SCOPED_TRACE(kFormLayout[row].name);
    const RECT now = Place(kFormLayout[row].control);
    EXPECT_TRUE(::EqualRect(&before[row], &now));
  }

  // Back to one letter, the list closes; one Chinese character is enough.
  Type(Control::Edit1, std::wstring(7, L'\b'));
  EXPECT_EQ(Text(Control::Edit1), L"c");
  EXPECT_FALSE(ListOpen());
  Type(Control::Edit1, L"\b苏");
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(Rows().front(), L"苏州市 江苏省|0512");

  // The code field's list, under that field; leaving the city field closed
  // the city's list.
  ::SetFocus(Item(Control::Edit2));
  EXPECT_FALSE(ListOpen());
  Type(Control::Edit2, L"512");
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"苏州市 江苏省|0512", L"昆山市 苏州市 江苏省|0512",
                                               L"吴江区 苏州市 江苏省|0512"}));
  EXPECT_EQ(WindowRect(Popup()).left, WindowRect(Item(Control::Edit2)).left);
  EXPECT_EQ(WindowRect(Popup()).top, WindowRect(Item(Control::Edit2)).bottom);
  Type(Control::Edit2, L"\b\b\b");
  EXPECT_FALSE(ListOpen()) << "a code field without digits";
  EXPECT_TRUE(shell_.messages.empty());
  EXPECT_TRUE(shell_.errors.empty());
  EXPECT_TRUE(Shown(kCityResult).empty());
  EXPECT_TRUE(Shown(kCodeResult).empty());
}

// Down and Up go round the places and "none selected"; Enter chooses, and the
// panel answers for exactly that place, whose name the field then holds.
TEST_F(Win32WindowTest, SuggestionChosenByKeyboardAnswersForThatPlace) {
  Open(kPlaces);
  Type(Control::Edit1, L"chaoyang");
  const struct {
    UINT key;
    int selected;
  } moves[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_DOWN, -1}, {VK_UP, 1},
               {VK_UP, 0},   {VK_UP, -1},  {VK_UP, 1}};
  for (const auto& move : moves) {
    Key(Item(Control::Edit1), move.key);
    EXPECT_EQ(SelectedRow(), move.selected) << "after " << move.key;
  }
  EXPECT_EQ(Text(Control::Edit1), L"chaoyang") << "moving through the list types nothing";
  Key(Item(Control::Edit1), VK_RETURN);
  EXPECT_FALSE(ListOpen());
  EXPECT_EQ(Shown(kCityResult), kCityResult);
  EXPECT_EQ(Text(Control::Label2), L"The Area/City Code for Chaoyang");
  EXPECT_EQ(Text(Control::Label4), L"10");
  EXPECT_EQ(Text(Control::Edit1), L"朝阳区 北京市");
  EXPECT_FALSE(ListOpen()) << "the chosen text is no typing";
  EXPECT_EQ(::GetFocus(), Item(Control::Edit1));
  // The button answers the text the field now holds: the same place.
  ::SendMessageW(Item(Control::Button1), BM_CLICK, 0, 0);
  EXPECT_EQ(Text(Control::Label4), L"10");

  Type(Control::Edit2, L"0512");
  Key(Item(Control::Edit2), VK_DOWN);
  Key(Item(Control::Edit2), VK_DOWN);
  Key(Item(Control::Edit2), VK_RETURN);
  EXPECT_FALSE(ListOpen());
  EXPECT_EQ(Shown(kCodeResult), kCodeResult);
  EXPECT_EQ(Text(Control::Label7), L"The City Name for 512 is");
  EXPECT_EQ(Text(Control::Label9), L"Kunshan");
  EXPECT_EQ(Text(Control::Edit2), L"0512");
  EXPECT_TRUE(shell_.messages.empty());
  EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(Win32WindowTest, SuggestionChosenByAClickAnswersForThatPlace) {
  Open(kPlaces);
  Type(Control::Edit1, L"chaoyang");
  ClickRow(1);
  EXPECT_FALSE(ListOpen());
  EXPECT_EQ(Text(Control::Label2), L"The Area/City Code for Chaoyang");
  EXPECT_EQ(Text(Control::Label4), L"10");
  EXPECT_EQ(Text(Control::Edit1), L"朝阳区 北京市");
  EXPECT_EQ(::GetActiveWindow(), Window());
  EXPECT_EQ(::GetFocus(), Item(Control::Edit1)) << "the click leaves the focus in the field";

  Type(Control::Edit2, L"12");
  ClickRow(2);
  EXPECT_EQ(Text(Control::Label9), L"Wujiang");
  EXPECT_EQ(Text(Control::Edit2), L"0512");
  EXPECT_TRUE(shell_.messages.empty());
}

// A picture that cannot be read, for the place chosen, shows its error box as
// the button's query does, and the list is closed.
TEST_F(Win32WindowTest, SuggestionChosenWithADamagedPictureShowsTheErrorBox) {
  pictures_.Write("kunshan.gif", gif::kCutAfterSignature);
  Open(kPlaces);
  Type(Control::Edit2, L"0512");
  ClickRow(1);
  EXPECT_FALSE(ListOpen());
  ASSERT_EQ(shell_.errors.size(), 1u);
  EXPECT_EQ(shell_.errors[0].back(), L'.');
  EXPECT_TRUE(Shown(kCodeResult).empty());
}

// Esc closes the list, and so do Enter with no place selected, leaving the
// field, a button, another window and a move of the window; Enter and Esc
// with the list closed still start nothing.
TEST_F(Win32WindowTest, SuggestionListClosesAndEnterWithItClosedStartsNothing) {
  Open(kPlaces);
  ::SendMessageW(Item(Control::Edit2), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"999"));
  const struct {
    const char* name;
    std::function<void()> close;
  } closes[] = {
      {"Esc", [this] { Key(Item(Control::Edit1), VK_ESCAPE); }},
      {"Enter with none selected", [this] { Key(Item(Control::Edit1), VK_RETURN); }},
      {"Tab", [this] { Key(Item(Control::Edit1), VK_TAB); }},
      {"a button", [this] { ::SendMessageW(Item(Control::Button2), BM_CLICK, 0, 0); }},
      {"another window",
       [this] {
         HWND other = ::CreateWindowExW(0, L"STATIC", L"Another window", WS_POPUP | WS_VISIBLE, 0,
                                        0, 100, 50, nullptr, nullptr, nullptr, nullptr);
         ::SetActiveWindow(other);
         EXPECT_EQ(::GetActiveWindow(), other);
         ::DestroyWindow(other);
         ::SetActiveWindow(Window());
       }},
      {"a move",
       [this] {
         const RECT outer = WindowRect(Window());
         ::SetWindowPos(Window(), nullptr, outer.left + 10, outer.top + 10, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
       }},
  };
  for (const auto& row : closes) {
    SCOPED_TRACE(row.name);
    ::SendMessageW(Item(Control::Edit1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    Type(Control::Edit1, L"chaoyang");
    ASSERT_TRUE(ListOpen());
    row.close();
    EXPECT_FALSE(ListOpen());
  }
  ::SetFocus(Item(Control::Edit1));
  Key(Item(Control::Edit1), VK_RETURN);
  Key(Item(Control::Edit1), VK_ESCAPE);
  EXPECT_FALSE(ListOpen());
  EXPECT_TRUE(Shown(kCityResult).empty());
  EXPECT_TRUE(Shown(kCodeResult).empty());
  EXPECT_TRUE(shell_.messages.empty()) << "Button2 found nothing for 999, silently";
  EXPECT_TRUE(::IsWindow(Window()));
}

// On the shipped directory: the places the issue names, as the real list
// shows them, and a code's list cut to eight places with a last row that
// counts the rest and can be neither selected nor chosen.
TEST_F(Win32WindowTest, SuggestionListOnTheShippedDirectory) {
  Create(ExecutableFolder());
  form_->Show(SW_SHOWNORMAL);
  ASSERT_TRUE(shell_.errors.empty());
  const struct {
    const wchar_t* typed;
    std::size_t row;
    const wchar_t* shown;
  } cities[] = {
      {L"chaoyang", 2, L"朝阳区 北京市|010"},
      {L"hulin", 0, L"虎林市 鸡西市 黑龙江省|0467"},
      {L"ks", 0, L"昆山市 苏州市 江苏省|0512"},
      {L"吴江市", 0, L"吴江区 苏州市 江苏省|0512"},
  };
  for (const auto& city : cities) {
    SCOPED_TRACE(Narrow(city.typed, CP_UTF8));
    ::SendMessageW(Item(Control::Edit1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    Type(Control::Edit1, city.typed);
    const std::vector<std::wstring> rows = Rows();
    ASSERT_GT(rows.size(), city.row);
    EXPECT_LE(rows.size(), kSuggestions);
    EXPECT_EQ(rows[city.row], city.shown);
  }

  Type(Control::Edit2, L"0512");
  const std::vector<std::wstring> rows = Rows();
  ASSERT_EQ(rows.size(), kSuggestions + 1);
  EXPECT_EQ(rows.front(), L"苏州市 江苏省|0512");
  EXPECT_EQ(rows.back(), L"… 2 more|");
  for (std::size_t row = 1; row < kSuggestions; ++row) {
    EXPECT_TRUE(rows[row].ends_with(L" 苏州市 江苏省|0512")) << Narrow(rows[row], CP_UTF8);
  }
  for (std::size_t down = 0; down < kSuggestions; ++down) Key(Item(Control::Edit2), VK_DOWN);
  EXPECT_EQ(SelectedRow(), static_cast<int>(kSuggestions) - 1);
  Key(Item(Control::Edit2), VK_DOWN);
  EXPECT_EQ(SelectedRow(), -1) << "past the last place, not onto the count";
  ClickRow(static_cast<int>(kSuggestions));
  EXPECT_TRUE(ListOpen()) << "the count is no place to choose";
  EXPECT_EQ(SelectedRow(), -1);
  EXPECT_TRUE(Shown(kCodeResult).empty());
}

bool RunningUnderWine() {
  return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Screen readers find a list with its places as items (MSAA, through which
// UI Automation reads a ListView too).
TEST_F(Win32WindowTest, SuggestionListIsAnnouncedAsAListOfItsPlaces) {
  Open(kPlaces);
  Type(Control::Edit2, L"512");
  ASSERT_TRUE(ListOpen());
  ASSERT_EQ(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  IAccessible* list = nullptr;
  // IID_IAccessible of MinGW-w64's import library is no GUID in a static link.
  ASSERT_EQ(::AccessibleObjectFromWindow(List(), static_cast<DWORD>(OBJID_CLIENT),
                                         __uuidof(IAccessible), reinterpret_cast<void**>(&list)),
            S_OK);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role{};
  EXPECT_EQ(list->get_accRole(self, &role), S_OK);
  EXPECT_EQ(role.vt, VT_I4);
  if (role.lVal == ROLE_SYSTEM_CLIENT && RunningUnderWine()) {
    list->Release();
    ::CoUninitialize();
    GTEST_SKIP() << "Wine's oleacc reads a ListView as a plain window, without its items";
  }
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_LIST);
  long children = 0;
  EXPECT_EQ(list->get_accChildCount(&children), S_OK);
  EXPECT_EQ(children, 3);
  VARIANT second = self;
  second.lVal = 2;
  BSTR name = nullptr;
  EXPECT_EQ(list->get_accName(second, &name), S_OK);
  EXPECT_EQ(std::wstring(name ? name : L""), L"昆山市 苏州市 江苏省");
  ::SysFreeString(name);
  list->Release();
  ::CoUninitialize();
}

// The real boxes, read and closed from a second thread while the first waits
// in the box: caption, text, one OK button, centred on the screen.
struct SeenBox {
  std::wstring caption;
  std::vector<std::wstring> texts;  // the box's static texts and buttons
  bool centred = false;
  bool closed_by_key = false;
  bool icon = false;  // an icon is shown
};

// Waits until condition holds, looking again every millisecond; whether it
// held within five seconds.
bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ::Sleep(1);
  }
  return true;
}

// The control that has the focus in window's thread.
HWND FocusOf(HWND window) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &thread);
  return thread.hwndFocus;
}

SeenBox ReadAndClose(UINT key) {
  SeenBox seen;
  HWND box = nullptr;
  if (!WaitFor([&box] {
        box = ::FindWindowW(L"#32770", L"Kestrova 2009");
        return box != nullptr && ::IsWindowVisible(box);
      })) {
    return seen;
  }
  // Laid out and ready for keys once its button has the focus.
  WaitFor([box] { return ::IsChild(box, FocusOf(box)) != FALSE; });
  seen.caption = TextOf(box);
  ::EnumChildWindows(
      box,
      [](HWND child, LPARAM texts) {
        wchar_t text[256] = {};
        ::SendMessageW(child, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
        if (text[0] != L'\0') reinterpret_cast<std::vector<std::wstring>*>(texts)->push_back(text);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen.texts));
  ::EnumChildWindows(
      box,
      [](HWND child, LPARAM icon) {
        const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
        if ((style & SS_TYPEMASK) == SS_ICON && ::SendMessageW(child, STM_GETICON, 0, 0)) {
          *reinterpret_cast<bool*>(icon) = true;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen.icon));
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const RECT frame = WindowRect(box);
  seen.centred = std::abs((frame.left + frame.right) - (work.left + work.right)) <= 2 &&
                 std::abs((frame.top + frame.bottom) - (work.top + work.bottom)) <= 2;
  // The key goes where the keyboard would send it: the box's focused button.
  HWND focus = FocusOf(box) ? FocusOf(box) : box;
  ::PostMessageW(focus, WM_KEYDOWN, key, 0);
  ::PostMessageW(focus, WM_KEYUP, key, 0);
  seen.closed_by_key = WaitFor([box] { return !::IsWindow(box); });
  if (!seen.closed_by_key) ::PostMessageW(box, WM_COMMAND, IDOK, 0);  // so the test goes on
  return seen;
}

TEST(StandardBoxes, AreCaptionedCentredAndClosedByEnterOrEsc) {
  for (const UINT key : {VK_RETURN, VK_ESCAPE}) {
    for (const bool error : {false, true}) {
      SCOPED_TRACE(std::to_string(key) + (error ? " error" : " message"));
      SeenBox seen;
      std::thread reader([&] { seen = ReadAndClose(key); });
      error ? Shell::Standard()->ShowError(nullptr, L"Shown text.")
            : Shell::Standard()->ShowMessage(nullptr, L"Shown text.");
      reader.join();
      EXPECT_TRUE(seen.closed_by_key);
      EXPECT_EQ(seen.caption, L"Kestrova 2009");
      EXPECT_NE(std::find(seen.texts.begin(), seen.texts.end(), L"Shown text."), seen.texts.end());
      EXPECT_NE(std::find(seen.texts.begin(), seen.texts.end(), L"OK"), seen.texts.end());
      EXPECT_TRUE(seen.centred);
      EXPECT_EQ(seen.icon, error);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Application application;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
