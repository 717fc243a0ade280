#ifndef AREACODE_WINDOW_QT_GIF_PICTURE_H_
#define AREACODE_WINDOW_QT_GIF_PICTURE_H_

#include <QImage>
#include <string>

// Reads the first frame of the GIF file at path (a path as file_system.h
// writes it), at the size of the GIF's logical screen, or larger when the frame
// reaches past that screen (the reader then grows the image to hold it, within
// its allocation limit); a GIF with a transparent colour gives an image with
// alpha. Throws FileError:
//  - "Cannot open file "<path>". <system message>" when the file cannot be read;
//  - "Invalid GIF signature" when it does not begin with "GIF87a" or "GIF89a"
//    (a PNG named .gif included: the format is never guessed from the content);
//  - the GIF reader's own message when decoding fails.
QImage LoadGifPicture(const std::string& path);

#endif  // AREACODE_WINDOW_QT_GIF_PICTURE_H_
