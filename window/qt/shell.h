#ifndef AREACODE_WINDOW_QT_SHELL_H_
#define AREACODE_WINDOW_QT_SHELL_H_

#include <QString>

class QUrl;

// What the window asks of the desktop beyond its own widgets: the standard
// message box and error box, and opening a web page. Tests replace it with a
// subclass that records what it was asked, so no test waits on a modal box or
// starts a browser.
class Shell {
 public:
  virtual ~Shell() = default;

  // The message box: modal, captioned with the application title, centred on
  // the screen, no icon, one "OK", which Enter and Esc press too; shows text
  // as it is.
  virtual void ShowMessage(const QString& text);
  // The same with the error icon.
  virtual void ShowError(const QString& text);
  // QDesktopServices::openUrl(address); whether a browser could be started is
  // not examined.
  virtual void OpenPage(const QUrl& address);

  // The real ones, shared by every window that is not given another.
  static Shell* Standard();
};

#endif  // AREACODE_WINDOW_QT_SHELL_H_
