#ifndef AREACODE_WINDOW_QT_GIF_PICTURE_H_
#define AREACODE_WINDOW_QT_GIF_PICTURE_H_

#include <QImage>
#include <string_view>

// Decodes the first frame of gif, the bytes of a GIF file, with Qt's GIF
// reader, at the size of the GIF's logical screen, or larger when the frame
// reaches past that screen (the reader then grows the image to hold it, within
// its allocation limit); a GIF with a transparent colour gives an image with
// alpha. The format is never guessed: the bytes are read as a GIF whatever
// they hold (TForm1 gives only those with a GIF signature). Throws FileError
// with the reader's own message when it cannot decode them.
QImage DecodeGifPicture(std::string_view gif);

#endif  // AREACODE_WINDOW_QT_GIF_PICTURE_H_
