#ifndef AREACODE_WINDOW_AREACODEUNIT_H_
#define AREACODE_WINDOW_AREACODEUNIT_H_

// TForm1 is the behaviour of the program's one window, Form1, written once for
// every front end: the handlers of its events. A front end (window/qt/ on
// Linux, window/win32/ on Windows) builds the real window with its controls,
// implements FormView for them, and enters each handler through Dispatch when
// its event arrives.
//
// Each handler reads the controls, asks the directory core (directory/) for an
// answer and shows the outcome; it does not catch errors itself. Dispatch shows
// what escapes a handler in the error box, as the platform does for an
// unhandled error. Each scan gets its own EventPump as its between-lines hook,
// so a long scan keeps the window alive and a query can start inside another:
// each keeps its own key and position, and the later one to finish decides
// what its panel shows.

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "directory/directory.h"
#include "window/event_pump.h"
#include "window/form_view.h"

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
  void Dispatch(void (TForm1::*handler)());

  // The handlers. They throw what they meet (FileError); enter them through
  // Dispatch.

  // Sets the caption to the application title and loads the directory; when
  // the file cannot be read, the directory stays empty.
  void FormCreate();
  // Answers a size request with the size the window keeps; resize is left as it came.
  void FormCanResize(int& new_width, int& new_height, bool& resize);
  // "Query Area Code": Edit1's city name to its area code.
  void Button1Click();
  // "Query City Name": Edit2's area code to its city.
  void Button2Click();
  // The banner and the address both open the publisher's page.
  void Image3Click();
  void Label8Click();

  // How long a scan lets pass between two rounds of event processing. For tests.
  void SetEventInterval(std::chrono::milliseconds interval) { event_interval_ = interval; }

 private:
  // Hides or shows a panel's result controls, in the order given.
  void SetShown(std::initializer_list<Control> controls, bool shown);
  // Empties box, then loads name.gif from the program folder, then from the
  // picture folder, whose picture replaces the first. A name that could lead
  // out of those folders gets no picture.
  void FillPicture(Control box, std::string_view name);

  FormView& view_;
  const std::string program_folder_;
  const std::string picture_folder_;
  Directory directory_;
  std::chrono::milliseconds event_interval_ = EventPump::kDefaultInterval;
};

// The handler boundary on its own, for handlers that are not TForm1's.
void RunHandler(FormView& view, const std::function<void()>& handler);

#endif  // AREACODE_WINDOW_AREACODEUNIT_H_
