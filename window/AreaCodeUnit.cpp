#include "window/AreaCodeUnit.h"

#include <exception>
#include <utility>

#include "directory/entry.h"
#include "directory/file_error.h"
#include "directory/file_system.h"
#include "directory/query.h"
#include "directory/typed_text.h"

namespace {

// Whether name + ".gif" names a file inside the folder it is joined to. The
// name comes from the directory file, so a separator, a NUL byte (which ends
// the path early) or a name of "." or ".." must not steer the path elsewhere.
bool IsPlainFileName(std::string_view name) {
  return name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == name.npos;
}

}  // namespace

TForm1::TForm1(FormView& view, std::string program_folder, std::string picture_folder)
    : view_(view),
      program_folder_(std::move(program_folder)),
      picture_folder_(std::move(picture_folder)) {}

void RunHandler(FormView& view, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    // FileError is a std::exception too: its what() is the exact text to show.
    view.ShowError(WithFullStop(error.what()));
  }
}

void TForm1::Dispatch(void (TForm1::*handler)()) {
  RunHandler(view_, [this, handler] { (this->*handler)(); });
}

void TForm1::FormCreate() {
  view_.SetWindowCaption(kApplicationTitle);
  directory_.Clear();
  directory_.LoadDirectory(JoinPath(program_folder_, "areacode.txt"));
}

void TForm1::FormCanResize(int& new_width, int& new_height, bool& /*resize*/) {
  if (kept_width_ == 0) return;
  new_width = kept_width_;
  new_height = kept_height_;
}

void TForm1::SetShown(std::initializer_list<Control> controls, bool shown) {
  for (const Control control : controls) view_.SetVisible(control, shown);
}

std::string TForm1::Typed(Control edit) {
  std::string folded;
  return std::string(FoldFullWidth(view_.Text(edit), folded));
}

void TForm1::Button1Click() {
  const std::string key = NormaliseCityName(Typed(Control::Edit1));
  if (key.empty()) {
    view_.ShowMessage("Please enter the city name!");
    return;
  }
  SetShown({Control::Label2, Control::Label3, Control::Label4, Control::Image1}, false);
  EventPump pump(view_, event_interval_);
  const QueryOutcome outcome = FindByCityName(directory_, key, [&pump] { pump(); });
  if (outcome.kind != QueryOutcome::Found) return;

  view_.SetCaption(Control::Label2, "The Area/City Code for " + DisplayName(outcome.entry.Name));
  view_.SetCaption(Control::Label4, outcome.entry.Code);
  FillPicture(Control::Image1, outcome.entry.Name);
  SetShown({Control::Label2, Control::Label3, Control::Label4, Control::Image1}, true);
}

void TForm1::Button2Click() {
  const std::string key = NormaliseAreaCode(Typed(Control::Edit2));
  if (key.empty()) {
    view_.ShowMessage("Please enter an area code!");
    return;
  }
  SetShown({Control::Label7, Control::Label9, Control::Image2}, false);
  EventPump pump(view_, event_interval_);
  const QueryOutcome outcome = FindByAreaCode(directory_, key, [&pump] { pump(); });
  if (outcome.kind != QueryOutcome::Found) return;

  view_.SetCaption(Control::Label9, DisplayName(outcome.entry.Name));
  view_.SetCaption(Control::Label7, "The City Name for " + std::string(outcome.entry.Code) + " is");
  FillPicture(Control::Image2, outcome.entry.Name);
  SetShown({Control::Label7, Control::Label9, Control::Image2}, true);
}

void TForm1::FillPicture(Control box, std::string_view name) {
  view_.ClearPicture(box);
  if (!IsPlainFileName(name)) return;
  const std::string file = std::string(name) + ".gif";
  for (const std::string* folder : {&program_folder_, &picture_folder_}) {
    const std::string path = JoinPath(*folder, file);
    if (!IsFile(path)) continue;
    const FileBytes gif = ReadWholeFile(path);
    CheckGifSignature(gif.view());
    view_.ShowPicture(box, gif.view());
  }
}

void CheckGifSignature(std::string_view gif) {
  const std::string_view signature = gif.substr(0, 6);
  if (signature != "GIF87a" && signature != "GIF89a") throw FileError("Invalid GIF signature");
}

void TForm1::Image3Click() { view_.OpenPage(kPublisherPage); }

void TForm1::Label8Click() { Image3Click(); }
