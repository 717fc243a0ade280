#ifndef AREACODE_WINDOW_QT_BOXES_H_
#define AREACODE_WINDOW_QT_BOXES_H_

#include <QString>

// The standard message box and error box. Both are modal, captioned with the
// application title, centred on the screen, with one "OK" that Enter and Esc
// also press. Tests replace them with a subclass that records the texts.
class Boxes {
 public:
  virtual ~Boxes() = default;

  // No icon; shows text as it is.
  virtual void ShowMessage(const QString& text);

  // The error icon; shows text as it is.
  virtual void ShowError(const QString& text);

  // The real boxes, shared by every window that is not given others.
  static Boxes* Standard();
};

#endif  // AREACODE_WINDOW_QT_BOXES_H_
