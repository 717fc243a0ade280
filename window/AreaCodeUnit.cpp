#include "AreaCodeUnit.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <initializer_list>
#include <string_view>

#include "entry.h"
#include "gif_picture.h"
#include "platform.h"
#include "query.h"
#include "ui_AreaCodeUnit.h"

namespace {

// The publisher's page; Label8 shows the same host without the scheme.
constexpr char kPublisherPage[] = "http://www.kestrova.example";

// Text from the directory and from the edit fields is handled as bytes in the
// system's 8-bit encoding (UTF-8 on Linux, the ANSI code page on Windows), the
// same one the file system uses for names.
QString FromBytes(std::string_view bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToBytes(const QString& text) { return text.toLocal8Bit().toStdString(); }

// Sets a label's caption; the label grows or shrinks to the text, keeping its
// left edge, and never wraps it. Its panel cuts off what runs past its edge.
void SetCaption(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

// Shows or hides a panel's result controls, in the order given.
void SetShown(std::initializer_list<QWidget*> controls, bool shown) {
  for (QWidget* control : controls) control->setVisible(shown);
}

// Whether name + ".gif" names a file inside the folder it is joined to. The
// name comes from the directory file, so a separator, a NUL byte (which ends
// the path early) or a name of "." or ".." must not steer the path elsewhere.
bool IsPlainFileName(std::string_view name) {
  return name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == name.npos;
}

}  // namespace

TForm1::TForm1(Boxes* boxes, const QString& program_folder, const QString& picture_folder,
               QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::TForm1>()),
      boxes_(boxes ? boxes : Boxes::Standard()),
      program_folder_(program_folder),
      picture_folder_(picture_folder) {
  ui->setupUi(this);
  // The banner is set here, not in the layout, whose loader would guess the
  // format and so load every image plugin at start.
  ui->Image3->setPixmap(LoadArtwork(QStringLiteral(":/resources/banner.png")));
  // The layout gives the captions' design sizes; the labels fit their text in
  // the fonts this system substitutes.
  for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6,
                        ui->Label7, ui->Label8, ui->Label9, ui->Image3}) {
    label->adjustSize();
  }

  connect(ui->Button1, &QPushButton::clicked, this, [this] { Dispatch(&TForm1::Button1Click); });
  connect(ui->Button2, &QPushButton::clicked, this, [this] { Dispatch(&TForm1::Button2Click); });
  ui->Image3->installEventFilter(this);
  ui->Label8->installEventFilter(this);

  ui->Edit1->setFocus();
  setGeometry(
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
  kept_size_ = size();
  Dispatch(&TForm1::FormCreate);
}

TForm1::~TForm1() = default;

QString TForm1::DefaultProgramFolder() {
  return QFileInfo(QFile::decodeName(QByteArray::fromStdString(DirectoryPath()))).path();
}

QString TForm1::DefaultPictureFolder() {
#ifdef Q_OS_WIN
  return QStringLiteral("d:\\fax\\pic\\");
#else
  return QStringLiteral("/usr/local/share/areacode/pic/");
#endif
}

void TForm1::Dispatch(void (TForm1::*handler)()) {
  RunHandler(*boxes_, [this, handler] { (this->*handler)(); });
}

void TForm1::FormCreate() {
  setWindowTitle(QGuiApplication::applicationDisplayName());
  directory_.Clear();
  const QString path = QDir(program_folder_).filePath(QStringLiteral("areacode.txt"));
  directory_.LoadDirectory(QFile::encodeName(QDir::toNativeSeparators(path)).toStdString());
}

void TForm1::FormCanResize(int& new_width, int& new_height, bool& /*resize*/) {
  new_width = kept_size_.width();
  new_height = kept_size_.height();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The fixed size hints keep most requests from arriving at all; a platform
  // that resizes anyway (maximising, for one) is answered here and undone.
  if (!kept_size_.isValid()) return;  // still being built from the layout
  int width = event->size().width();
  int height = event->size().height();
  bool resize = true;
  FormCanResize(width, height, resize);
  if (resize && QSize(width, height) != event->size()) this->resize(width, height);
}

void TForm1::Button1Click() {
  const std::string key = NormaliseCityName(ToBytes(ui->Edit1->text()));
  if (key.empty()) {
    boxes_->ShowMessage(QStringLiteral("Please enter the city name!"));
    return;
  }
  SetShown({ui->Label2, ui->Label3, ui->Label4, ui->Image1}, false);
  EventPump pump(event_interval_);
  const QueryOutcome outcome = FindByCityName(directory_, key, [&pump] { pump(); });
  if (outcome.kind != QueryOutcome::Found) return;

  SetCaption(ui->Label2, QStringLiteral("The Area/City Code for ") +
                             FromBytes(DisplayName(outcome.entry.Name)));
  SetCaption(ui->Label4, FromBytes(outcome.entry.Code));
  FillPicture(ui->Image1, std::string(outcome.entry.Name));
  SetShown({ui->Label2, ui->Label3, ui->Label4, ui->Image1}, true);
}

void TForm1::Button2Click() {
  const std::string key = NormaliseAreaCode(ToBytes(ui->Edit2->text()));
  if (key.empty()) {
    boxes_->ShowMessage(QStringLiteral("Please enter an area code!"));
    return;
  }
  SetShown({ui->Label7, ui->Label9, ui->Image2}, false);
  EventPump pump(event_interval_);
  const QueryOutcome outcome = FindByAreaCode(directory_, key, [&pump] { pump(); });
  if (outcome.kind != QueryOutcome::Found) return;

  SetCaption(ui->Label9, FromBytes(DisplayName(outcome.entry.Name)));
  SetCaption(ui->Label7, QStringLiteral("The City Name for ") + FromBytes(outcome.entry.Code) +
                             QStringLiteral(" is"));
  FillPicture(ui->Image2, std::string(outcome.entry.Name));
  SetShown({ui->Label7, ui->Label9, ui->Image2}, true);
}

void TForm1::FillPicture(QLabel* box, const std::string& name) {
  box->clear();
  if (!IsPlainFileName(name)) return;
  const QString file = QFile::decodeName(QByteArray::fromStdString(name + ".gif"));
  for (const QString& folder : {program_folder_, picture_folder_}) {
    const QString path = QDir::toNativeSeparators(QDir(folder).filePath(file));
    if (QFileInfo::exists(path)) box->setPixmap(QPixmap::fromImage(LoadGifPicture(path)));
  }
}

void TForm1::Image3Click() { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kPublisherPage))); }

void TForm1::Label8Click() { Image3Click(); }

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // A click is a left-button release over the control that was pressed.
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const auto* control = static_cast<QWidget*>(watched);
    if (mouse->button() == Qt::LeftButton &&
        control->rect().contains(mouse->position().toPoint())) {
      if (watched == ui->Image3) Dispatch(&TForm1::Image3Click);
      if (watched == ui->Label8) Dispatch(&TForm1::Label8Click);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
