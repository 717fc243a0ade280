#ifndef AREACODE_WINDOW_QT_APPLICATION_H_
#define AREACODE_WINDOW_QT_APPLICATION_H_

#include <QPixmap>
#include <QSize>
#include <QString>

class QApplication;

// Gives the application its title ("Kestrova 2009", the caption of the window
// and of every box), its version and icon, and a style whose dialog buttons
// carry no icons, so the boxes look as plain as they should, and whose group
// boxes have a plain etched frame.
void SetUpApplication(QApplication& application);

// Reads one of the PNG pictures kept in the resources (":/resources/...")
// without guessing its format; a null pixmap if it cannot be read.
QPixmap LoadArtwork(const QString& path);

// The banner across the top of the window, 625 x 81 pixels, kept in the
// resources as raw pixels (":/resources/banner.bgra", blue, green, red and 255
// for each pixel, row by row), which the window shows without decoding them;
// a null pixmap if they are missing or not of that size.
inline constexpr QSize kBannerSize(625, 81);
QPixmap LoadBanner();

#endif  // AREACODE_WINDOW_QT_APPLICATION_H_
