#ifndef AREACODE_WINDOW_WIN32_GIF_PICTURE_H_
#define AREACODE_WINDOW_WIN32_GIF_PICTURE_H_

#include <windows.h>

#include <string_view>

// Decodes gif, the bytes of a GIF file, with GDI+ and draws its first frame at
// its own size from the top-left corner of a width x height bitmap filled with
// background, which shows through the picture's transparent colour; what lies
// beyond the bitmap is cut off. The caller owns the bitmap (DeleteObject).
// GDI+ must be started. Throws FileError with GDI+'s reason when it cannot
// decode the picture.
HBITMAP DecodeGifPicture(std::string_view gif, int width, int height, COLORREF background);

#endif  // AREACODE_WINDOW_WIN32_GIF_PICTURE_H_
