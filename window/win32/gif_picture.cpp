#include "window/win32/gif_picture.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <memory>
#include <string_view>

#include "directory/file_error.h"
#include "directory/file_system.h"

namespace {

// GDI+'s reasons, as its Status values name them.
const char* Reason(Gdiplus::Status status) {
  switch (status) {
    case Gdiplus::OutOfMemory:
      return "Out of memory";
    case Gdiplus::InvalidParameter:
      return "Invalid image data";
    case Gdiplus::UnknownImageFormat:
      return "Unknown image format";
    case Gdiplus::FileNotFound:
      return "File not found";
    case Gdiplus::NotImplemented:
      return "Image feature not supported";
    default:
      return "Unable to read image data";
  }
}

struct StreamRelease {
  void operator()(IStream* stream) const { stream->Release(); }
};

}  // namespace

HBITMAP LoadGifPicture(const std::string& path, int width, int height, COLORREF background) {
  const FileBytes file = ReadWholeFile(path);
  const std::string_view bytes = file.view();
  const std::string_view signature = bytes.substr(0, 6);
  if (signature != "GIF87a" && signature != "GIF89a") throw FileError("Invalid GIF signature");

  const std::unique_ptr<IStream, StreamRelease> stream(::SHCreateMemStream(
      reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
  if (!stream) throw FileError(Reason(Gdiplus::OutOfMemory));
  Gdiplus::Bitmap picture(stream.get());
  if (picture.GetLastStatus() != Gdiplus::Ok) throw FileError(Reason(picture.GetLastStatus()));

  // The box's colour behind the picture, drawn at its own size in pixels from
  // the top-left corner, whatever resolution the file declares.
  Gdiplus::Bitmap box(width, height, PixelFormat32bppARGB);
  Gdiplus::Status status = box.GetLastStatus();
  if (status == Gdiplus::Ok) {
    Gdiplus::Graphics graphics(&box);
    graphics.Clear(
        Gdiplus::Color(GetRValue(background), GetGValue(background), GetBValue(background)));
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    status = graphics.DrawImage(&picture, 0, 0, static_cast<INT>(picture.GetWidth()),
                                static_cast<INT>(picture.GetHeight()));
  }
  HBITMAP drawn = nullptr;
  if (status == Gdiplus::Ok) status = box.GetHBITMAP(Gdiplus::Color(), &drawn);
  if (status != Gdiplus::Ok) throw FileError(Reason(status));
  return drawn;
}
