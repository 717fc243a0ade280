#ifndef AREACODE_WINDOW_WIN32_SUGGESTION_LIST_H_
#define AREACODE_WINDOW_WIN32_SUGGESTION_LIST_H_

// The list of places that opens under Edit1 or Edit2 as the user types, drawn
// with Windows controls: a popup window owned by the main window that never
// takes the activation or the focus, holding a ListView in report view
// without a header, one row a place with its label and its code in two
// columns, and a last row "… N more" in grey that cannot be chosen. The rows
// come from TForm1::SuggestionsFor; this class only draws them and tells
// which one the user chose. A ListView is what screen readers and UI
// Automation read as a list with its items.
//
// The keyboard stays in the field: the list subclasses both fields, and while
// it is open for one of them, Down and Up move the selection through the
// places (from none to the first and from the last back to none, and the
// other way), Enter chooses the selected place (with none selected it only
// closes the list) and Esc closes it; the dialog manager sees neither Enter
// nor Esc then. With the list closed the fields are as before. A click on a
// place (pressed and released on it) chooses it; the list never takes the
// focus from the field.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "window/AreaCodeUnit.h"
#include "window/form_layout.h"

class SuggestionList {
 public:
  // chosen is called with the field and the row of the place the user chose,
  // after the list has closed.
  using Chosen = std::function<void(Control field, std::size_t row)>;

  // A closed list owned by owner, in font (the window's, at this screen's
  // resolution), for the fields of owner with the ids of fields.
  SuggestionList(HWND owner, HFONT font, std::initializer_list<Control> fields, Chosen chosen);
  SuggestionList(const SuggestionList&) = delete;
  SuggestionList& operator=(const SuggestionList&) = delete;
  ~SuggestionList();

  // Opens the list under field with rows, no row selected, or shows the new
  // rows where it is open; closes it for no rows. It is as wide as its
  // longest row (at least as wide as the field) and as high as its rows, and
  // opens above the field only where the screen has no room below it.
  void Show(Control field, const std::vector<SuggestionRow>& rows);
  void Close();
  bool IsOpen() const;
  // Closes the list when the field it is open for no longer stands where the
  // list was put under it: the window moved, or was hidden or minimised.
  void FollowField();

  // The popup window, for tests.
  HWND Handle() const { return popup_; }

 private:
  static LRESULT CALLBACK PopupProcedure(HWND popup, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK FieldProcedure(HWND field, UINT message, WPARAM wparam, LPARAM lparam,
                                         UINT_PTR id, DWORD_PTR list);
  static LRESULT CALLBACK ListProcedure(HWND view, UINT message, WPARAM wparam, LPARAM lparam,
                                        UINT_PTR id, DWORD_PTR list);
  LRESULT OnNotify(const NMHDR& header);
  // A key pressed in a field; whether it was the list's.
  bool OnKey(HWND field, UINT key);
  // The row under a point of the ListView's client area; -1 for none.
  int RowAt(LPARAM point) const;
  bool IsPlace(int row) const;
  // Selects row, or none for -1, and scrolls it into view.
  void Select(int row);
  int Selected() const;
  void Choose(int row);

  HWND owner_;
  HWND popup_ = nullptr;
  HWND view_ = nullptr;  // the ListView
  std::vector<HWND> fields_;
  Chosen chosen_;
  Control field_ = Control::Edit1;  // the field the list is open for
  HWND field_window_ = nullptr;
  RECT anchor_{};             // the field's place on the screen when the list opened
  std::vector<bool> places_;  // whether each row is a place, which can be chosen
  int pressed_ = -1;          // the row the left button went down on
};

#endif  // AREACODE_WINDOW_WIN32_SUGGESTION_LIST_H_
