// The window's behaviour, TForm1, on a front end without a window (FakeFormView):
// the handler boundary, start-up, both query panels with their messages and
// results, where pictures come from, and a query started inside a running one.
// The front ends' own tests (qt_window_test.cpp, and win32_window_test.cpp under
// Wine) check that the real controls show what TForm1 sets.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "directory/file_error.h"
#include "tests/fake_form_view.h"
#include "tests/test_files.h"
#include "window/AreaCodeUnit.h"

namespace {

using namespace std::string_literals;

constexpr std::string_view kDirectory =
    "Beijing -- 010 --- beijing\r\n"
    "Shanghai -- 021 --- shanghai\r\n"
    "Shaanxi -- 029 --- xi'an\r\n"
    "Heilongjiang -- 0451 --- haerbin\r\n"
    "Guangdong -- 0755 --- shenzhen\r\n"
    "Hebei -- 0311 --- shijiazhuang\r\n";

const std::vector<Control> kCityResult = {Control::Label2, Control::Label3, Control::Label4,
                                          Control::Image1};
const std::vector<Control> kCodeResult = {Control::Label7, Control::Label9, Control::Image2};

struct Escape {
  const char* name;
  void (*handler)();
  std::vector<std::string> errors;  // what the error box was asked to show
};

class RunHandlerShows : public ::testing::TestWithParam<Escape> {};

TEST_P(RunHandlerShows, EscapeInTheErrorBox) {
  FakeFormView view;
  RunHandler(view, GetParam().handler);
  EXPECT_EQ(view.errors, GetParam().errors);
  EXPECT_TRUE(view.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, RunHandlerShows,
    ::testing::Values(
        Escape{"nothing", [] {}, {}},
        Escape{"file_error_gets_a_full_stop",
               [] { throw CannotOpenFile("/tmp/x.gif", "No such file or directory"); },
               {"Cannot open file \"/tmp/x.gif\". No such file or directory."}},
        Escape{"reader_message",
               [] { throw FileError("Invalid GIF signature"); },
               {"Invalid GIF signature."}},
        Escape{"ending_in_a_full_stop_kept", [] { throw FileError("Done."); }, {"Done."}},
        Escape{"ending_in_a_bracket_kept", [] { throw FileError("(bad)"); }, {"(bad)"}},
        Escape{"empty_stays_empty", [] { throw FileError(""); }, {""}},
        Escape{"any_standard_exception",
               [] { throw std::runtime_error("out of range"); },
               {"out of range."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunHandler, CarriesOnAfterAnError) {
  FakeFormView view;
  int ran = 0;
  RunHandler(view, [&] {
    ++ran;
    throw FileError("first");
  });
  RunHandler(view, [&] { ++ran; });
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(view.errors, std::vector<std::string>{"first."});
}

// A TForm1 on a fake front end, with a program folder and a second picture
// folder of the test's own.
class FormTest : public ::testing::Test {
 protected:
  void Open(std::string_view directory = kDirectory) {
    program_.Write("areacode.txt", directory);
    Create();
  }
  void Create(std::string program_folder = "") {
    if (program_folder.empty()) program_folder = program_.path().string();
    form_ = std::make_unique<TForm1>(view_, std::move(program_folder), pictures_.path().string());
    form_->Dispatch(&TForm1::FormCreate);
  }
  void AskCity(std::string typed) {
    view_.typed[Control::Edit1] = std::move(typed);
    form_->Dispatch(&TForm1::Button1Click);
  }
  void AskCode(std::string typed) {
    view_.typed[Control::Edit2] = std::move(typed);
    form_->Dispatch(&TForm1::Button2Click);
  }
  void Ask(bool city, std::string typed) { city ? AskCity(typed) : AskCode(typed); }

  // Which of the given controls are shown.
  std::vector<Control> Shown(const std::vector<Control>& controls) {
    std::vector<Control> shown;
    for (const Control control : controls) {
      if (view_.Shown(control)) shown.push_back(control);
    }
    return shown;
  }

  ScratchFolder program_;
  ScratchFolder pictures_;
  FakeFormView view_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(FormTest, FormCreateSetsTheCaptionAndLoadsTheDirectory) {
  Open();
  EXPECT_EQ(view_.window_caption, "Kestrova 2009");
  EXPECT_TRUE(view_.errors.empty());
  AskCode("10");
  EXPECT_EQ(view_.captions[Control::Label9], "Beijing");
}

TEST_F(FormTest, MissingDirectoryGivesOneErrorThenFindsNothing) {
  Create();
  const std::string path = (program_.path() / "areacode.txt").string();
  EXPECT_EQ(view_.errors, std::vector<std::string>{MissingFileError(path)});
  EXPECT_EQ(view_.window_caption, "Kestrova 2009");
  AskCity("beijing");
  AskCode("10");
  EXPECT_TRUE(Shown(kCityResult).empty());
  EXPECT_TRUE(Shown(kCodeResult).empty());
  EXPECT_EQ(view_.errors.size(), 1u);
  EXPECT_TRUE(view_.messages.empty());
}

// A program folder whose name is no valid UTF-8 ("caf\xE9", as Latin-1 wrote
// it) is used as the bytes it is, for the directory and for the pictures.
TEST_F(FormTest, ProgramFolderNameIsUsedAsItsBytes) {
  const std::filesystem::path folder = program_.path() / "caf\xE9";
  std::filesystem::create_directory(folder);
  std::ofstream(folder / "areacode.txt") << kDirectory;
  std::ofstream(folder / "beijing.gif") << "GIF89a in caf\xE9";
  Create(folder.string());
  EXPECT_TRUE(view_.errors.empty()) << view_.errors.front();
  AskCity("beijing");
  EXPECT_EQ(Shown(kCityResult), kCityResult);
  EXPECT_EQ(view_.pictures[Control::Image1], "GIF89a in caf\xE9");
}

struct Unusable {
  const char* name;
  bool city;  // the city-name panel rather than the area-code panel
  std::string typed;
  const char* message;
};

class UnusableInput : public FormTest, public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusableInput, ShowsItsMessageOnly) {
  const Unusable& row = GetParam();
  Open();
  const auto& result = row.city ? kCityResult : kCodeResult;
  const Control sentence = row.city ? Control::Label2 : Control::Label7;

  Ask(row.city, row.typed);  // on a fresh panel
  EXPECT_EQ(view_.messages, std::vector<std::string>{row.message});
  EXPECT_TRUE(view_.visibility_changes.empty());

  Ask(row.city, row.city ? "beijing" : "010");  // a result, then the unusable input again
  const std::string shown_sentence = view_.captions[sentence];
  view_.visibility_changes.clear();
  Ask(row.city, row.typed);
  EXPECT_EQ(view_.messages, (std::vector<std::string>{row.message, row.message}));
  EXPECT_TRUE(view_.visibility_changes.empty());
  EXPECT_EQ(Shown(result), result);
  EXPECT_EQ(view_.captions[sentence], shown_sentence);
  EXPECT_TRUE(view_.errors.empty());
}

// Text that normalises to no key at all, with letters or digits left in it
// for the other panel: the handler asks the core, not the raw text. The
// core's tests say which texts normalise to nothing.
INSTANTIATE_TEST_SUITE_P(
    Inputs, UnusableInput,
    ::testing::Values(Unusable{"city_digits", true, "010", "Please enter the city name!"},
                      Unusable{"code_plus_86", false, "+86", "Please enter an area code!"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Found {
  const char* name;
  bool city;
  std::string typed;
  std::string sentence;  // Label2 or Label7
  std::string value;     // Label4 or Label9
};

class QueryFound : public FormTest, public ::testing::WithParamInterface<Found> {};

TEST_P(QueryFound, FillsAndShowsItsPanelOnly) {
  const Found& row = GetParam();
  Open();
  Ask(row.city, row.typed);
  const auto& result = row.city ? kCityResult : kCodeResult;
  const auto& other = row.city ? kCodeResult : kCityResult;
  EXPECT_EQ(Shown(result), result);
  EXPECT_EQ(view_.captions[row.city ? Control::Label2 : Control::Label7], row.sentence);
  EXPECT_EQ(view_.captions[row.city ? Control::Label4 : Control::Label9], row.value);
  EXPECT_TRUE(Shown(other).empty()) << "the other panel is not touched";
  EXPECT_TRUE(view_.messages.empty());
  EXPECT_TRUE(view_.errors.empty());
}

// The typed text goes through the core's normalising and alias rewrite
// (which the core's tests hold), and the captions give the entry as the directory
// holds it, not as it was typed.
INSTANTIATE_TEST_SUITE_P(
    Queries, QueryFound,
    ::testing::Values(
        Found{"city", true, "beijing", "The Area/City Code for Beijing", "10"},
        Found{"city_alias_with_spaces", true, " Xi An ", "The Area/City Code for Xi'an", "29"},
        Found{"code_with_trunk_digit", false, "029", "The City Name for 29 is", "Xi'an"},
        Found{"code_as_the_file_holds_it", false, "45", "The City Name for 451 is", "Haerbin"},
        // As a Chinese input method types them in its full-width mode.
        Found{"city_full_width", true,
              "\xEF\xBD\x98\xEF\xBD\x89\xE3\x80\x80\xEF\xBD\x81\xEF\xBD\x8E",
              "The Area/City Code for Xi'an", "29"},
        Found{"code_full_width", false, "\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x99",
              "The City Name for 29 is", "Xi'an"},
        // Pinyin with its tone marks, as maps and web pages print it.
        Found{"city_tone_marks", true, "H\xC4\x81'\xC4\x9Brb\xC4\xABn",
              "The Area/City Code for Haerbin", "451"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, NothingFoundHidesTheResultWithoutAMessage) {
  Open();
  AskCity("beijing");
  AskCode("010");
  view_.visibility_changes.clear();
  AskCity("lhasa");
  AskCode("99");
  // Each panel hides its result controls in order and shows nothing again.
  const std::vector<std::pair<Control, bool>> hidden = {
      {Control::Label2, false}, {Control::Label3, false}, {Control::Label4, false},
      {Control::Image1, false}, {Control::Label7, false}, {Control::Label9, false},
      {Control::Image2, false}};
  EXPECT_EQ(view_.visibility_changes, hidden);
  EXPECT_TRUE(view_.messages.empty());
  EXPECT_TRUE(view_.errors.empty());
}

TEST_F(FormTest, ResultIsFilledBeforeItIsShown) {
  Open();
  AskCity("shanghai");
  const std::vector<std::pair<Control, bool>> order = {
      {Control::Label2, false}, {Control::Label3, false}, {Control::Label4, false},
      {Control::Image1, false}, {Control::Label2, true},  {Control::Label3, true},
      {Control::Label4, true},  {Control::Image1, true}};
  EXPECT_EQ(view_.visibility_changes, order);
  EXPECT_EQ(view_.captions[Control::Label4], "21");
}

TEST_F(FormTest, BannerAndAddressOpenThePublishersPage) {
  Open();
  form_->Dispatch(TForm1::ClickHandler(Control::Image3));
  form_->Dispatch(TForm1::ClickHandler(Control::Label8));
  EXPECT_EQ(view_.pages, (std::vector<std::string>{"http://www.kestrova.example",
                                                   "http://www.kestrova.example"}));
}

// A click enters a handler exactly where the layout says that one does
// something, and each button its own query.
TEST(ClickHandler, EveryClickableControlAndNoOther) {
  for (const ControlLayout& row : kFormLayout) {
    EXPECT_EQ(row.clickable, TForm1::ClickHandler(row.control) != nullptr) << row.name;
  }
  EXPECT_EQ(TForm1::ClickHandler(Control::Button1), &TForm1::Button1Click);
  EXPECT_EQ(TForm1::ClickHandler(Control::Button2), &TForm1::Button2Click);
}

// Where a city's picture comes from: the program's folder, then the second
// folder, whose picture replaces the first. Each is read and its signature
// checked before the view is given it. "GIF" stands for a picture the view
// shows, "bad" for one it cannot decode, "text" for a file without a GIF
// signature and "folder" for a folder named like the picture. (What else is no
// file, such as a link that leads nowhere, the file system's tests tell.)
struct PictureCase {
  const char* name;
  const char* first;   // what lies in the program's folder as shanghai.gif; "" nothing
  const char* second;  // the same in the second folder
  const char* shown;   // what the box shows at the end: "first", "second" or "" for nothing
  const char* error;   // the error box's text; "" for none, and the result is shown
};

void Place(const ScratchFolder& folder, std::string_view what) {
  const std::filesystem::path path = folder.path() / "shanghai.gif";
  if (what == "GIF") folder.Write("shanghai.gif", "GIF89a " + folder.path().filename().string());
  if (what == "bad") folder.Write("shanghai.gif", "GIF89a bad picture");
  if (what == "text") folder.Write("shanghai.gif", "Shanghai -- 021 --- shanghai\n");
  if (what == "folder") std::filesystem::create_directory(path);
}

class PictureFolders : public FormTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureFolders, ShowTheLastFileFound) {
  const PictureCase& row = GetParam();
  Place(program_, row.first);
  Place(pictures_, row.second);
  Open();
  std::string shown;
  if (row.shown == std::string_view("first"))
    shown = "GIF89a " + program_.path().filename().string();
  if (row.shown == std::string_view("second")) {
    shown = "GIF89a " + pictures_.path().filename().string();
  }
  for (const bool city : {true, false}) {
    SCOPED_TRACE(city ? "city query" : "code query");
    view_.errors.clear();
    Ask(city, city ? "shanghai" : "21");
    const auto& result = city ? kCityResult : kCodeResult;
    EXPECT_EQ(view_.pictures[city ? Control::Image1 : Control::Image2], shown);
    if (*row.error) {
      EXPECT_EQ(view_.errors, std::vector<std::string>{row.error});
      EXPECT_TRUE(Shown(result).empty()) << "the result stays hidden";
    } else {
      EXPECT_TRUE(view_.errors.empty());
      EXPECT_EQ(Shown(result), result);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PictureFolders,
    ::testing::Values(
        PictureCase{"both", "GIF", "GIF", "second", ""},
        PictureCase{"first_only", "GIF", "", "first", ""},
        PictureCase{"second_only", "", "GIF", "second", ""}, PictureCase{"neither", "", "", "", ""},
        PictureCase{"folder_first", "folder", "", "", ""},
        PictureCase{"folder_second", "GIF", "folder", "first", ""},
        PictureCase{"bad_first_good_second", "bad", "GIF", "", "Unreadable GIF."},
        PictureCase{"good_first_bad_second", "GIF", "bad", "first", "Unreadable GIF."},
        PictureCase{"text_first_good_second", "text", "GIF", "", "Invalid GIF signature."},
        PictureCase{"good_first_text_second", "GIF", "text", "first", "Invalid GIF signature."}),
    [](const auto& info) { return std::string(info.param.name); });

// A GIF file begins with "GIF87a" or "GIF89a"; nothing else is given to the
// view, whatever follows.
TEST(CheckGifSignature, PassesOnlyTheTwoGifSignatures) {
  const struct {
    std::string bytes;
    bool passes;
  } cases[] = {
      {"GIF89a", true},
      {"GIF87a\x04\x00\x04\x00", true},
      {"", false},
      {"GIF89", false},
      {"GIF88a", false},
      {"gif89a", false},
      {"Beijing -- 010 --- beijing\n", false},
      {"\x89PNG\r\n\x1a\n", false},  // a PNG named .gif
      {" GIF89a", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    if (c.passes) {
      EXPECT_NO_THROW(CheckGifSignature(c.bytes));
      continue;
    }
    try {
      CheckGifSignature(c.bytes);
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_STREQ(error.what(), "Invalid GIF signature");
    }
  }
}

// Needs a user who cannot read every file: tests/run_as_user.sh runs it as one.
TEST_F(FormTest, PictureWithoutReadPermissionEndsTheQueryWithTheErrorBox) {
  const std::string path = program_.Write("shenzhen.gif", "GIF89a");
  std::filesystem::permissions(path, std::filesystem::perms::none);
  if (std::ifstream(path).is_open()) {
    GTEST_SKIP() << "this user reads every file; tests/run_as_user.sh runs this";
  }
  Open();
  for (const bool city : {true, false}) {
    SCOPED_TRACE(city ? "city query" : "code query");
    view_.errors.clear();
    Ask(city, city ? "shenzhen" : "755");
    EXPECT_EQ(view_.errors,
              std::vector<std::string>{"Cannot open file \"" + path + "\". Permission denied."});
    EXPECT_TRUE(Shown(city ? kCityResult : kCodeResult).empty());
  }
}

TEST_F(FormTest, QueryWithoutPictureAfterOneWithShowsNone) {
  pictures_.Write("beijing.gif", "GIF89a");
  Open();
  AskCity("beijing");
  ASSERT_FALSE(view_.pictures[Control::Image1].empty());
  AskCity("haerbin");
  EXPECT_EQ(Shown(kCityResult), kCityResult);
  EXPECT_EQ(view_.pictures[Control::Image1], "");
}

struct UnsafeName {
  const char* name;
  std::string entry;    // the directory line, code 801
  const char* planted;  // where the picture lies that the name would reach
};

class NameOutsideTheFolders : public FormTest, public ::testing::WithParamInterface<UnsafeName> {};

TEST_P(NameOutsideTheFolders, GetsNoPictureAndNoError) {
  const UnsafeName& row = GetParam();
  std::filesystem::create_directories(program_.path() / "sub");
  program_.Write(row.planted, "GIF89a");
  Open(row.entry);
  AskCode("801");
  EXPECT_EQ(Shown(kCodeResult), kCodeResult);
  EXPECT_EQ(view_.pictures[Control::Image2], "");
  EXPECT_TRUE(view_.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameOutsideTheFolders,
    ::testing::Values(UnsafeName{"slash", "X -- 0801 --- sub/city\n", "sub/city.gif"},
                      UnsafeName{"backslash", "X -- 0801 --- sub\\city\n", "sub\\city.gif"},
                      UnsafeName{"dot", "X -- 0801 --- .\n", "..gif"},
                      UnsafeName{"dot_dot", "X -- 0801 --- ..\n", "...gif"},
                      UnsafeName{"nul", "X -- 0801 --- bei\0jing\n"s, "bei"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, NamesThatStayInsideTheFoldersGetTheirPicture) {
  for (const char* name : {".hidden", "a..b", "-dash", "xi'an"}) {
    program_.Write(std::string(name) + ".gif", "GIF89a");
  }
  Open("A -- 0801 --- .hidden\nB -- 0802 --- a..b\nC -- 0803 --- -dash\nD -- 0804 --- xi'an\n");
  for (const char* code : {"801", "802", "803", "804"}) {
    SCOPED_TRACE(code);
    AskCode(code);
    EXPECT_FALSE(view_.pictures[Control::Image2].empty());
  }
  EXPECT_TRUE(view_.errors.empty());
}

// A directory in which every scan passes many lines before it ends, so the
// window's hook processes events in the middle of it.
std::string LongDirectory() {
  std::string text = "Beijing -- 010 --- beijing\n";
  for (int i = 0; i < 20 * EventPump::kCallsPerCheck; ++i) text += "Filler -- 0999 --- filler\n";
  text += "Guangdong -- 0756 --- zhuhai\n";
  return text;
}

class NestedQuery : public FormTest {
 protected:
  // Starts outer, and inside its scan (at its first round of events) inner.
  void Nest(const std::function<void()>& outer, const std::function<void()>& inner) {
    Open(LongDirectory());
    form_->SetEventInterval(std::chrono::milliseconds(0));
    view_.on_events = [&] {
      view_.on_events = nullptr;
      inner_ran_ = true;
      inner();
    };
    outer();
  }
  bool inner_ran_ = false;
};

TEST_F(NestedQuery, InnerResultStaysWhenOuterFindsNothing) {
  Nest([&] { AskCity("nowhere"); }, [&] { AskCity("beijing"); });
  EXPECT_TRUE(inner_ran_);
  EXPECT_EQ(Shown(kCityResult), kCityResult);
  EXPECT_EQ(view_.captions[Control::Label2], "The Area/City Code for Beijing");
}

TEST_F(NestedQuery, OuterResultReplacesInnerWhenOuterFinds) {
  Nest([&] { AskCity("zhuhai"); }, [&] { AskCity("beijing"); });
  EXPECT_TRUE(inner_ran_);
  EXPECT_EQ(Shown(kCityResult), kCityResult);
  EXPECT_EQ(view_.captions[Control::Label2], "The Area/City Code for Zhuhai");
  EXPECT_EQ(view_.captions[Control::Label4], "756");
}

TEST_F(NestedQuery, QueriesOnTheTwoPanelsLeaveEachOtherAlone) {
  Nest([&] { AskCode("756"); }, [&] { AskCity("beijing"); });
  EXPECT_TRUE(inner_ran_);
  EXPECT_EQ(Shown(kCityResult), kCityResult);
  EXPECT_EQ(view_.captions[Control::Label2], "The Area/City Code for Beijing");
  EXPECT_EQ(Shown(kCodeResult), kCodeResult);
  EXPECT_EQ(view_.captions[Control::Label9], "Zhuhai");
}

// The lists under the fields: what they offer as the user types, and what
// choosing a place does to its panel and its field.
constexpr std::string_view kPlaces =
    "朝阳市 辽宁省 -- 0421 --- chaoyang\n"
    "苏州市 江苏省 -- 0512 --- suzhou\n"
    "朝阳区 北京市 -- 010 --- chaoyang\n"
    "昆山市 苏州市 江苏省 -- 0512 --- kunshan\n"
    "吴江区 苏州市 江苏省 -- 0512 --- wujiang\n";

std::vector<std::string> Rows(const std::vector<SuggestionRow>& rows) {
  std::vector<std::string> shown;
  for (const SuggestionRow& row : rows) shown.push_back(row.place + "|" + row.code);
  return shown;
}

TEST_F(FormTest, ListsOfferThePlacesAsTheTextIsTyped) {
  Open(kPlaces);
  view_.typed[Control::Edit1] = "chaoyang";
  EXPECT_EQ(Rows(form_->SuggestionsFor(Control::Edit1)),
            (std::vector<std::string>{"朝阳市 辽宁省|0421", "朝阳区 北京市|010"}));
  view_.typed[Control::Edit1] = "c";  // one letter: nothing yet
  EXPECT_TRUE(form_->SuggestionsFor(Control::Edit1).empty());
  view_.typed[Control::Edit1] = "苏";  // one Chinese character is enough
  EXPECT_EQ(Rows(form_->SuggestionsFor(Control::Edit1)).front(), "苏州市 江苏省|0512");
  view_.typed[Control::Edit2] = "512";
  EXPECT_EQ(Rows(form_->SuggestionsFor(Control::Edit2)),
            (std::vector<std::string>{"苏州市 江苏省|0512", "昆山市 苏州市 江苏省|0512",
                                      "吴江区 苏州市 江苏省|0512"}));
  view_.typed[Control::Edit2] = "0 512";
  EXPECT_TRUE(form_->SuggestionsFor(Control::Edit2).empty());
  EXPECT_TRUE(view_.messages.empty());
}

TEST_F(FormTest, ChoosingAPlaceAnswersForIt) {
  Open(kPlaces);
  std::ofstream(program_.path() / "chaoyang.gif") << "GIF89a chaoyang";
  view_.typed[Control::Edit1] = "chaoyang";
  form_->SuggestionsFor(Control::Edit1);
  RunHandler(view_, [this] { form_->ChooseSuggestion(Control::Edit1, 1); });
  EXPECT_EQ(view_.captions[Control::Label2], "The Area/City Code for Chaoyang");
  EXPECT_EQ(view_.captions[Control::Label4], "10");
  EXPECT_EQ(view_.pictures[Control::Image1], "GIF89a chaoyang");
  EXPECT_EQ(Shown(kCityResult), kCityResult);
  EXPECT_EQ(view_.typed[Control::Edit1], "朝阳区 北京市");
  // The button then answers the text that the field holds: the same place.
  AskCity(view_.typed[Control::Edit1]);
  EXPECT_EQ(view_.captions[Control::Label4], "10");

  view_.typed[Control::Edit2] = "0512";
  form_->SuggestionsFor(Control::Edit2);
  RunHandler(view_, [this] { form_->ChooseSuggestion(Control::Edit2, 1); });
  EXPECT_EQ(view_.captions[Control::Label9], "Kunshan");
  EXPECT_EQ(view_.captions[Control::Label7], "The City Name for 512 is");
  EXPECT_EQ(view_.typed[Control::Edit2], "0512");
  // A row beyond the places offered does nothing.
  view_.visibility_changes.clear();
  RunHandler(view_, [this] { form_->ChooseSuggestion(Control::Edit2, 9); });
  EXPECT_TRUE(view_.visibility_changes.empty());
  EXPECT_TRUE(view_.errors.empty());
  EXPECT_TRUE(view_.messages.empty());
}

// A list that is cut says how many places it leaves out, in a last row that
// is no place to choose.
TEST_F(FormTest, ACodesListCountsThePlacesLeftOut) {
  std::string many;
  for (int i = 0; i < 10; ++i)
    many +=
        "第" + std::to_string(i) + "区 苏州市 江苏省 -- 0512 --- place" + std::to_string(i) + "\n";
  Open(many);
  view_.typed[Control::Edit2] = "0512";
  const std::vector<SuggestionRow> rows = form_->SuggestionsFor(Control::Edit2);
  ASSERT_EQ(rows.size(), kSuggestions + 1);
  EXPECT_EQ(rows.back().place, "… 2 more");
  EXPECT_TRUE(rows.back().more);
  EXPECT_FALSE(rows.front().more);
  view_.visibility_changes.clear();
  RunHandler(view_, [this] { form_->ChooseSuggestion(Control::Edit2, kSuggestions); });
  EXPECT_TRUE(view_.visibility_changes.empty());
}

}  // namespace
