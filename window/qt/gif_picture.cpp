#include "window/qt/gif_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "directory/file_error.h"

QImage DecodeGifPicture(std::string_view gif) {
  QByteArray data = QByteArray::fromRawData(gif.data(), static_cast<qsizetype>(gif.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  if (image.isNull()) throw FileError(reader.errorString().toUtf8().toStdString());
  return image;
}
