#ifndef AREACODE_TESTS_FAKE_FORM_VIEW_H_
#define AREACODE_TESTS_FAKE_FORM_VIEW_H_

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "directory/file_error.h"
#include "window/form_view.h"

// A front end without a window: it holds what TForm1 sets, gives what a test
// typed, and records every box, page and round of events. A picture is shown
// as the bytes it is given, unless they hold "bad", which fails as a GIF that
// cannot be decoded does.
class FakeFormView : public FormView {
 public:
  std::string Text(Control edit) override { return typed[edit]; }
  void SetText(Control edit, std::string_view text) override { typed[edit] = std::string(text); }
  void SetCaption(Control label, std::string_view text) override {
    captions[label] = std::string(text);
  }
  void SetVisible(Control control, bool visible) override {
    shown[control] = visible;
    visibility_changes.emplace_back(control, visible);
  }
  void ClearPicture(Control box) override { pictures[box].clear(); }
  void ShowPicture(Control box, std::string_view gif) override {
    if (gif.find("bad") != gif.npos) throw FileError("Unreadable GIF");
    pictures[box] = std::string(gif);
  }
  void SetWindowCaption(std::string_view text) override { window_caption = std::string(text); }
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  void ShowError(std::string_view text) override { errors.emplace_back(text); }
  void ProcessEvents() override {
    ++event_rounds;
    if (on_events) on_events();
  }
  void OpenPage(const std::string& address) override { pages.push_back(address); }

  bool Shown(Control control) { return shown[control]; }

  std::map<Control, std::string> typed;
  std::map<Control, std::string> captions;
  std::map<Control, bool> shown;  // absent: never set, so hidden as at start
  std::vector<std::pair<Control, bool>> visibility_changes;
  std::map<Control, std::string> pictures;  // the bytes of the picture shown, "" for none
  std::string window_caption;
  std::vector<std::string> messages, errors, pages;
  int event_rounds = 0;
  std::function<void()> on_events;  // runs inside each round of events
};

#endif  // AREACODE_TESTS_FAKE_FORM_VIEW_H_
