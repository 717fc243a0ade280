// The platform layer: the application's settings, the handler boundary that
// turns an escaping error into the error box, and the two real boxes.

#include "platform.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_error.h"
#include "window_driver.h"

namespace {

TEST(Application, HasTheTitleVersionAndIcon) {
  EXPECT_EQ(QApplication::applicationDisplayName(), "Kestrova 2009");
  EXPECT_EQ(QApplication::applicationVersion(), "1.0.0.22");
  const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
  for (const int size : {16, 32, 48, 256}) {
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  }
}

struct Escape {
  const char* name;
  void (*handler)();
  std::vector<QString> errors;  // what the error box was asked to show
};

class RunHandlerShows : public ::testing::TestWithParam<Escape> {};

TEST_P(RunHandlerShows, WhatEscapesInTheErrorBox) {
  RecordingBoxes boxes;
  RunHandler(boxes, GetParam().handler);
  EXPECT_EQ(boxes.errors, GetParam().errors);
  EXPECT_TRUE(boxes.messages.empty());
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
  RecordingBoxes boxes;
  int ran = 0;
  RunHandler(boxes, [&] {
    ++ran;
    throw FileError("first");
  });
  RunHandler(boxes, [&] { ++ran; });
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(boxes.errors, std::vector<QString>{"first."});
}

struct RealBox {
  const char* name;
  bool error;  // the error box rather than the message box
  Qt::Key key;
};

class StandardBoxes : public ::testing::TestWithParam<RealBox> {};

// Shows a real box; while it waits for the user, a timer looks at it and
// presses the key. Should the key fail to close it, the timer closes it, so the
// test fails rather than hangs.
TEST_P(StandardBoxes, AreCaptionedCentredPlainAndClosedByKey) {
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
    Boxes::Standard()->ShowError("Shown text");
  } else {
    Boxes::Standard()->ShowMessage("Shown text");
  }
  EXPECT_TRUE(inspected);
  EXPECT_FALSE(still_open) << "the key did not close the box";
}

INSTANTIATE_TEST_SUITE_P(Boxes, StandardBoxes,
                         ::testing::Values(RealBox{"message_escape", false, Qt::Key_Escape},
                                           RealBox{"message_enter", false, Qt::Key_Return},
                                           RealBox{"error_escape", true, Qt::Key_Escape},
                                           RealBox{"error_enter", true, Qt::Key_Enter}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
