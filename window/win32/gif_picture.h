#ifndef AREACODE_WINDOW_WIN32_GIF_PICTURE_H_
#define AREACODE_WINDOW_WIN32_GIF_PICTURE_H_

#include <windows.h>

#include <string>

// Reads the GIF file at path (UTF-8, as file_system.h writes paths) with GDI+
// and draws its first frame at its own size from the top-left corner of a
// width x height bitmap filled with background, which shows through the
// picture's transparent colour; what lies beyond the bitmap is cut off. The
// caller owns the bitmap (DeleteObject). GDI+ must be started. Throws FileError:
//  - "Cannot open file "<path>". <system message>" when the file cannot be read;
//  - "Invalid GIF signature" when it does not begin with "GIF87a" or "GIF89a";
//  - GDI+'s reason when it cannot decode the picture.
HBITMAP LoadGifPicture(const std::string& path, int width, int height, COLORREF background);

#endif  // AREACODE_WINDOW_WIN32_GIF_PICTURE_H_
