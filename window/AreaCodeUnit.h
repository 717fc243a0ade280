#ifndef AREACODE_WINDOW_AREACODEUNIT_H_
#define AREACODE_WINDOW_AREACODEUNIT_H_

// TForm1 is the program's one window, Form1. Its layout lives in
// AreaCodeUnit.ui; this class adds the handlers. Each handler reads its
// controls, asks the directory core (directory/) for an answer and shows the
// outcome; it does not catch errors itself. Every handler is entered through
// RunHandler (platform.h), which shows what escapes it in the error box, as the
// platform does for an unhandled error. Each scan gets its own EventPump as its
// between-lines hook, so a long scan keeps the window alive and a query can
// start inside another: each keeps its own key and position, and the later one
// to finish decides what its panel shows.

#include <QString>
#include <QWidget>
#include <chrono>
#include <memory>
#include <string>

#include "directory.h"
#include "event_pump.h"

class Boxes;
class QLabel;
class QResizeEvent;
namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds the window from its layout and runs FormCreate, which loads
  // program_folder/areacode.txt; a directory that cannot be read is reported in
  // boxes' error box before the constructor returns, and the window then works
  // on an empty directory. City pictures are looked for in program_folder, then
  // in picture_folder. boxes nullptr means the standard ones; tests pass their
  // own boxes and folders.
  explicit TForm1(Boxes* boxes = nullptr, const QString& program_folder = DefaultProgramFolder(),
                  const QString& picture_folder = DefaultPictureFolder(),
                  QWidget* parent = nullptr);
  ~TForm1() override;

  // The folder of the running executable, where areacode.txt is.
  static QString DefaultProgramFolder();
  // The fixed second folder of city pictures: "d:\fax\pic\" on Windows,
  // /usr/local/share/areacode/pic/ elsewhere.
  static QString DefaultPictureFolder();

  // The handlers. They throw what they meet (FileError); call them through the
  // controls, or through RunHandler, not directly.

  // Sets the caption to the application title and loads the directory.
  void FormCreate();
  // Answers a size request with the size the window keeps; resize is left as it came.
  void FormCanResize(int& new_width, int& new_height, bool& resize);
  // "Query Area Code": Edit1's city name to its area code.
  void Button1Click();
  // "Query City Name": Edit2's area code to its city.
  void Button2Click();
  // The banner and the address both open the publisher's page; whether the
  // browser could be started is not examined.
  void Image3Click();
  void Label8Click();

  // How long a scan lets pass between two rounds of event processing. For tests.
  void SetEventInterval(std::chrono::milliseconds interval) { event_interval_ = interval; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Enters a handler as the platform would (see RunHandler).
  void Dispatch(void (TForm1::*handler)());
  // Clears box, then loads name.gif from the program folder, then from the
  // picture folder, whose picture replaces the first. A name that could lead
  // out of those folders gets no picture.
  void FillPicture(QLabel* box, const std::string& name);

  std::unique_ptr<Ui::TForm1> ui;
  Boxes* boxes_;
  QString program_folder_;
  QString picture_folder_;
  Directory directory_;
  std::chrono::milliseconds event_interval_ = EventPump::kDefaultInterval;
  QSize kept_size_;  // the size built from the layout; empty until then
};

#endif  // AREACODE_WINDOW_AREACODEUNIT_H_
