#include "window/win32/gif_picture.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <memory>

#include "directory/file_error.h"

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

HBITMAP DecodeGifPicture(std::string_view gif, int width, int height, COLORREF background) {
  const std::unique_ptr<IStream, StreamRelease> stream(::SHCreateMemStream(
      reinterpret_cast<const BYTE*>(gif.data()), static_cast<UINT>(gif.size())));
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
