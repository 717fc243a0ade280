#include "window/form_layout.h"

#include <algorithm>
#include <cstddef>

namespace {

using enum Control;

// The controls' names, in the order of their ids.
constexpr const char* kNames[kControlCount] = {
    "Label1", "Label2", "Label3",  "Label4",  "Label5",    "Label6",
    "Label7", "Label8", "Label9",  "Image1",  "Image2",    "Image3",
    "Edit1",  "Edit2",  "Button1", "Button2", "GroupBox1", "GroupBox2"};

struct Place {
  int left, top, width, height;
};

// One row of the table, as its kind's function below makes it, with what
// differs from the defaults added by the calls after it.
class Row {
  // The row with one field changed. It stands ahead of the calls that use it:
  // clang evaluates the table below as a constant only then.
  template <typename Field, typename Value>
  constexpr Row With(Field ControlLayout::*field, Value value) const {
    Row row = *this;
    row.layout_.*field = value;
    return row;
  }

 public:
  constexpr Row(Control control, ControlKind kind, Place place, const char* caption)
      : layout_{.control = control,
                .name = kNames[IndexOf(control)],
                .kind = kind,
                .left = place.left,
                .top = place.top,
                .width = place.width,
                .height = place.height,
                .caption = caption} {}

  // Lies in that group box, not on the window.
  constexpr Row In(Control panel) const { return With(&ControlLayout::panel, panel); }
  constexpr Row Font(FontRole role) const { return With(&ControlLayout::font, role); }
  // Names that field for screen readers.
  constexpr Row Names(Control field) const { return With(&ControlLayout::buddy, field); }
  // A click on it does something.
  constexpr Row Clickable() const { return With(&ControlLayout::clickable, true); }
  // Hidden until a result shows it.
  constexpr Row Hidden() const { return With(&ControlLayout::visible, false); }
  // Shows the hand pointer, as a link does.
  constexpr Row Hand() const { return With(&ControlLayout::pointer, Pointer::Hand); }
  constexpr Row TabStop() const { return With(&ControlLayout::tab_stop, true); }

  constexpr operator ControlLayout() const { return layout_; }

 private:
  ControlLayout layout_;
};

constexpr Row Label(Control c, Place place, const char* caption) {
  return Row(c, ControlKind::Label, place, caption);
}
constexpr Row Picture(Control c, Place place) { return Row(c, ControlKind::Picture, place, ""); }
constexpr Row GroupBox(Control c, Place place, const char* caption) {
  return Row(c, ControlKind::GroupBox, place, caption);
}
// The fields and the buttons are the tab stops.
constexpr Row Edit(Control c, Place place) {
  return Row(c, ControlKind::Edit, place, "").TabStop();
}
constexpr Row Button(Control c, Place place, const char* caption) {
  return Row(c, ControlKind::Button, place, caption).TabStop();
}

constexpr char kNotice[] = "Kestrova 2009 is freeware from Kestrova Software. Copyright (C) 2009.";

}  // namespace

// A row a control: its kind, its place within its panel (left, top, width,
// height) and its caption, then what differs from the defaults.
constexpr std::array<ControlLayout, kControlCount> kFormLayout = {
    Label(Label5, {101, 422, 420, 13}, kNotice).Font(FontRole::Notice),
    Picture(Image3, {0, 0, 625, 81}).Hand().Clickable(),
    Label(Label8, {255, 441, 114, 13}, "www.kestrova.example")
        .Font(FontRole::Link)
        .Hand()
        .Clickable(),

    GroupBox(GroupBox1, {32, 120, 257, 281}, "Area Code Lookup"),
    Label(Label1, {29, 40, 53, 13}, "City Name:").In(GroupBox1).Names(Edit1),
    Label(Label2, {29, 143, 115, 13}, "The Area/City Code for ").In(GroupBox1).Hidden(),
    Picture(Image1, {53, 184, 177, 25}).In(GroupBox1).Hidden(),
    Label(Label3, {53, 236, 7, 13}, "is").In(GroupBox1).Hidden(),
    Label(Label4, {101, 234, 27, 19}, "123").In(GroupBox1).Font(FontRole::Result).Hidden(),
    Edit(Edit1, {101, 37, 121, 21}).In(GroupBox1),
    Button(Button1, {29, 88, 193, 25}, "Query Area Code").In(GroupBox1).Clickable(),

    GroupBox(GroupBox2, {336, 120, 257, 281}, "City Name Lookup"),
    Label(Label6, {29, 40, 55, 13}, "Area Code:").In(GroupBox2).Names(Edit2),
    Label(Label7, {29, 143, 80, 13}, "The City Name is").In(GroupBox2).Hidden(),
    Picture(Image2, {53, 184, 177, 25}).In(GroupBox2).Hidden(),
    Label(Label9, {53, 234, 30, 19}, "ABC").In(GroupBox2).Font(FontRole::Result).Hidden(),
    Edit(Edit2, {101, 37, 121, 21}).In(GroupBox2),
    Button(Button2, {29, 88, 193, 25}, "Query City Name").In(GroupBox2).Clickable(),
};

namespace {

// Each control has one row, after its panel's, and lies inside that panel.
constexpr bool EachControlOnceInsideItsPanel() {
  for (std::size_t row = 0; row < kFormLayout.size(); ++row) {
    const ControlLayout& control = kFormLayout[row];
    for (std::size_t other = 0; other < kFormLayout.size(); ++other) {
      if (other != row && kFormLayout[other].control == control.control) return false;
    }
    if (!control.panel) continue;
    std::size_t panel = 0;
    while (panel < row && kFormLayout[panel].control != *control.panel) ++panel;
    if (panel == row || kFormLayout[panel].kind != ControlKind::GroupBox) return false;
    if (control.left + control.width > kFormLayout[panel].width ||
        control.top + control.height > kFormLayout[panel].height) {
      return false;
    }
  }
  return true;
}
static_assert(EachControlOnceInsideItsPanel());

}  // namespace

const ControlLayout& LayoutOf(Control control) {
  // Every control has its row, so the search always ends on one.
  return *std::find_if(kFormLayout.begin(), kFormLayout.end(),
                       [control](const ControlLayout& row) { return row.control == control; });
}
