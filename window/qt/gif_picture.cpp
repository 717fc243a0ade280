#include "gif_picture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include "file_error.h"

QImage LoadGifPicture(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw CannotOpenFile(QDir::toNativeSeparators(path).toLocal8Bit().toStdString(),
                         file.errorString().toLocal8Bit().toStdString());
  }
  const QByteArray signature = file.peek(6);
  if (signature != "GIF87a" && signature != "GIF89a") throw FileError("Invalid GIF signature");

  QImageReader reader(&file, "gif");
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  if (image.isNull()) throw FileError(reader.errorString().toLocal8Bit().toStdString());
  return image;
}
