/*
 * Turns window events into lookups in the loaded directory and writes the answers back through
 * FormView. A button click goes through Find and a chosen list row through ChooseSuggestion; both
 * end in ShowCityAnswer or ShowCodeAnswer, so the two routes give the same panel. FormCreate has
 * to run before a search can find anything, and SuggestionsFor before ChooseSuggestion, which
 * reads the places it left in suggested_. Errors travel as exceptions up to RunHandler.
 */
#include "window/AreaCodeUnit.h"

#include <exception>
#include <utility>

#include "directory/entry.h"
#include "directory/file_error.h"
#include "directory/file_system.h"

namespace {

// Each panel's result controls, hidden and shown in this order.
constexpr std::initializer_list<Control> kCityResult = {Control::Label2, Control::Label3,
                                                        Control::Label4, Control::Image1};
constexpr std::initializer_list<Control> kCodeResult = {Control::Label7, Control::Label9,
                                                        Control::Image2};

// Whether name + ".gif" names a file inside the folder it is joined to. The
// name comes from the directory file, so a separator, a NUL byte (which ends
// the path early) or a name of "." or ".." must not steer the path elsewhere.
bool IsPlainFileName(std::string_view name) {
  // The explicit length 3 keeps the NUL in the set of refused characters; built from the literal
  // alone, the view would end before it. An empty name passes and stands for the file ".gif".
  return name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == name.npos;
}

}  // namespace

TForm1::TForm1(FormView& view, std::string program_folder, std::string picture_folder)
    : view_(view),
      program_folder_(std::move(program_folder)),
      picture_folder_(std::move(picture_folder)),
      searcher_(directory_) {}

// Only exceptions derived from std::exception stop here; anything else goes on to the caller. A
// handler that takes arguments, such as ChooseSuggestion, can be wrapped in a lambda and passed in
// directly.
void RunHandler(FormView& view, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    // FileError is a std::exception too: its what() is the exact text to show.
    view.ShowError(WithFullStop(error.what()));
  }
}

void TForm1::Dispatch(Handler handler) {
  RunHandler(view_, [this, handler] { (this->*handler)(); });
}

TForm1::Handler TForm1::ClickHandler(Control control) {
  switch (control) {
    case Control::Button1:
      return &TForm1::Button1Click;
    case Control::Button2:
      return &TForm1::Button2Click;
    case Control::Image3:
      return &TForm1::Image3Click;
    case Control::Label8:
      return &TForm1::Label8Click;
    // Test for nullptr before passing the result to Dispatch, which calls through the pointer
    // unchecked.
    default:
      return nullptr;
  }
}

void TForm1::FormCreate() {
  // Set before loading, so the window has its title even when LoadDirectory throws.
  view_.SetWindowCaption(kApplicationTitle);
  directory_.Clear();
  directory_.LoadDirectory(JoinPath(program_folder_, "areacode.txt"));
}

void TForm1::FormCanResize(int& new_width, int& new_height, bool& /*resize*/) {
  // The width alone tells whether KeepSize has been called, since it sets both fields.
  if (kept_width_ == 0) return;
  new_width = kept_width_;
  new_height = kept_height_;
}

void TForm1::SetShown(std::initializer_list<Control> controls, bool shown) {
  for (const Control control : controls) view_.SetVisible(control, shown);
}

std::optional<Answer> TForm1::Find(QueryKind kind, Control edit, std::string_view unusable,
                                   std::initializer_list<Control> result) {
  const Search search = PrepareSearch(kind, view_.Text(edit), Asker::kWindow);
  if (search.how == Search::kNothing) {
    view_.ShowMessage(unusable);
    return std::nullopt;
  }
  // Hidden before the scan, so an old answer is not on view while events are pumped, nor after a
  // search that finds nothing. Unusable text returns earlier and leaves the previous answer as it
  // was.
  SetShown(result, false);
  EventPump pump(view_, event_interval_);
  std::vector<Answer> answers;
  if (!searcher_.Run(search, false, false, answers, [&pump] { pump(); })) return std::nullopt;
  return answers.front();
}

void TForm1::Button1Click() {
  const std::optional<Answer> found =
      Find(QueryKind::kCity, Control::Edit1, "Please enter the city name!", kCityResult);
  if (found) ShowCityAnswer(*found);
}

void TForm1::Button2Click() {
  const std::optional<Answer> found =
      Find(QueryKind::kCode, Control::Edit2, "Please enter an area code!", kCodeResult);
  if (found) ShowCodeAnswer(*found);
}

void TForm1::ShowCityAnswer(const Answer& found) {
  view_.SetCaption(Control::Label2, "The Area/City Code for " + DisplayName(found.entry.Name));
  view_.SetCaption(Control::Label4, found.entry.Code);
  FillPicture(Control::Image1, found.entry.Name);
  SetShown(kCityResult, true);
}

void TForm1::ShowCodeAnswer(const Answer& found) {
  view_.SetCaption(Control::Label9, DisplayName(found.entry.Name));
  view_.SetCaption(Control::Label7, "The City Name for " + std::string(found.entry.Code) + " is");
  FillPicture(Control::Image2, found.entry.Name);
  SetShown(kCodeResult, true);
}

std::vector<SuggestionRow> TForm1::SuggestionsFor(Control edit) {
  const bool city = edit == Control::Edit1;
  const Searcher::Suggestions found =
      searcher_.Suggest(city ? QueryKind::kCity : QueryKind::kCode, view_.Text(edit), kSuggestions);
  // Kept in row order, so a row's index is also its place's index. With 8 places and 2 more, rows
  // 0 to 7 are places and row 8 is the "more" row.
  suggested_[city ? 0 : 1] = found.places;
  std::vector<SuggestionRow> rows;
  for (const Answer& place : found.places)
    rows.push_back(
        SuggestionRow{std::string(place.label), std::string("0").append(place.entry.Code)});
  if (found.more > 0)
    rows.push_back(SuggestionRow{"… " + std::to_string(found.more) + " more", "", true});
  return rows;
}

void TForm1::ChooseSuggestion(Control edit, std::size_t row) {
  const bool city = edit == Control::Edit1;
  const std::vector<Answer>& offered = suggested_[city ? 0 : 1];
  // Also turns away the "more" row, whose index equals offered.size().
  if (row >= offered.size()) return;
  // A copy, because offered refers into suggested_, which another SuggestionsFor call would
  // replace while the steps below still need the place.
  const Answer chosen = offered[row];
  view_.SetText(edit,
                city ? std::string(chosen.label) : std::string("0").append(chosen.entry.Code));
  SetShown(city ? kCityResult : kCodeResult, false);
  if (city) {
    ShowCityAnswer(chosen);
  } else {
    ShowCodeAnswer(chosen);
  }
}

void TForm1::FillPicture(Control box, std::string_view name) {
  // Emptied first, so a refused name or a missing file leaves no picture from an earlier answer.
  view_.ClearPicture(box);
  if (!IsPlainFileName(name)) return;
  const std::string file = std::string(name) + ".gif";
  for (const std::string* folder : {&program_folder_, &picture_folder_}) {
    const std::string path = JoinPath(*folder, file);
    // A missing file is no error: the answer is then shown without a picture.
    if (!IsFile(path)) continue;
    const FileBytes gif = ReadWholeFile(path);
    CheckGifSignature(gif.view());
    view_.ShowPicture(box, gif.view());
  }
}

void CheckGifSignature(std::string_view gif) {
  // substr clamps to the text's length, so an empty or short file fails the comparison and gets
  // the same FileError.
  const std::string_view signature = gif.substr(0, 6);
  if (signature != "GIF87a" && signature != "GIF89a") throw FileError("Invalid GIF signature");
}

void TForm1::Image3Click() { view_.OpenPage(kPublisherPage); }

void TForm1::Label8Click() { Image3Click(); }
