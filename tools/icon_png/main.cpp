// icon_png FILE   writes the program icon as a PNG file (the icon of the menu entry)
//
// The installation diskette carries it beside the program; the installer puts it into the
// desktop's icon theme for the program's menu item.

#include <QImage>

#include <cstdio>

#include "resources/bitmaps.h"

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_png FILE\n");
        return 2;
    }
    const platform::Bitmap& icon = resources::programIcon();
    QImage image(icon.width, icon.height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x)
            image.setPixel(x, y, icon.at(x, y));
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "icon_png: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
