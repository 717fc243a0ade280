#ifndef AREACODE_TESTS_WINDOW_DRIVER_H_
#define AREACODE_TESTS_WINDOW_DRIVER_H_

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <string_view>
#include <vector>

#include "tests/test_files.h"
#include "window/qt/form_window.h"
#include "window/qt/shell.h"

// A shell that remembers what it was asked to show and open, so no test waits
// on a modal dialog or starts a browser.
class RecordingShell : public Shell {
 public:
  void ShowMessage(const QString& text) override { messages.push_back(text); }
  void ShowError(const QString& text) override { errors.push_back(text); }
  void OpenPage(const QUrl& address) override { pages.push_back(address); }
  std::vector<QString> messages, errors;
  std::vector<QUrl> pages;
};

// A window on folders of the test's own, with a recording shell: the program's
// folder (areacode.txt and the first pictures) and the second picture folder.
class WindowDriver : public ::testing::Test {
 protected:
  // Writes the directory beside the "program" and opens the window on it.
  void Open(std::string_view directory) {
    program_.Write("areacode.txt", directory);
    Create();
    Show();
  }
  void Create() {
    form_ =
        std::make_unique<FormWindow>(&shell_, program_.path().string(), pictures_.path().string());
  }
  void Show() {
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }

  // Lets every waiting event run, the platform's answers to the window and
  // the window's to them included, and returns once a round of the event loop
  // finds none left; a failure if that takes five seconds.
  void Settle() {
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return !QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents); },
        5000))
        << "events kept coming";
  }

  // The window's control of that object name; a failure when there is none.
  template <typename Control>
  Control* Find(const char* name) {
    auto* control = form_->findChild<Control*>(QString::fromLatin1(name));
    if (!control) ADD_FAILURE() << "no control " << name;
    return control;
  }

  ScratchFolder program_;
  ScratchFolder pictures_;
  RecordingShell shell_;
  std::unique_ptr<FormWindow> form_;
};

#endif  // AREACODE_TESTS_WINDOW_DRIVER_H_
