#include "window/qt/boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

// Qt centres a box without a parent over the active window; this one moves to
// the centre of its screen once it knows its own size.
class ScreenCentredBox : public QMessageBox {
 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // lays the box out and gives it its size
    QRect frame = frameGeometry();  // the frame where the platform has told it
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
  }
};

void ShowBox(QMessageBox::Icon icon, const QString& text) {
  ScreenCentredBox box;
  box.setIcon(icon);
  box.setWindowTitle(QGuiApplication::applicationDisplayName());
  box.setText(text);
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace

void Boxes::ShowMessage(const QString& text) { ShowBox(QMessageBox::NoIcon, text); }

void Boxes::ShowError(const QString& text) { ShowBox(QMessageBox::Critical, text); }

Boxes* Boxes::Standard() {
  static Boxes standard;
  return &standard;
}
