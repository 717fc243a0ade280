#ifndef AREACODE_WINDOW_PLATFORM_H_
#define AREACODE_WINDOW_PLATFORM_H_

#include <QPixmap>
#include <QString>
#include <functional>

class QApplication;

// The few services the window asks of its platform, kept in one place: the
// application's settings, the two standard boxes, and the boundary where an
// event handler's error is caught and shown.

// Gives the application its title ("Kestrova 2009", the caption of the window
// and of every box), its version and icon, and a style whose dialog buttons
// carry no icons, so the boxes look as plain as they should, and whose group
// boxes have a plain etched frame.
void SetUpApplication(QApplication& application);

// Reads one of the PNG pictures kept in the resources (":/resources/...")
// without guessing its format; a null pixmap if it cannot be read.
QPixmap LoadArtwork(const QString& path);

// The standard message box and error box. Both are modal, captioned with the
// application title, centred on the screen, with one "OK" that Enter and Esc
// also press. Tests replace them with a subclass that records the texts.
class Boxes {
 public:
  virtual ~Boxes() = default;

  // No icon; shows text as it is.
  virtual void ShowMessage(const QString& text);

  // The error icon; shows text as it is (RunHandler has added the full stop).
  virtual void ShowError(const QString& text);

  // The real boxes, shared by every window that is not given others.
  static Boxes* Standard();
};

// Runs one event handler as the platform would: an exception that escapes it
// (FileError, or any other std::exception) ends the handler there and is shown
// in boxes' error box, with one "." added by WithFullStop; then the program
// carries on. Nothing is rethrown.
void RunHandler(Boxes& boxes, const std::function<void()>& handler);

#endif  // AREACODE_WINDOW_PLATFORM_H_
