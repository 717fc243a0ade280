#ifndef AREACODE_WINDOW_WIN32_FORM_WINDOW_H_
#define AREACODE_WINDOW_WIN32_FORM_WINDOW_H_

// The window on Windows: Form1 built from kFormLayout with real Windows
// controls (EDIT, BUTTON, group boxes and STATIC labels and pictures), each
// with its Control as its id, so screen readers and UI Automation read it as
// any dialog. It implements FormView for TForm1, which holds the window's
// behaviour, and enters TForm1's handlers when its controls are used.
//
// Layout: every position, size and font of the layout is given at 96 pixels
// per inch, where the window's font (Tahoma 8 pt) is 13 pixels high; on
// another screen all of them, and the client area, are scaled by the ratio of
// that font's height there to 13. The controls of a panel are the window's
// children beside its group box, not the group box's, so their notifications
// reach the window; a label that runs past its panel is cut off at the edge.
//
// Keys: the window is a dialog to the system. Its class leaves what it does
// not handle to the dialog manager (DefDlgProcW), and its event loop hands
// every message to IsDialogMessage first, so Tab and Shift+Tab, the selection
// of a field's text as it is entered, Esc and the focus kept while the window
// is inactive are the system's. The window adds only that Enter presses the
// button that has the focus, however it got it.
//
// Suggestions: after each change the user makes to Edit1's or Edit2's text
// (EN_CHANGE while the field has the focus, but not the text SetText writes),
// the window asks TForm1::SuggestionsFor for the rows and shows them in a
// SuggestionList under the field, which takes the arrow keys, Enter and Esc
// while it is open. A place chosen there enters TForm1::ChooseSuggestion. The
// list closes when the field loses the focus, a button is pressed, or the
// window is deactivated, moved, hidden or minimised.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "window/AreaCodeUnit.h"
#include "window/form_layout.h"
#include "window/form_view.h"

class Shell;
class SuggestionList;

class FormWindow : public FormView {
 public:
  // Builds the window from its layout, centred on the screen and hidden, and
  // runs FormCreate, which loads program_folder's areacode.txt; a directory
  // that cannot be read is reported in shell's error box before the
  // constructor returns, and the window then works on an empty directory. City
  // pictures are looked for in program_folder, then in picture_folder. shell
  // nullptr means the standard one; tests pass their own shell and folders.
  explicit FormWindow(Shell* shell = nullptr, std::string program_folder = DefaultProgramFolder(),
                      std::string picture_folder = DefaultPictureFolder());
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;
  ~FormWindow() override;

  // The folder of the running executable, where areacode.txt is.
  static std::string DefaultProgramFolder();
  // The fixed second folder of city pictures, d:\fax\pic.
  static std::string DefaultPictureFolder();

  HWND Handle() const { return window_; }
  HWND Handle(Control control) const;
  TForm1& Form() { return form_; }
  // The popup of the list of places, for tests; hidden while it is closed.
  HWND SuggestionsHandle() const;

  // Shows the window as show_command asks (SW_SHOWNORMAL, or what the
  // launcher asked for), with the keyboard focus in Edit1, its first tab stop.
  void Show(int show_command);
  // Makes closing the window end the event loop (PostQuitMessage).
  void EndProgramOnClose() { ends_program_ = true; }
  // Hands one message to the window as a dialog's event loop does: the dialog
  // manager (IsDialogMessage) moves the focus on Tab and Shift+Tab and turns
  // Enter and Esc into commands, so Enter presses a focused button and does
  // nothing in an edit field, and Esc does nothing (while a field's list is
  // open, they are the list's); every other message is dispatched as it is.
  void Deliver(MSG& message);

  // FormView.
  std::string Text(Control edit) override;
  void SetText(Control edit, std::string_view text) override;
  void SetCaption(Control label, std::string_view text) override;
  void SetVisible(Control control, bool visible) override;
  void ClearPicture(Control box) override;
  void ShowPicture(Control box, std::string_view gif) override;
  void SetWindowCaption(std::string_view text) override;
  void ShowMessage(std::string_view text) override;
  void ShowError(std::string_view text) override;
  void ProcessEvents() override;
  void OpenPage(const std::string& address) override;

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void CreateControls();
  // Enters a handler; a close asked for meanwhile waits for the outermost one to return.
  void Enter(TForm1::Handler handler);
  void Enter(const std::function<void()>& handler);
  // The list under edit for the text it holds now.
  void OfferSuggestions(Control edit);
  // The user chose row of the list under edit.
  void ChooseSuggestion(Control edit, std::size_t row);
  void CloseSuggestions();
  int Scale(int pixels) const;
  // Sizes a label to its caption, keeping its left edge; a label in a panel
  // stops at the panel's edge.
  void FitLabel(Control label);
  void SetPicture(Control box, HBITMAP picture);

  Shell* shell_;
  TForm1 form_;
  HWND window_ = nullptr;
  // The window font's text height in pixels on this screen; 13 at 96 pixels
  // per inch.
  int text_height_ = 13;
  HFONT fonts_[4] = {};  // by FontRole
  HBITMAP banner_ = nullptr;
  HBITMAP pictures_[2] = {nullptr, nullptr};  // Image1's and Image2's
  std::unique_ptr<SuggestionList> suggestions_;
  // SetText is writing a field: its EN_CHANGE is no typing of the user's.
  bool setting_text_ = false;
  bool ends_program_ = false;
  int handlers_running_ = 0;
  bool close_pending_ = false;
};

#endif  // AREACODE_WINDOW_WIN32_FORM_WINDOW_H_
