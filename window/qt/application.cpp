#include "window/qt/application.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QProxyStyle>
#include <QResource>
#include <QStyleOption>
#include <QSysInfo>
#include <map>

#include "window/AreaCodeUnit.h"

namespace {

// The application icon, each of its sizes read from the resources only when
// the platform first asks for it (X11 does as the window is shown; offscreen
// never does). QIcon::addFile would read all four at start, and guessing their
// format loads every image plugin, which together cost more start-up time
// than building the rest of the window.
class ApplicationIcon : public QIconEngine {
 public:
  QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    // The smallest image at least as large as asked for, scaled down if need be.
    int chosen = kSizes.back();
    for (const int candidate : kSizes) {
      if (candidate >= qMax(size.width(), size.height())) {
        chosen = candidate;
        break;
      }
    }
    QPixmap& image = loaded_[chosen];
    if (image.isNull())
      image = LoadArtwork(QStringLiteral(":/resources/areacode-%1.png").arg(chosen));
    if (image.size() == size || image.isNull()) return image;
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    const int side = qMin(qMin(size.width(), size.height()), kSizes.back());
    return QSize(side, side);
  }
  QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    QList<QSize> sizes;
    for (const int side : kSizes) sizes.append(QSize(side, side));
    return sizes;
  }
  QIconEngine* clone() const override { return new ApplicationIcon(*this); }
  QString key() const override { return QStringLiteral("ApplicationIcon"); }

 private:
  static inline const QList<int> kSizes = {16, 32, 48, 256};
  std::map<int, QPixmap> loaded_;
};

// The platform's default style, less the icons it puts on dialog buttons, and
// with group boxes framed by a plain etched line. The default style draws that
// frame from a picture whose format it guesses, which loads every image plugin
// at the window's first paint.
class WindowStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == QStyle::SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == QStyle::PE_FrameGroupBox) {
      // Below the title, where the default style puts its frame too.
      const int title = qMax(pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, option, widget),
                             option->fontMetrics.height());
      qDrawShadeRect(painter, option->rect.adjusted(0, title + 3, 0, 0), option->palette, true, 1,
                     0);
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
};

}  // namespace

void SetUpApplication(QApplication& application) {
  // The display name is what Qt shows as the title; leaving the title in it and
  // nowhere else keeps X11 captions from becoming "title - other name".
  QApplication::setApplicationName(QStringLiteral("areacode"));
  QApplication::setApplicationDisplayName(QString::fromLatin1(kApplicationTitle));
  QApplication::setApplicationVersion(QStringLiteral(AREACODE_VERSION));
  // Ties the running window to its menu entry (and so its icon) where the
  // desktop matches the two by name, as Wayland's do.
  QGuiApplication::setDesktopFileName(QStringLiteral("areacode"));
  QApplication::setWindowIcon(QIcon(new ApplicationIcon));
  application.setStyle(new WindowStyle);  // the application takes ownership
}

QPixmap LoadBanner() {
  QResource resource(QStringLiteral(":/resources/banner.bgra"));
  // Stored uncompressed (see CMakeLists.txt), this wraps the program's own
  // bytes without copying them; compressed, it would hold the unpacked copy.
  auto* pixels = new QByteArray(resource.uncompressedData());
  if (pixels->size() != qsizetype{kBannerSize.width()} * kBannerSize.height() * 4) {
    delete pixels;
    return QPixmap();
  }
  const auto release = [](void* bytes) { delete static_cast<QByteArray*>(bytes); };
  const auto* data = reinterpret_cast<const uchar*>(pixels->constData());
  const int stride = kBannerSize.width() * 4;
  if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
    // Blue, green, red, 255 in memory is Format_RGB32 here, the format raster
    // pixmaps keep on 24- and 32-bit screens, so the pixmap shares these bytes.
    return QPixmap::fromImage(QImage(data, kBannerSize.width(), kBannerSize.height(), stride,
                                     QImage::Format_RGB32, release, pixels));
  } else {
    return QPixmap::fromImage(QImage(data, kBannerSize.width(), kBannerSize.height(), stride,
                                     QImage::Format_RGBX8888, release, pixels)
                                  .rgbSwapped());
  }
}

QPixmap LoadArtwork(const QString& path) {
  QImageReader reader(path, "png");
  // PNG is built in, so no plugin is loaded; Qt still lists the plugins' folder
  // and reads each one's metadata the first time it reads a picture.
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}
