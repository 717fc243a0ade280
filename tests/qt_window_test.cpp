// The main window driven through its real controls on the offscreen platform:
// the layout built from its table, caption, size, focus and keys, both query
// panels with their messages, results and pictures, the error box, the web
// link, a query started inside a running one, and the lists of places that
// open under the fields as the user types. Each behaviour is checked once, for
// the wiring: the rules behind it are tested where they live (typed text and
// aliases in the core's tests, the panels and nested queries in
// area_code_unit_test.cpp, decoding in gif_picture_test.cpp). The shell is
// replaced by a recording one, so no test waits on a modal dialog or starts a
// browser.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/gif_fixtures.h"
#include "tests/window_driver.h"
#include "window/form_layout.h"
#include "window/qt/suggestion_list.h"

// QStrings in failure messages as their text.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Receives the addresses the standard shell asks the desktop to open.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened.push_back(url); }
};

constexpr std::string_view kDirectory =
    "Beijing -- 010 --- beijing\r\n"
    "Shanghai -- 021 --- shanghai\r\n"
    "Shaanxi -- 029 --- xi'an\r\n"
    "Heilongjiang -- 0451 --- haerbin\r\n"
    "Guangdong -- 0755 --- shenzhen\r\n"
    "Hebei -- 0311 --- shijiazhuang\r\n"
    "Nowhere -- 0888 --- averyveryverylongcitynamethatrunswellpastthepanelsedge\r\n";

const std::vector<const char*> kCityResult = {"Label2", "Label3", "Label4", "Image1"};
const std::vector<const char*> kCodeResult = {"Label7", "Label9", "Image2"};

class WindowTest : public WindowDriver {
 protected:
  void Open(std::string_view directory = kDirectory) { WindowDriver::Open(directory); }
  QLabel* Label(const char* name) { return Find<QLabel>(name); }
  QString Text(const char* label) { return Label(label)->text(); }

  void Type(const char* edit, const QString& text) {
    auto* field = Find<QLineEdit>(edit);
    field->clear();
    QTest::keyClicks(field, text);
  }
  void AskCity(const QString& text) {
    Type("Edit1", text);
    QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
  }
  void AskCode(const QString& text) {
    Type("Edit2", text);
    QTest::mouseClick(Find<QPushButton>("Button2"), Qt::LeftButton);
  }
  // Sets a field's text as it stands, control characters included, and
  // presses its panel's button.
  void Ask(bool city, const QString& text) {
    Find<QLineEdit>(city ? "Edit1" : "Edit2")->setText(text);
    QTest::mouseClick(Find<QPushButton>(city ? "Button1" : "Button2"), Qt::LeftButton);
  }

  // Which of the given controls are on screen.
  std::vector<std::string> Shown(const std::vector<const char*>& names) {
    std::vector<std::string> shown;
    for (const char* name : names) {
      if (Find<QWidget>(name)->isVisible()) shown.push_back(name);
    }
    return shown;
  }
  std::vector<std::string> All(const std::vector<const char*>& names) {
    return {names.begin(), names.end()};
  }

  // The picture a picture box holds, as an image (null when it holds none).
  QImage Picture(const char* box) { return Label(box)->pixmap().toImage(); }

  // The colour drawn at offset inside control, read from the whole window.
  QColor DrawnAt(const char* control, QPoint offset) {
    const QImage drawn = form_->grab().toImage();
    return drawn.pixelColor(Find<QWidget>(control)->mapTo(form_.get(), offset));
  }
};

TEST_F(WindowTest, CaptionIsTheApplicationTitle) {
  Open();
  EXPECT_EQ(form_->windowTitle(), "Kestrova 2009");
  EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(WindowTest, OpensCentredAtItsLayoutSize) {
  Open();
  EXPECT_EQ(form_->size(), QSize(625, 462));
  const QPoint centre = form_->screen()->availableGeometry().center();
  EXPECT_LE((form_->geometry().center() - centre).manhattanLength(), 2);
}

// Every row of kFormLayout is a widget named after its control, of its class,
// in its panel (or on the window), where the table puts it, with its caption,
// font and colour, pointer, tab stop and buddy, shown or hidden as at start. A
// label shown at start fits its caption in the font it got; the others keep
// the table's size until they are shown.
TEST_F(WindowTest, EachControlIsBuiltFromTheLayoutTable) {
  Open();
  const QColor text = form_->palette().color(QPalette::Active, QPalette::WindowText);
  for (const ControlLayout& row : kFormLayout) {
    SCOPED_TRACE(row.name);
    QWidget* widget = Find<QWidget>(row.name);
    ASSERT_NE(widget, nullptr);
    QString caption;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      EXPECT_TRUE(row.kind == ControlKind::Label || row.kind == ControlKind::Picture);
      EXPECT_EQ(label->textFormat(), Qt::PlainText);
      caption = label->text();
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      EXPECT_EQ(row.kind, ControlKind::Edit);
      caption = edit->text();
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
      EXPECT_EQ(row.kind, ControlKind::Button);
      EXPECT_FALSE(button->isDefault());
      caption = button->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      EXPECT_EQ(row.kind, ControlKind::GroupBox);
      caption = group->title();
    } else {
      ADD_FAILURE() << "a " << widget->metaObject()->className();
    }
    EXPECT_EQ(caption, QString::fromUtf8(row.caption));
    QWidget* panel = row.panel ? Find<QWidget>(LayoutOf(*row.panel).name) : form_.get();
    EXPECT_EQ(widget->parentWidget(), panel);
    EXPECT_EQ(widget->pos(), QPoint(row.left, row.top));
    if (row.kind == ControlKind::Label && row.visible) {
      EXPECT_EQ(widget->size(), widget->sizeHint());
    } else {
      EXPECT_EQ(widget->size(), QSize(row.width, row.height));
    }

    const FontStyle font = StyleOf(row.font);
    EXPECT_EQ(widget->font().family(), QString::fromLatin1(font.face));
    EXPECT_EQ(widget->font().pointSize(), font.points);
    EXPECT_EQ(widget->font().underline(), font.underlined);
    EXPECT_EQ(widget->palette().color(QPalette::Active, QPalette::WindowText),
              font.blue ? QColor(Qt::blue) : text);
    EXPECT_EQ(widget->cursor().shape() == Qt::PointingHandCursor, row.pointer == Pointer::Hand);
    EXPECT_EQ((widget->focusPolicy() & Qt::TabFocus) != 0, row.tab_stop);
    EXPECT_EQ(!widget->isHidden(), row.visible);
    if (row.buddy) {
      EXPECT_EQ(static_cast<QLabel*>(widget)->buddy(), Find<QWidget>(LayoutOf(*row.buddy).name));
    }
  }
}

struct SizeRequest {
  const char* name;
  std::function<void(QWidget&)> request;
};

class WindowKeepsItsSize : public WindowTest, public ::testing::WithParamInterface<SizeRequest> {};

TEST_P(WindowKeepsItsSize, WhateverIsRequested) {
  Open();
  GetParam().request(*form_);
  Settle();  // the platform carries out what it will, and the window answers
  EXPECT_EQ(form_->size(), QSize(625, 462));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, WindowKeepsItsSize,
    ::testing::Values(SizeRequest{"larger", [](QWidget& w) { w.resize(800, 600); }},
                      SizeRequest{"smaller", [](QWidget& w) { w.resize(300, 200); }},
                      SizeRequest{"geometry", [](QWidget& w) { w.setGeometry(10, 10, 900, 700); }},
                      SizeRequest{"maximise", [](QWidget& w) { w.showMaximized(); }},
                      SizeRequest{"full_screen", [](QWidget& w) { w.showFullScreen(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, FocusStartsInCityNameAndTabCyclesThroughBothPanels) {
  Open();
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("Edit1"));
  for (const char* next : {"Button1", "Edit2", "Button2", "Edit1", "Button1"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(next)) << "expected " << next;
  }
  // Typing goes into the city-name field.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QTest::keyClicks(QApplication::focusWidget(), "xi'an");
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "xi'an");
}

TEST_F(WindowTest, EnterInAnEditFieldStartsNothing) {
  Open();
  for (const char* edit : {"Edit1", "Edit2"}) {
    SCOPED_TRACE(edit);
    Type(edit, "beijing010");
    QTest::keyClick(Find<QWidget>(edit), Qt::Key_Return);
    QTest::keyClick(Find<QWidget>(edit), Qt::Key_Enter);
  }
  EXPECT_TRUE(shell_.messages.empty());
  EXPECT_TRUE(Shown(kCityResult).empty());
  EXPECT_TRUE(Shown(kCodeResult).empty());
}

TEST_F(WindowTest, FocusedButtonIsPressedBySpaceOrEnter) {
  Open();
  struct Press {
    const char* button;
    Qt::Key key;
    const char* message;
  };
  for (const Press& press : {Press{"Button1", Qt::Key_Space, "Please enter the city name!"},
                             Press{"Button1", Qt::Key_Return, "Please enter the city name!"},
                             Press{"Button2", Qt::Key_Space, "Please enter an area code!"},
                             Press{"Button2", Qt::Key_Enter, "Please enter an area code!"}}) {
    SCOPED_TRACE(std::string(press.button) + " key " + std::to_string(press.key));
    shell_.messages.clear();
    auto* button = Find<QPushButton>(press.button);
    button->setFocus();
    QTest::keyClick(button, press.key);
    EXPECT_EQ(shell_.messages, std::vector<QString>{press.message});
  }
}

// Each button's query reaches the core, and its answer the real labels: a
// result fills and shows its own panel only, and a query that finds nothing
// hides it again, without a message. The core's tests say which texts find
// what, and area_code_unit_test what the panels show when.
struct Query {
  const char* name;
  bool city;  // Edit1 and Button1 rather than Edit2 and Button2
  QString typed;
  std::vector<std::pair<const char*, QString>> captions;  // the labels' texts
  QString nowhere;                                        // typed text that finds nothing
};

class QueryThroughEachButton : public WindowTest, public ::testing::WithParamInterface<Query> {};

TEST_P(QueryThroughEachButton, ShowsItsAnswerInItsPanelAndHidesItWhenNothingIsFound) {
  const Query& row = GetParam();
  const auto& result = row.city ? kCityResult : kCodeResult;
  const auto& other = row.city ? kCodeResult : kCityResult;
  Open();
  row.city ? AskCity(row.typed) : AskCode(row.typed);
  EXPECT_EQ(Shown(result), All(result));
  for (const auto& [label, caption] : row.captions) EXPECT_EQ(Text(label), caption) << label;
  EXPECT_TRUE(Shown(other).empty()) << "the other panel is not touched";

  row.city ? AskCity(row.nowhere) : AskCode(row.nowhere);
  EXPECT_TRUE(Shown(result).empty());
  EXPECT_TRUE(shell_.messages.empty());
  EXPECT_TRUE(shell_.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, QueryThroughEachButton,
    ::testing::Values(
        Query{"query_area_code",
              true,
              "beijing",
              {{"Label2", "The Area/City Code for Beijing"}, {"Label3", "is"}, {"Label4", "10"}},
              "lhasa"},
        Query{"query_city_name",
              false,
              "029",
              {{"Label7", "The City Name for 29 is"}, {"Label9", "Xi'an"}},
              "99"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, LabelsFitTheirTextUnwrappedAndRunPastThePanelEdge) {
  Open();
  AskCity("averyvery");
  QLabel* sentence = Label("Label2");
  EXPECT_EQ(sentence->text(),
            "The Area/City Code for Averyveryverylongcitynamethatrunswellpastthepanelsedge");
  EXPECT_FALSE(sentence->wordWrap());
  EXPECT_EQ(sentence->x(), 29) << "a label keeps its left edge";
  EXPECT_EQ(sentence->width(), sentence->sizeHint().width());
  EXPECT_GT(sentence->geometry().right(), Find<QWidget>("GroupBox1")->width());
  EXPECT_LT(sentence->height(), 2 * sentence->fontMetrics().height()) << "one line";

  AskCode("888");
  QLabel* name = Label("Label9");
  EXPECT_EQ(name->x(), 53);
  EXPECT_EQ(name->width(), name->sizeHint().width());
  EXPECT_GT(name->geometry().right(), Find<QWidget>("GroupBox2")->width());
}

TEST_F(WindowTest, FoundCityAndCodeShowThePictureClippedToItsBox) {
  program_.Write("xi'an.gif", gif::kRed200x30);
  Open();
  AskCity("xian");
  ASSERT_EQ(Shown(kCityResult), All(kCityResult));
  EXPECT_EQ(Picture("Image1").size(), QSize(200, 30));
  EXPECT_EQ(Label("Image1")->size(), QSize(177, 25));
  EXPECT_EQ(DrawnAt("Image1", {0, 0}), QColor(Qt::red));
  EXPECT_EQ(DrawnAt("Image1", {176, 24}), QColor(Qt::red));
  EXPECT_NE(DrawnAt("Image1", {177, 10}), QColor(Qt::red)) << "cut off at the box's right edge";
  EXPECT_NE(DrawnAt("Image1", {10, 25}), QColor(Qt::red)) << "cut off at the box's bottom edge";

  AskCode("29");
  ASSERT_EQ(Shown(kCodeResult), All(kCodeResult));
  EXPECT_EQ(Picture("Image2").size(), QSize(200, 30));
  EXPECT_EQ(DrawnAt("Image2", {176, 24}), QColor(Qt::red));
  EXPECT_TRUE(shell_.errors.empty());
}

// Text goes between the widgets and the core as UTF-8: accented letters are
// recognised, Chinese characters are looked for in the labels, and a name in
// Chinese characters is shown, and names its picture, as the directory
// spells it.
TEST_F(WindowTest, TypedAndShownTextIsUtf8) {
  pictures_.Write("台北.gif", gif::kGreen20x10);
  Open(std::string(kDirectory) +
       "Xinjiang -- 0991 --- wulumuqi\r\nTaiwan -- 0886 --- 台北\r\n北京市 -- 010 --- peking\r\n");
  Ask(true, QString::fromUtf8("Ürümqi"));
  EXPECT_EQ(Text("Label4"), "991");
  Ask(true, "beijing");
  EXPECT_EQ(Text("Label4"), "10");
  Ask(true, QString::fromUtf8("U\u0308ru\u0308mqi"));  // each umlaut as u and U+0308
  EXPECT_EQ(Text("Label4"), "991");
  // Text that no label holds hides the last answer, without a message.
  const struct {
    const char* typed;
    QString sentence;  // empty: nothing shown
  } chinese[] = {{"長沙", ""}, {"北京", "The Area/City Code for Peking"}};
  for (const auto& row : chinese) {
    SCOPED_TRACE(row.typed);
    Ask(true, QString::fromUtf8(row.typed));
    EXPECT_TRUE(shell_.messages.empty());
    if (row.sentence.isEmpty()) {
      EXPECT_TRUE(Shown(kCityResult).empty());
    } else {
      EXPECT_EQ(Shown(kCityResult), All(kCityResult));
      EXPECT_EQ(Text("Label2"), row.sentence);
      EXPECT_EQ(Text("Label4"), "10");
    }
  }
  AskCode("886");
  EXPECT_EQ(Text("Label9"), QString::fromUtf8("台北"));
  EXPECT_EQ(DrawnAt("Image2", {0, 0}), QColor(Qt::green));
  EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(WindowTest, TransparentPartOfAPictureShowsThePanel) {
  program_.Write("beijing.gif", gif::kHalfTransparent8x4);
  Open();
  AskCity("beijing");
  ASSERT_EQ(Shown(kCityResult), All(kCityResult));
  const QColor panel = DrawnAt("Image1", {40, 2});  // inside the box, beyond the picture
  EXPECT_EQ(DrawnAt("Image1", {1, 1}), panel);
  EXPECT_EQ(DrawnAt("Image1", {6, 2}), QColor(Qt::blue));
}

TEST_F(WindowTest, QueryWithoutPictureAfterOneWithShowsNone) {
  pictures_.Write("beijing.gif", gif::kGreen20x10);
  Open();
  AskCity("beijing");
  ASSERT_FALSE(Picture("Image1").isNull());
  AskCity("haerbin");
  EXPECT_EQ(Shown(kCityResult), All(kCityResult));
  EXPECT_TRUE(Picture("Image1").isNull());

  AskCode("10");
  ASSERT_FALSE(Picture("Image2").isNull());
  AskCode("451");
  EXPECT_TRUE(Picture("Image2").isNull());
}

// A picture Qt's reader cannot decode ends the query on either panel with the
// reader's reason in the error box, the result hidden and the other panel as
// it was; the window carries on. Which files give which reason is
// gif_picture_test's, and which folder's picture counts, area_code_unit_test's.
TEST_F(WindowTest, UndecodablePictureShowsTheReadersReasonInTheErrorBox) {
  program_.Write("shenzhen.gif", gif::kCutAfterSignature);
  Open();
  AskCode("10");
  for (const bool city : {true, false}) {
    SCOPED_TRACE(city ? "city query" : "code query");
    shell_.errors.clear();
    const auto other = Shown(city ? kCodeResult : kCityResult);
    city ? AskCity("shenzhen") : AskCode("755");
    EXPECT_EQ(shell_.errors, std::vector<QString>{"Unable to read image data."});
    EXPECT_TRUE(Shown(city ? kCityResult : kCodeResult).empty()) << "the result stays hidden";
    EXPECT_EQ(Shown(city ? kCodeResult : kCityResult), other) << "the other panel keeps its own";
  }
  AskCity("beijing");
  EXPECT_EQ(Shown(kCityResult), All(kCityResult));
  EXPECT_TRUE(shell_.messages.empty());
}

// The directory is loaded as the window is built, so the error box comes
// before the window shows, and once. What the window then finds is
// area_code_unit_test's.
TEST_F(WindowTest, MissingDirectoryGivesTheErrorBoxBeforeTheWindowShows) {
  Create();
  const std::string path = (program_.path() / "areacode.txt").string();
  EXPECT_EQ(shell_.errors, std::vector<QString>{QString::fromStdString(
                               "Cannot open file \"" + path + "\". No such file or directory.")});
  EXPECT_FALSE(form_->isVisible());
  Show();
  EXPECT_EQ(form_->windowTitle(), "Kestrova 2009");
  EXPECT_EQ(shell_.errors.size(), 1u);
}

TEST_F(WindowTest, BannerAndAddressOpenThePublishersPage) {
  Open();
  QTest::mouseClick(Find<QWidget>("Image3"), Qt::LeftButton);
  QTest::mouseClick(Find<QWidget>("Label8"), Qt::LeftButton);
  QTest::mouseClick(Find<QWidget>("Label5"), Qt::LeftButton);  // the notice is no link
  const QUrl page("http://www.kestrova.example");
  EXPECT_EQ(shell_.pages, (std::vector<QUrl>{page, page}));
  EXPECT_EQ(Text("Label8"), page.host());
  EXPECT_TRUE(shell_.errors.empty());
}

// The banner fills the top of the window with the committed artwork, pixel
// for pixel, as the window draws it; its raw pixels are made from banner.png.
TEST_F(WindowTest, BannerShowsTheArtworkAcrossTheTop) {
  Open();
  const QImage artwork = QImage(QStringLiteral(AREACODE_ARTWORK_DIR "/banner.png"))
                             .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(artwork.size(), QSize(625, 81));
  QWidget* banner = Find<QWidget>("Image3");
  EXPECT_EQ(banner->geometry(), QRect(QPoint(0, 0), artwork.size()));
  EXPECT_TRUE(Picture("Image3").convertToFormat(QImage::Format_RGB32) == artwork);
  const QImage drawn = form_->grab(banner->geometry()).toImage();
  EXPECT_TRUE(drawn.convertToFormat(QImage::Format_RGB32) == artwork);
}

// A double-click is one click and opens the page once; the second press is no
// click of its own. The presses go through the platform, which makes the
// double-click event of the second one.
TEST_F(WindowTest, DoubleClickOnBannerOrAddressOpensThePageOnce) {
  Open();
  for (const char* link : {"Image3", "Label8"}) {
    QWidget* control = Find<QWidget>(link);
    const QPoint centre = control->mapTo(form_.get(), control->rect().center());
    QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {}, centre);
  }
  EXPECT_EQ(shell_.pages.size(), 2u) << "once for each of the two";
}

// Names and codes from the directory are text, never markup: each label is as
// wide as its text written out and one line high, whatever the text holds.
TEST_F(WindowTest, LabelsShowDirectoryTextAsItStands) {
  const std::string picture = program_.Write("big.gif", gif::kRed200x30);
  Open(
      "A -- 0801 --- a&lt;b&gt;c\n"
      "B -- 0<b> --- bold\n"
      "C -- 0803 --- <img src=\"" +
      picture + "\">\n");
  struct Row {
    const char* typed;
    bool city;
    const char* label;
    QString text;
  };
  for (const Row& row :
       {Row{"801", false, "Label9", "A&lt;b&gt;c"},
        Row{"a", true, "Label2", "The Area/City Code for A&lt;b&gt;c"},
        Row{"bold", true, "Label4", "<b>"},
        Row{"803", false, "Label9", QString::fromStdString("<img src=\"" + picture + "\">")}}) {
    SCOPED_TRACE(row.typed);
    row.city ? AskCity(row.typed) : AskCode(row.typed);
    QLabel* label = Label(row.label);
    EXPECT_EQ(label->text(), row.text);
    const QFontMetrics metrics(label->font());
    EXPECT_GE(label->sizeHint().width(), metrics.horizontalAdvance(row.text));
    EXPECT_LT(label->sizeHint().height(), 2 * metrics.height());
  }
  EXPECT_TRUE(shell_.errors.empty());
}

// The program's own folder, as the running executable's: areacode.txt beside
// this test program is the shipped one. CTest also runs this test from a copy
// of the program in a folder whose name is no valid UTF-8.
TEST(WindowInProgramFolder, LoadsTheDirectoryBesideTheProgram) {
  RecordingShell shell;
  FormWindow form(&shell);
  EXPECT_TRUE(shell.errors.empty()) << shell.errors.front().toStdString();
  form.findChild<QLineEdit*>("Edit2")->setText("010");
  QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);
  EXPECT_EQ(form.findChild<QLabel*>("Label9")->text(), "Beijing");
}

// A directory in which every scan passes many lines before it ends, so the
// window's hook processes events in the middle of it.
std::string LongDirectory() {
  std::string text = "Beijing -- 010 --- beijing\n";
  for (int i = 0; i < 20 * EventPump::kCallsPerCheck; ++i) text += "Filler -- 0999 --- filler\n";
  text += "Guangdong -- 0756 --- zhuhai\n";
  return text;
}

class NestedQuery : public WindowTest {
 protected:
  // Starts outer, and inside its scan (from the first round of events) inner.
  void Nest(const std::function<void()>& outer, const std::function<void()>& inner) {
    const std::string directory = LongDirectory();
    Open(directory);
    form_->Form().SetEventInterval(std::chrono::milliseconds(0));
    QTimer::singleShot(0, form_.get(), [&] {
      inner_ran_during_outer_ = outer_running_;
      inner();
    });
    outer_running_ = true;
    outer();
    outer_running_ = false;
  }
  bool outer_running_ = false;
  bool inner_ran_during_outer_ = false;
};

TEST_F(NestedQuery, QueriesOnTheTwoPanelsLeaveEachOtherAlone) {
  Nest([&] { AskCode("756"); }, [&] { AskCity("beijing"); });
  EXPECT_TRUE(inner_ran_during_outer_);
  EXPECT_EQ(Shown(kCityResult), All(kCityResult));
  EXPECT_EQ(Text("Label2"), "The Area/City Code for Beijing");
  EXPECT_EQ(Shown(kCodeResult), All(kCodeResult));
  EXPECT_EQ(Text("Label9"), "Zhuhai");
}

// The lists under the fields, on the directory the program ships with, so
// that what the users of the issue typed lists what they looked for: the rows
// as they are drawn and announced, where the list opens, when it closes, and
// a choice by keyboard and by mouse. How the core ranks the places is
// place_search_test's, and what a choice does to a panel area_code_unit_test's.
// Keys go where the platform sends them: to the list while it is open, which
// hands on what it does not take to its field, and otherwise to the field
// with the focus.
class SuggestionLists : public WindowTest {
 protected:
  void SetUp() override {
    std::ifstream shipped(
        std::filesystem::path(FormWindow::DefaultProgramFolder()) / "areacode.txt",
        std::ios::binary);
    std::ostringstream bytes;
    bytes << shipped.rdbuf();
    ASSERT_GT(bytes.str().size(), 100'000u) << "the shipped areacode.txt beside the test";
    Open(bytes.str());
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }

  QLineEdit* Field(const char* edit) { return Find<QLineEdit>(edit); }
  QAbstractItemView* List(const char* edit) {
    return Field(edit)->findChild<SuggestionList*>()->popup();
  }
  bool IsOpen(const char* edit) { return List(edit)->isVisible(); }

  // Where the platform sends keys and input methods their text, as
  // QWidgetWindow does: the open list, or the control with the focus.
  static QWidget* Receiver() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup : QApplication::focusWidget();
  }
  void Press(Qt::Key key) { QTest::keyClick(Receiver(), key); }
  // Types text at the focus, a key for each letter or digit and, for each
  // Chinese character, what an input method sends when it commits one.
  void Type(const QString& text) {
    for (const QChar c : text) {
      if (c.unicode() < 0x80) {
        QTest::keyClick(Receiver(), c.toLatin1());
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(c);
        QApplication::sendEvent(Receiver(), &commit);
      }
    }
  }
  // Puts the focus in edit, empties it and types text.
  void TypeIn(const char* edit, const QString& text) {
    Field(edit)->setFocus();
    Field(edit)->clear();
    Type(text);
  }

  // The rows the list holds, each its place and its code: "朝阳区 北京市|010".
  std::vector<QString> Rows(const char* edit) {
    std::vector<QString> rows;
    const QAbstractItemModel* model = List(edit)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, 0);
      rows.push_back(index.data().toString() + "|" +
                     index.data(SuggestionList::kCodeRole).toString());
    }
    return rows;
  }
  int RowOf(const char* edit, const QString& row) {
    const std::vector<QString> rows = Rows(edit);
    return static_cast<int>(std::find(rows.begin(), rows.end(), row) - rows.begin());
  }

  // Where every control of the window stands.
  std::vector<QRect> Geometries() {
    std::vector<QRect> geometries;
    for (const ControlLayout& row : kFormLayout) {
      geometries.push_back(Find<QWidget>(row.name)->geometry());
    }
    return geometries;
  }
};

struct Typed {
  const char* name;
  const char* edit;
  const char* typed;
  std::vector<QString> rows;  // the first rows, in order
};

void PrintTo(const Typed& row, std::ostream* out) { *out << row.name; }

class ListOffersThePlaces : public SuggestionLists, public ::testing::WithParamInterface<Typed> {};

// The list opens under its field as a window of its own, holds the places with
// their codes, shows all of them without a scroll bar and none selected, and
// moves no control of the window.
TEST_P(ListOffersThePlaces, UnderTheFieldAsTheyAreTyped) {
  const Typed& row = GetParam();
  const std::vector<QRect> before = Geometries();
  TypeIn(row.edit, QString::fromUtf8(row.typed));
  ASSERT_TRUE(IsOpen(row.edit));
  const std::vector<QString> rows = Rows(row.edit);
  ASSERT_GE(rows.size(), row.rows.size());
  EXPECT_EQ(std::vector<QString>(rows.begin(), rows.begin() + row.rows.size()), row.rows);
  EXPECT_LE(rows.size(), kSuggestions + 1);

  QAbstractItemView* list = List(row.edit);
  QLineEdit* field = Field(row.edit);
  EXPECT_TRUE(list->isWindow());
  EXPECT_EQ(list->geometry().topLeft(), field->mapToGlobal(QPoint(0, field->height() - 2)));
  EXPECT_GE(list->width(), field->width());
  EXPECT_FALSE(list->verticalScrollBar()->isVisible());
  const QModelIndex last = list->model()->index(static_cast<int>(rows.size()) - 1, 0);
  EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(last))) << "the last row shows";
  EXPECT_FALSE(list->currentIndex().isValid());
  EXPECT_EQ(Geometries(), before);
  EXPECT_EQ(field->text(), QString::fromUtf8(row.typed));
  EXPECT_TRUE(shell_.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ListOffersThePlaces,
    ::testing::Values(
        // Beijing's 朝阳区 among the places named so, which no button finds by pinyin.
        Typed{"chaoyang",
              "Edit1",
              "chaoyang",
              {"朝阳市 辽宁省|0421", "朝阳县 朝阳市 辽宁省|0421", "朝阳区 北京市|010",
               "朝阳区 长春市 吉林省|0431"}},
        // The place named so before Gongzhuling, which contains the name.
        Typed{"hulin", "Edit1", "hulin", {"虎林市 鸡西市 黑龙江省|0467"}},
        Typed{"initials",
              "Edit1",
              "ks",
              {"昆山市 苏州市 江苏省|0512", "喀什市 喀什地区 新疆维吾尔自治区|0998"}},
        Typed{"old_name", "Edit1", "吴江市", {"吴江区 苏州市 江苏省|0512"}},
        // One character is enough: no place is named so, and the first label
        // that holds it comes first.
        Typed{"one_character", "Edit1", "苏", {"南京市 江苏省|025"}},
        // The prefecture first, then its places, and a last row for the rest.
        Typed{
            "code",
            "Edit2",
            "0512",
            {"苏州市 江苏省|0512", "常熟市 苏州市 江苏省|0512", "张家港市 苏州市 江苏省|0512",
             "昆山市 苏州市 江苏省|0512", "太仓市 苏州市 江苏省|0512", "虎丘区 苏州市 江苏省|0512",
             "吴中区 苏州市 江苏省|0512", "相城区 苏州市 江苏省|0512", "… 2 more|"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Too little text gives no list, and a list closes as soon as the text is too
// short again; what the user typed stays as it is.
TEST_F(SuggestionLists, TooShortTextShowsNoListAndClosesAnOpenOne) {
  struct Row {
    const char* edit;
    const char* short_text;  // too short, or no digit
    const char* longer;      // one more key opens the list
  };
  for (const Row& row : {Row{"Edit1", "c", "ch"}, Row{"Edit2", "", "5"}}) {
    SCOPED_TRACE(row.edit);
    TypeIn(row.edit, row.short_text);
    EXPECT_FALSE(IsOpen(row.edit));
    Type(QString(row.longer).mid(QString(row.short_text).size()));
    EXPECT_TRUE(IsOpen(row.edit));
    Press(Qt::Key_Backspace);
    EXPECT_FALSE(IsOpen(row.edit));
    EXPECT_EQ(Field(row.edit)->text(), row.short_text);
  }
}

// Arrow keys move through the list without touching the field; Enter chooses
// the row selected, and the panel answers for exactly that place, as its
// button would for it, with the field holding it as the list showed it.
TEST_F(SuggestionLists, EnterChoosesTheRowTheArrowKeysSelect) {
  TypeIn("Edit1", "chaoyang");
  const int beijing = RowOf("Edit1", "朝阳区 北京市|010");
  ASSERT_LT(beijing, static_cast<int>(Rows("Edit1").size()));
  for (int row = 0; row <= beijing + 1; ++row) Press(Qt::Key_Down);
  Press(Qt::Key_Up);
  EXPECT_EQ(List("Edit1")->currentIndex().row(), beijing);
  EXPECT_EQ(Field("Edit1")->text(), "chaoyang") << "moving through the list writes nothing";
  EXPECT_TRUE(Shown(kCityResult).empty());

  Press(Qt::Key_Return);
  EXPECT_FALSE(IsOpen("Edit1"));
  EXPECT_EQ(Shown(kCityResult), All(kCityResult));
  EXPECT_EQ(Text("Label2"), "The Area/City Code for Chaoyang");
  EXPECT_EQ(Text("Label4"), "10");
  EXPECT_EQ(Field("Edit1")->text(), QString::fromUtf8("朝阳区 北京市"));

  TypeIn("Edit2", "0512");
  const int kunshan = RowOf("Edit2", "昆山市 苏州市 江苏省|0512");
  for (int row = 0; row <= kunshan; ++row) Press(Qt::Key_Down);
  Press(Qt::Key_Enter);
  EXPECT_EQ(Shown(kCodeResult), All(kCodeResult));
  EXPECT_EQ(Text("Label7"), "The City Name for 512 is");
  EXPECT_EQ(Text("Label9"), "Kunshan");
  EXPECT_EQ(Field("Edit2")->text(), "0512");
  EXPECT_EQ(Text("Label4"), "10") << "the other panel keeps its answer";
  EXPECT_TRUE(shell_.messages.empty());
  EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(SuggestionLists, AClickChoosesAPlaceButNotTheRowOfTheOthers) {
  TypeIn("Edit2", "0512");
  QAbstractItemView* list = List("Edit2");
  const auto click = [&](int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 0)).center());
  };
  click(static_cast<int>(kSuggestions));  // "… 2 more"
  EXPECT_TRUE(IsOpen("Edit2"));
  EXPECT_TRUE(Shown(kCodeResult).empty());

  click(RowOf("Edit2", "张家港市 苏州市 江苏省|0512"));
  EXPECT_FALSE(IsOpen("Edit2"));
  EXPECT_EQ(Text("Label9"), "Zhangjiagang");
  EXPECT_EQ(Shown(kCodeResult), All(kCodeResult));

  TypeIn("Edit1", "chaoyang");
  list = List("Edit1");
  click(RowOf("Edit1", "朝阳区 北京市|010"));
  EXPECT_EQ(Text("Label2"), "The Area/City Code for Chaoyang");
  EXPECT_EQ(Text("Label4"), "10");
  EXPECT_EQ(Field("Edit1")->text(), QString::fromUtf8("朝阳区 北京市"));
  EXPECT_TRUE(shell_.errors.empty());
}

// Escape, and Enter with no place selected, close the list and choose
// nothing; with the list closed, Enter in the field still starts nothing, and
// Tab goes on to the panel's button, closing the list.
TEST_F(SuggestionLists, KeysThatChooseNothingCloseTheList) {
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Tab}) {
    SCOPED_TRACE(key);
    TypeIn("Edit1", "chaoyang");
    ASSERT_TRUE(IsOpen("Edit1"));
    Press(key);
    EXPECT_FALSE(IsOpen("Edit1"));
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(key == Qt::Key_Tab ? "Button1" : "Edit1"));
    EXPECT_EQ(Field("Edit1")->text(), "chaoyang");
    // With the list closed, Enter presses the focused button only.
    Press(Qt::Key_Return);
    EXPECT_EQ(Shown(kCityResult).empty(), key != Qt::Key_Tab);
  }
  EXPECT_EQ(Text("Label4"), "421") << "the button answers the text: Liaoning's 朝阳";

  // Up from the field goes to the last row, which is no place.
  TypeIn("Edit2", "0512");
  Press(Qt::Key_Up);
  EXPECT_EQ(List("Edit2")->currentIndex().row(), static_cast<int>(kSuggestions));
  Press(Qt::Key_Return);
  EXPECT_FALSE(IsOpen("Edit2"));
  EXPECT_TRUE(Shown(kCodeResult).empty());
  EXPECT_TRUE(shell_.messages.empty());
}

// A choice is a handler's work: a picture that cannot be read ends it in the
// error box, the result hidden.
TEST_F(SuggestionLists, ChoiceWhosePictureCannotBeReadShowsTheErrorBox) {
  program_.Write("kunshan.gif", gif::kCutAfterSignature);
  TypeIn("Edit1", "ks");
  const int kunshan = RowOf("Edit1", "昆山市 苏州市 江苏省|0512");
  for (int row = 0; row <= kunshan; ++row) Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  EXPECT_EQ(shell_.errors, std::vector<QString>{"Unable to read image data."});
  EXPECT_TRUE(Shown(kCityResult).empty());
}

// The list, a window of its own, goes with the window.
TEST_F(SuggestionLists, GoesWithTheWindow) {
  TypeIn("Edit1", "chaoyang");
  const QPointer<QAbstractItemView> list = List("Edit1");
  ASSERT_TRUE(list->isVisible());
  form_.reset();
  EXPECT_TRUE(list.isNull());
}

// Accessibility tools are told of a list of items, each read as its place and
// code, and of the last row as one that cannot be selected.
TEST_F(SuggestionLists, IsAnnouncedAsAListOfItems) {
  TypeIn("Edit2", "0512");
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List("Edit2"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  ASSERT_EQ(list->childCount(), static_cast<int>(kSuggestions) + 1);
  QAccessibleInterface* first = list->child(0);
  EXPECT_EQ(first->role(), QAccessible::ListItem);
  EXPECT_EQ(first->text(QAccessible::Name), QString::fromUtf8("苏州市 江苏省 0512"));
  EXPECT_TRUE(first->state().selectable);
  QAccessibleInterface* more = list->child(static_cast<int>(kSuggestions));
  EXPECT_EQ(more->text(QAccessible::Name), QString::fromUtf8("… 2 more"));
  EXPECT_FALSE(more->state().selectable);
}

TEST(Application, HasTheTitleVersionAndIcon) {
  EXPECT_EQ(QApplication::applicationDisplayName(), "Kestrova 2009");
  EXPECT_EQ(QApplication::applicationVersion(), AREACODE_VERSION);
  const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
  for (const int size : {16, 32, 48, 256}) {
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  }
}

struct RealBox {
  const char* name;
  bool error;  // the error box rather than the message box
  Qt::Key key;
};

class StandardShell : public ::testing::TestWithParam<RealBox> {};

// Shows a real box; while it waits for the user, a timer looks at it and
// presses the key. Should the key fail to close it, the timer closes it, so the
// test fails rather than hangs.
TEST_P(StandardShell, BoxesAreCaptionedCentredAndPlain) {
  const RealBox& row = GetParam();
  bool inspected = false;
  bool still_open = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      ADD_FAILURE() << "no modal box";
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* open = qobject_cast<QMessageBox*>(window)) open->done(0);
      }
      return;
    }
    inspected = true;
    EXPECT_EQ(box->windowTitle(), "Kestrova 2009");
    EXPECT_EQ(box->text(), "Shown text");
    EXPECT_EQ(box->icon(), row.error ? QMessageBox::Critical : QMessageBox::NoIcon);
    const QList<QAbstractButton*> buttons = box->buttons();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(box->standardButton(buttons[0]), QMessageBox::Ok);
    EXPECT_TRUE(buttons[0]->icon().isNull()) << "dialog buttons should carry no icon";
    const QPoint centre = box->screen()->availableGeometry().center();
    EXPECT_LE((box->frameGeometry().center() - centre).manhattanLength(), 1);

    QTest::keyClick(box, row.key);
    still_open = box->isVisible();
    if (still_open) box->done(0);
  });
  if (row.error) {
    Shell::Standard()->ShowError("Shown text");
  } else {
    Shell::Standard()->ShowMessage("Shown text");
  }
  EXPECT_TRUE(inspected);
  EXPECT_FALSE(still_open) << "the key did not close the box";
}

INSTANTIATE_TEST_SUITE_P(Boxes, StandardShell,
                         ::testing::Values(RealBox{"message_escape", false, Qt::Key_Escape},
                                           RealBox{"message_enter", false, Qt::Key_Return},
                                           RealBox{"error_escape", true, Qt::Key_Escape},
                                           RealBox{"error_enter", true, Qt::Key_Enter}),
                         [](const auto& info) { return std::string(info.param.name); });

// The page goes to the desktop's handler of its scheme, here one of the test's.
TEST(StandardShell, OpensThePageThroughTheDesktop) {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("http", &catcher, "Open");
  Shell::Standard()->OpenPage(QUrl("http://www.kestrova.example"));
  QDesktopServices::unsetUrlHandler("http");
  EXPECT_EQ(catcher.opened, std::vector<QUrl>{QUrl("http://www.kestrova.example")});
}

}  // namespace

#include "qt_window_test.moc"
