#include "window/qt/form_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QUrl>

#include "directory/file_system.h"
#include "ui_form_window.h"
#include "window/qt/application.h"
#include "window/qt/gif_picture.h"
#include "window/qt/shell.h"

namespace {

// Text from the directory, the edit fields and error messages is UTF-8.
QString FromUtf8(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

FormWindow::FormWindow(Shell* shell, std::string program_folder, std::string picture_folder,
                       QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::FormWindow>()),
      shell_(shell ? shell : Shell::Standard()),
      form_(*this, std::move(program_folder), std::move(picture_folder)) {
  ui->setupUi(this);
  // The banner is set here, not in the layout, whose loader would decode a
  // picture file and look through every image plugin first.
  ui->Image3->setPixmap(LoadBanner());
  // The layout gives the captions' design sizes; the labels fit their text in
  // the fonts this system substitutes. The answer labels (Label2, Label4,
  // Label7, Label9) are left as they are: SetCaption gives each its text and
  // fits it before it is first shown, and measuring their placeholders here
  // would only load the large answer font at start.
  for (QLabel* label : {ui->Label1, ui->Label3, ui->Label5, ui->Label6, ui->Label8, ui->Image3}) {
    label->adjustSize();
  }

  connect(ui->Button1, &QPushButton::clicked, this,
          [this] { form_.Dispatch(&TForm1::Button1Click); });
  connect(ui->Button2, &QPushButton::clicked, this,
          [this] { form_.Dispatch(&TForm1::Button2Click); });
  ui->Image3->installEventFilter(this);
  ui->Label8->installEventFilter(this);

  ui->Edit1->setFocus();
  setGeometry(
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
  kept_size_ = size();
  form_.Dispatch(&TForm1::FormCreate);
}

FormWindow::~FormWindow() = default;

std::string FormWindow::DefaultProgramFolder() { return ExecutableFolder(); }

std::string FormWindow::DefaultPictureFolder() { return "/usr/local/share/areacode/pic"; }

QWidget* FormWindow::Widget(Control control) const {
  switch (control) {
    case Control::Edit1:
      return ui->Edit1;
    case Control::Edit2:
      return ui->Edit2;
    case Control::Label2:
      return ui->Label2;
    case Control::Label3:
      return ui->Label3;
    case Control::Label4:
      return ui->Label4;
    case Control::Label7:
      return ui->Label7;
    case Control::Label9:
      return ui->Label9;
    case Control::Image1:
      return ui->Image1;
    case Control::Image2:
      return ui->Image2;
  }
  return nullptr;
}

QLabel* FormWindow::Label(Control control) const { return static_cast<QLabel*>(Widget(control)); }

std::string FormWindow::Text(Control edit) {
  return static_cast<QLineEdit*>(Widget(edit))->text().toUtf8().toStdString();
}

void FormWindow::SetCaption(Control label, std::string_view text) {
  QLabel* shown = Label(label);
  shown->setText(FromUtf8(text));
  shown->adjustSize();
}

void FormWindow::SetVisible(Control control, bool visible) { Widget(control)->setVisible(visible); }

void FormWindow::ClearPicture(Control box) { Label(box)->clear(); }

void FormWindow::LoadPicture(Control box, const std::string& path) {
  Label(box)->setPixmap(QPixmap::fromImage(LoadGifPicture(path)));
}

void FormWindow::SetWindowCaption(std::string_view text) { setWindowTitle(FromUtf8(text)); }

WindowSize FormWindow::KeptSize() { return {kept_size_.width(), kept_size_.height()}; }

void FormWindow::ShowMessage(std::string_view text) { shell_->ShowMessage(FromUtf8(text)); }

void FormWindow::ShowError(std::string_view text) { shell_->ShowError(FromUtf8(text)); }

void FormWindow::ProcessEvents() { QCoreApplication::processEvents(); }

void FormWindow::OpenPage(const std::string& address) { shell_->OpenPage(QUrl(FromUtf8(address))); }

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The fixed size hints keep most requests from arriving at all; a platform
  // that resizes anyway (maximising, for one) is answered here and undone.
  if (!kept_size_.isValid()) return;  // still being built from the layout
  int width = event->size().width();
  int height = event->size().height();
  bool resize = true;
  form_.FormCanResize(width, height, resize);
  if (resize && QSize(width, height) != event->size()) this->resize(width, height);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  // A click is a left-button press and release over the same control. Qt
  // delivers the second press of a double-click as a double-click event, which
  // starts no click, so a double-click opens the page once, as one click does.
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) pressed_ = watched;
      return true;
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return true;
      const bool clicked = pressed_ == watched && static_cast<QWidget*>(watched)->rect().contains(
                                                      mouse->position().toPoint());
      pressed_ = nullptr;
      if (clicked && watched == ui->Image3) form_.Dispatch(&TForm1::Image3Click);
      if (clicked && watched == ui->Label8) form_.Dispatch(&TForm1::Label8Click);
      return true;
    }
    default:
      return QWidget::eventFilter(watched, event);
  }
}
