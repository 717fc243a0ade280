#ifndef AREACODE_WINDOW_FORM_VIEW_H_
#define AREACODE_WINDOW_FORM_VIEW_H_

#include <string>
#include <string_view>

#include "window/form_layout.h"

// What a front end (window/qt/, window/win32/) provides to the window's
// behaviour, TForm1: its controls, built from kFormLayout, its boxes, its event
// loop and the shell. Text goes both ways as UTF-8, as everywhere inside the
// program: edit fields, captions, messages and errors (which name files, whose
// paths are UTF-8 on Windows and the system's bytes on POSIX systems,
// file_system.h). Each front end converts at its controls.
class FormView {
 public:
  virtual ~FormView() = default;

  // The text of Edit1 or Edit2.
  virtual std::string Text(Control edit) = 0;
  // Replaces the text of Edit1 or Edit2, as a choice from its list does; the
  // front end takes it for no typing of the user's, and offers no list for it.
  virtual void SetText(Control edit, std::string_view text) = 0;
  // Sets a label's caption, shown as plain text whatever it holds. The label
  // fits its width to the text and keeps its left edge; it never wraps, and
  // what runs past its panel's edge is cut off there.
  virtual void SetCaption(Control label, std::string_view text) = 0;
  virtual void SetVisible(Control control, bool visible) = 0;
  // Removes the picture that Image1 or Image2 shows.
  virtual void ClearPicture(Control box) = 0;
  // Shows the first frame of gif, the bytes of a GIF file that begins with
  // "GIF87a" or "GIF89a", in Image1 or Image2, from its top-left corner, cut to
  // the box, its transparent colour showing the panel. Throws FileError with
  // the decoder's reason when the picture cannot be decoded; the box then
  // keeps what it showed.
  virtual void ShowPicture(Control box, std::string_view gif) = 0;

  virtual void SetWindowCaption(std::string_view text) = 0;

  // The standard message box: modal, captioned with the application title, no
  // icon, one "OK".
  virtual void ShowMessage(std::string_view text) = 0;
  // The standard error box: the same with the error icon. The text is shown
  // as it is (RunHandler has added its full stop).
  virtual void ShowError(std::string_view text) = 0;

  // Lets the events that wait run: repaints, typing, clicks (which may enter a
  // handler again).
  virtual void ProcessEvents() = 0;
  // Asks the system to open a web address; whether it could is not reported.
  virtual void OpenPage(const std::string& address) = 0;
};

#endif  // AREACODE_WINDOW_FORM_VIEW_H_
