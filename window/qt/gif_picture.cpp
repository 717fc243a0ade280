#include "window/qt/gif_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <string_view>

#include "directory/file_error.h"
#include "directory/file_system.h"

QImage LoadGifPicture(const std::string& path) {
  // Read through the core's file functions, not by a QString path, so any
  // folder name the system allows works, and errors carry the system's message.
  const FileBytes file = ReadWholeFile(path);
  const std::string_view bytes = file.view();
  const std::string_view signature = bytes.substr(0, 6);
  if (signature != "GIF87a" && signature != "GIF89a") throw FileError("Invalid GIF signature");

  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  if (image.isNull()) throw FileError(reader.errorString().toUtf8().toStdString());
  return image;
}
