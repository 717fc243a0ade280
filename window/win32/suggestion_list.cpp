#include "window/win32/suggestion_list.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "directory/wide_text_win32.h"

namespace {

constexpr wchar_t kPopupClass[] = L"AreaCodeSuggestions";
// What screen readers call the list.
constexpr wchar_t kListName[] = L"Places";
constexpr UINT_PTR kSubclassId = 1;

void RegisterPopupClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW popup_class{};
  if (::GetClassInfoExW(instance, kPopupClass, &popup_class)) return;
  popup_class.cbSize = sizeof popup_class;
  popup_class.style = CS_DROPSHADOW;
  popup_class.lpfnWndProc = procedure;
  popup_class.hInstance = instance;
  popup_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  popup_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  popup_class.lpszClassName = kPopupClass;
  ::RegisterClassExW(&popup_class);
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

void SetCellText(HWND view, int row, int column, const std::string& text) {
  std::wstring wide = Widen(text, CP_UTF8);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = wide.data();
  ::SendMessageW(view, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

SuggestionList::SuggestionList(HWND owner, HFONT font, std::initializer_list<Control> fields,
                               Chosen chosen)
    : owner_(owner), chosen_(std::move(chosen)) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  RegisterPopupClass(instance, &PopupProcedure);
  popup_ = ::CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kPopupClass, L"",
                             WS_POPUP | WS_BORDER, 0, 0, 0, 0, owner, nullptr, instance, this);
  // The list is sized to its rows and columns, so it never scrolls; without
  // LVS_NOSCROLL, rows put in while it is small would leave scroll bars in it.
  view_ = ::CreateWindowExW(0, WC_LISTVIEWW, kListName,
                            WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER |
                                LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSCROLL,
                            0, 0, 0, 0, popup_, nullptr, instance, nullptr);
  ::SendMessageW(view_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  ::SendMessageW(view_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  LVCOLUMNW column{};
  column.mask = LVCF_SUBITEM;
  for (int index : {0, 1}) {
    column.iSubItem = index;
    ::SendMessageW(view_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&column));
  }
  ::SetWindowSubclass(view_, &ListProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  for (const Control field : fields) {
    HWND window = ::GetDlgItem(owner, static_cast<int>(field));
    fields_.push_back(window);
    ::SetWindowSubclass(window, &FieldProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  }
}

SuggestionList::~SuggestionList() {
  for (HWND field : fields_) {
    if (::IsWindow(field)) ::RemoveWindowSubclass(field, &FieldProcedure, kSubclassId);
  }
  // The popup goes with its owner; it is destroyed here only when that stays.
  if (::IsWindow(popup_)) ::DestroyWindow(popup_);
}

void SuggestionList::Show(Control field, const std::vector<SuggestionRow>& rows) {
  if (rows.empty()) {
    Close();
    return;
  }
  field_ = field;
  field_window_ = ::GetDlgItem(owner_, static_cast<int>(field));
  pressed_ = -1;

  ::SendMessageW(view_, WM_SETREDRAW, FALSE, 0);
  ::SendMessageW(view_, LVM_DELETEALLITEMS, 0, 0);
  places_.clear();
  for (const SuggestionRow& row : rows) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(places_.size());
    std::wstring place = Widen(row.place, CP_UTF8);
    item.pszText = place.data();
    ::SendMessageW(view_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    SetCellText(view_, item.iItem, 1, row.code);
    places_.push_back(!row.more);
  }

  // Each column as wide as its longest text, the places' with a gap of two
  // average characters before the codes, and the first wider still where the
  // field is wider than both.
  HDC dc = ::GetDC(view_);
  HGDIOBJ previous =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(view_, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  ::SelectObject(dc, previous);
  ::ReleaseDC(view_, dc);
  for (int column : {0, 1}) {
    ::SendMessageW(view_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), LVSCW_AUTOSIZE);
  }
  int places_width = static_cast<int>(::SendMessageW(view_, LVM_GETCOLUMNWIDTH, 0, 0)) +
                     2 * metrics.tmAveCharWidth;
  const int codes_width = static_cast<int>(::SendMessageW(view_, LVM_GETCOLUMNWIDTH, 1, 0));
  const RECT field_rect = ScreenRect(field_window_);
  const int border = ::GetSystemMetrics(SM_CXBORDER);
  places_width = std::max(places_width, static_cast<int>(field_rect.right - field_rect.left) -
                                            codes_width - 2 * border);
  ::SendMessageW(view_, LVM_SETCOLUMNWIDTH, 0, places_width);
  ::SendMessageW(view_, WM_SETREDRAW, TRUE, 0);

  RECT item{LVIR_BOUNDS, 0, 0, 0};
  ::SendMessageW(view_, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  const int inner_width = places_width + codes_width;
  const int inner_height = static_cast<int>(rows.size()) * (item.bottom - item.top);
  const int width = inner_width + 2 * border;
  const int height = inner_height + 2 * ::GetSystemMetrics(SM_CYBORDER);

  // Under the field, within the screen's work area.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(field_window_, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  int left = std::max(work.left, std::min(field_rect.left, work.right - width));
  int top = field_rect.bottom;
  if (top + height > work.bottom) top = std::max(work.top, field_rect.top - height);
  anchor_ = field_rect;

  ::SetWindowPos(view_, nullptr, 0, 0, inner_width, inner_height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  Select(-1);
  ::SetWindowPos(popup_, HWND_TOP, left, top, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ::InvalidateRect(view_, nullptr, TRUE);
}

void SuggestionList::Close() {
  pressed_ = -1;
  if (::IsWindowVisible(popup_)) ::ShowWindow(popup_, SW_HIDE);
}

bool SuggestionList::IsOpen() const { return ::IsWindowVisible(popup_) != FALSE; }

void SuggestionList::FollowField() {
  if (!IsOpen()) return;
  const RECT field = ScreenRect(field_window_);
  if (!::IsWindowVisible(field_window_) || ::IsIconic(owner_) || !::EqualRect(&field, &anchor_)) {
    Close();
  }
}

bool SuggestionList::IsPlace(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < places_.size() && places_[row];
}

int SuggestionList::Selected() const {
  return static_cast<int>(::SendMessageW(view_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                         MAKELPARAM(LVNI_SELECTED, 0)));
}

void SuggestionList::Select(int row) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = 0;
  ::SendMessageW(view_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
  if (row < 0) return;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessageW(view_, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
  ::SendMessageW(view_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void SuggestionList::Choose(int row) {
  if (!IsPlace(row)) return;
  const Control field = field_;
  Close();
  chosen_(field, static_cast<std::size_t>(row));
}

bool SuggestionList::OnKey(HWND field, UINT key) {
  if (!IsOpen() || field != field_window_) return false;
  // The places are rows 0 to count - 1; "none selected" stands between the
  // last and the first.
  int count = 0;
  while (IsPlace(count)) ++count;
  const int selected = Selected();
  switch (key) {
    case VK_DOWN:
      Select(selected + 1 < count ? selected + 1 : -1);
      return true;
    case VK_UP:
      Select(selected < 0 ? count - 1 : selected - 1);
      return true;
    case VK_RETURN:
      if (IsPlace(selected)) {
        Choose(selected);
      } else {
        Close();
      }
      return true;
    case VK_ESCAPE:
      Close();
      return true;
    default:
      return false;
  }
}

int SuggestionList::RowAt(LPARAM point) const {
  LVHITTESTINFO hit{};
  hit.pt = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  const int row = static_cast<int>(
      ::SendMessageW(view_, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  return (hit.flags & LVHT_ONITEM) ? row : -1;
}

LRESULT SuggestionList::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != view_) return 0;
  switch (header.code) {
    case LVN_ITEMCHANGING: {
      // The row of the places left out is never selected.
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      const bool selecting = (change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_SELECTED);
      return selecting && !IsPlace(change.iItem) ? TRUE : FALSE;
    }
    case NM_CUSTOMDRAW: {
      // The selection is drawn as the focused list's, though the focus stays
      // in the field; the row of the places left out is grey.
      auto& draw = const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
      if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
      const int row = static_cast<int>(draw.nmcd.dwItemSpec);
      if (!IsPlace(row)) {
        draw.clrText = ::GetSysColor(COLOR_GRAYTEXT);
      } else if (row == Selected()) {
        draw.nmcd.uItemState &= ~(CDIS_SELECTED | CDIS_FOCUS);
        draw.clrText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        draw.clrTextBk = ::GetSysColor(COLOR_HIGHLIGHT);
      }
      return CDRF_NEWFONT;
    }
    default:
      return 0;
  }
}

LRESULT CALLBACK SuggestionList::PopupProcedure(HWND popup, UINT message, WPARAM wparam,
                                                LPARAM lparam) {
  if (message == WM_NCCREATE) {
    ::SetWindowLongPtrW(
        popup, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams));
  }
  auto* list = reinterpret_cast<SuggestionList*>(::GetWindowLongPtrW(popup, GWLP_USERDATA));
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_NOTIFY:
      if (list != nullptr) return list->OnNotify(*reinterpret_cast<const NMHDR*>(lparam));
      break;
    default:
      break;
  }
  return ::DefWindowProcW(popup, message, wparam, lparam);
}

LRESULT CALLBACK SuggestionList::FieldProcedure(HWND field, UINT message, WPARAM wparam,
                                                LPARAM lparam, UINT_PTR /*id*/, DWORD_PTR data) {
  auto* list = reinterpret_cast<SuggestionList*>(data);
  switch (message) {
    case WM_GETDLGCODE: {
      // While the list is open, Enter and Esc come to the field instead of
      // the dialog manager.
      const LRESULT code = ::DefSubclassProc(field, message, wparam, lparam);
      const auto* pending = reinterpret_cast<const MSG*>(lparam);
      if (pending != nullptr && pending->message == WM_KEYDOWN &&
          (pending->wParam == VK_RETURN || pending->wParam == VK_ESCAPE) && list->IsOpen() &&
          field == list->field_window_) {
        return code | DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_KEYDOWN:
      if (list->OnKey(field, static_cast<UINT>(wparam))) return 0;
      break;
    case WM_CHAR:
      // The characters of those keys, which a one-line field has no use for.
      if (wparam == L'\r' || wparam == 0x1B) return 0;
      break;
    default:
      break;
  }
  return ::DefSubclassProc(field, message, wparam, lparam);
}

LRESULT CALLBACK SuggestionList::ListProcedure(HWND view, UINT message, WPARAM wparam,
                                               LPARAM lparam, UINT_PTR /*id*/, DWORD_PTR data) {
  auto* list = reinterpret_cast<SuggestionList*>(data);
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    // The ListView would take the focus on a press of any button: the list
    // handles the left one itself and ignores the others.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const int row = list->RowAt(lparam);
      list->pressed_ = list->IsPlace(row) ? row : -1;
      if (list->pressed_ >= 0) list->Select(row);
      return 0;
    }
    case WM_LBUTTONUP: {
      const int row = list->RowAt(lparam);
      const bool chosen = row >= 0 && row == list->pressed_;
      list->pressed_ = -1;
      if (chosen) list->Choose(row);
      return 0;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
      return 0;
    default:
      break;
  }
  return ::DefSubclassProc(view, message, wparam, lparam);
}
