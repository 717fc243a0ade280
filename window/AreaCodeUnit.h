#ifndef AREACODE_WINDOW_AREACODEUNIT_H_
#define AREACODE_WINDOW_AREACODEUNIT_H_

// TForm1 is the behaviour of the program's one window, Form1, written once for
// every front end: the handlers of its events. A front end (window/qt/ on
// Linux, window/win32/ on Windows) builds the real window with its controls
// from kFormLayout (form_layout.h), implements FormView for them, and enters
// each handler through Dispatch when its event arrives.
//
// The life of a query. A click on "Query Area Code" (Button1), or Enter or
// Space while it has the focus, arrives as the toolkit's event: Qt's clicked
// signal, or BN_CLICKED in WM_COMMAND on Windows. The front end takes the
// handler from the control's row of kFormLayout and enters it through
// Dispatch, which runs Button1Click and shows in the error box whatever
// escapes it. Button1Click reads Edit1's text, as UTF-8, and has the core
// read it as a city's name (PrepareSearch, place_search.h): the full-width
// forms that Chinese input methods type become ASCII, and the text is a name
// in pinyin (its letters, in lower case, tone marks folded) or in Chinese
// characters. With neither it shows "Please enter the city name!" and ends.
// Otherwise it hides the panel's result controls and has the core search the
// directory (Searcher::Run) with an EventPump of its own as the hook between
// lines: the first line whose name contains the key (after the alias
// table's rewrite), or for characters the first whose place is named so,
// else whose label contains them, is found by parsing the lines one by one,
// and every few milliseconds the pump has the view process the events that
// wait, so the window repaints and takes input, and a click may enter a
// handler again inside this one. Such an inner query runs to its end with its
// own key and pump; of the two, the later to finish decides what its panel
// shows. Where that finds nothing, the core looks the text up as a place with
// its prefecture or province, then as an old name, in tables built on the
// first such search. When nothing is found the result stays hidden. When an
// entry is found, the handler sets the captions (Label2's sentence, Label4's
// code) and fills the picture box: it empties it, then looks for the city's
// name.gif in the program's folder and in the picture folder; each file
// there is read whole through the core (ReadWholeFile), its signature
// checked here (CheckGifSignature), and its bytes handed to the view, which
// decodes them (Qt's GIF reader, or GDI+) and shows the picture; the second
// folder's replaces the first's. Last, the result controls are shown. A
// picture that cannot be read, has no GIF signature or cannot be decoded
// throws FileError: the handler ends there with the result hidden, and
// Dispatch shows the error's text, with its full stop, in the error box.
// "Query City Name" (Button2) goes the same way from Edit2, read as an area
// code of digits alone (one old code, such as 0410, answers its place
// today), to Label7, Label9 and Image2.

#include <chrono>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "directory/directory.h"
#include "directory/place_search.h"
#include "window/event_pump.h"
#include "window/form_view.h"

// One row of the list that opens under a field as the user types: a place, as
// its label names it ("朝阳区 北京市"), and its area code with its trunk 0
// ("010"); or, last, how many more places a code has ("… 2 more"), which is
// no place to choose.
struct SuggestionRow {
  std::string place;
  std::string code;
  bool more = false;
};
// The most places a list offers.
inline constexpr std::size_t kSuggestions = 8;

// The application title: the caption of the window and of every box.
inline constexpr char kApplicationTitle[] = "Kestrova 2009";
// The publisher's page, which the banner and the address open. The address
// label shows the same host without the scheme.
inline constexpr char kPublisherPage[] = "http://www.kestrova.example";

class TForm1 {
 public:
  // A window on view whose directory is program_folder's areacode.txt, and
  // whose city pictures are looked for in program_folder, then in
  // picture_folder. Nothing is read until FormCreate.
  TForm1(FormView& view, std::string program_folder, std::string picture_folder);

  // Runs one handler as the platform runs an event's handler: an exception
  // that escapes it (FileError, or any other std::exception) ends it there and
  // is shown in the error box, with one "." added by WithFullStop; the window
  // carries on.
  using Handler = void (TForm1::*)();
  void Dispatch(Handler handler);

  // The handler that a click on control enters: Button1Click, Button2Click,
  // Image3Click or Label8Click, for the controls that kFormLayout marks
  // clickable, and nullptr for any other.
  static Handler ClickHandler(Control control);

  // The handlers. They throw what they meet (FileError); enter them through
  // Dispatch.

  // Sets the caption to the application title and loads the directory; when
  // the file cannot be read, the directory stays empty.
  void FormCreate();
  // Answers a request to resize the window with the size it keeps (KeepSize);
  // before that is known, the request stands as it came. resize, whether the
  // window is resized at all, is left as it came.
  void FormCanResize(int& new_width, int& new_height, bool& resize);
  // "Query Area Code": Edit1's city name to its area code.
  void Button1Click();
  // "Query City Name": Edit2's area code to its city.
  void Button2Click();
  // The list under Edit1 or Edit2 for its text as it stands, which the front
  // end shows after each change the user makes: the places the core's search
  // ranks first (Searcher::Suggest), at most kSuggestions, and for a code a
  // last row for those left out. None, and the list closes, while the city's
  // text holds less than a Chinese character or two letters, or the code's
  // no digits.
  std::vector<SuggestionRow> SuggestionsFor(Control edit);
  // The user chose row of the list that SuggestionsFor last gave for edit:
  // answers for exactly that place as the panel's button answers for a place
  // it finds (labels, code, picture), and writes the place into Edit1, or its
  // code into Edit2, as the list showed it. Throws what the button's handler
  // throws; enter it through RunHandler. A row that is no place does nothing.
  void ChooseSuggestion(Control edit, std::size_t row);

  // The banner and the address both open the publisher's page.
  void Image3Click();
  void Label8Click();

  // The size the window keeps, as its front end measures it, given once the
  // window is built from its layout.
  void KeepSize(int width, int height) {
    kept_width_ = width;
    kept_height_ = height;
  }

  // How long a scan lets pass between two rounds of event processing. For tests.
  void SetEventInterval(std::chrono::milliseconds interval) { event_interval_ = interval; }

 private:
  // Runs the search for edit's text as kind asks: shows unusable in a box
  // when the text gives nothing to search; otherwise hides the panel's result
  // controls and gives the first answer, if any.
  std::optional<Answer> Find(QueryKind kind, Control edit, std::string_view unusable,
                             std::initializer_list<Control> result);
  // Fills a panel's result controls with found and shows them.
  void ShowCityAnswer(const Answer& found);
  void ShowCodeAnswer(const Answer& found);
  // Hides or shows a panel's result controls, in the order given.
  void SetShown(std::initializer_list<Control> controls, bool shown);
  // Empties box, then shows name.gif from the program folder, then from the
  // picture folder, whose picture replaces the first. A name that could lead
  // out of those folders gets no picture. Throws FileError at the first
  // picture that cannot be read or shown.
  void FillPicture(Control box, std::string_view name);

  FormView& view_;
  const std::string program_folder_;
  const std::string picture_folder_;
  Directory directory_;
  // Searches directory_; what its later rules need is built on the first
  // search that needs it, after FormCreate has loaded the directory.
  Searcher searcher_;
  // The places each field's list last offered: Edit1's, then Edit2's.
  std::vector<Answer> suggested_[2];
  std::chrono::milliseconds event_interval_ = EventPump::kDefaultInterval;
  int kept_width_ = 0;  // 0: not known yet
  int kept_height_ = 0;
};

// The handler boundary on its own, for handlers that are not TForm1's.
void RunHandler(FormView& view, const std::function<void()>& handler);

// Throws FileError("Invalid GIF signature") unless gif begins as a GIF file
// does, with "GIF87a" or "GIF89a"; the format is never guessed from the rest.
// The pictures that pass are what the views' decoders are given.
void CheckGifSignature(std::string_view gif);

#endif  // AREACODE_WINDOW_AREACODEUNIT_H_
