#ifndef AREACODE_WINDOW_FORM_LAYOUT_H_
#define AREACODE_WINDOW_FORM_LAYOUT_H_

// What Form1 holds, said once for every front end: each control with its kind,
// place, size, caption, font, panel, visibility at start, mouse pointer, tab
// stop and whether a click on it does something (TForm1 says what). A front end (window/qt/,
// window/win32/) builds its real controls from kFormLayout and adds only what
// its platform needs to draw them.

#include <array>
#include <optional>

// Every control of the window, named as in the layout. The numbers are the
// controls' ids on Windows (GetDlgItem).
enum class Control : int {
  Label1 = 101,
  Label2,
  Label3,
  Label4,
  Label5,
  Label6,
  Label7,
  Label8,
  Label9,
  Image1,
  Image2,
  Image3,
  Edit1,
  Edit2,
  Button1,
  Button2,
  GroupBox1,
  GroupBox2,
};
inline constexpr int kControlCount = 18;

// The control's place among the ids, 0 to kControlCount - 1, for arrays that
// hold something for each control.
constexpr int IndexOf(Control control) { return static_cast<int>(control) - 101; }

enum class ControlKind {
  Label,     // one line of plain text, never wrapped; it fits its width to its caption
  Edit,      // a one-line text field without a length limit
  Button,    // a push button; none is the window's default button
  GroupBox,  // a panel: a frame with its caption, holding other controls
  Picture,   // shows a picture from its top-left corner, cut to its box
};

// The window's four fonts.
enum class FontRole {
  Window,  // Tahoma 8 pt, the window's own font
  Notice,  // Verdana 8 pt, the notice at the foot of the window
  Link,    // Verdana 8 pt, blue and underlined, the publisher's address
  Result,  // Tahoma 12 pt, blue, the answers
};

struct FontStyle {
  const char* face;
  int points;
  bool underlined;
  bool blue;  // blue (0, 0, 255) text instead of the system's text colour
};

constexpr FontStyle StyleOf(FontRole role) {
  switch (role) {
    case FontRole::Notice:
      return {"Verdana", 8, false, false};
    case FontRole::Link:
      return {"Verdana", 8, true, true};
    case FontRole::Result:
      return {"Tahoma", 12, false, true};
    case FontRole::Window:
      break;
  }
  return {"Tahoma", 8, false, false};
}

enum class Pointer {
  Arrow,  // the system's
  Hand,   // over a control that opens a page
};

// One control. Places and sizes are in pixels at 96 pixels per inch; a front
// end on a screen of another resolution scales them all alike. What a row
// leaves out is as given here.
struct ControlLayout {
  Control control;
  const char* name;  // as in Control; Qt's object name
  ControlKind kind;
  int left, top, width, height;  // within its panel; a label fits its size to its caption
  std::optional<Control> panel = std::nullopt;  // the group box it lies in; none: the window
  const char* caption = "";                     // UTF-8
  FontRole font = FontRole::Window;
  bool visible = true;  // at start
  Pointer pointer = Pointer::Arrow;
  bool tab_stop = false;  // Tab and Shift+Tab stop at it, in the table's order
  std::optional<Control> buddy = std::nullopt;  // the field a label names for screen readers
  bool clickable = false;  // a click on it enters TForm1::ClickHandler(control)
};

// The window's client area, at 96 pixels per inch, which never changes size.
inline constexpr int kFormWidth = 625;
inline constexpr int kFormHeight = 462;
// The window's caption until FormCreate gives it the application title.
inline constexpr char kFormName[] = "Form1";

// Every control, in the order the front ends create them: a panel before what
// lies in it, and the tab stops in their tab order (Edit1, Button1, Edit2,
// Button2).
extern const std::array<ControlLayout, kControlCount> kFormLayout;

// control's row of kFormLayout.
const ControlLayout& LayoutOf(Control control);

#endif  // AREACODE_WINDOW_FORM_LAYOUT_H_
