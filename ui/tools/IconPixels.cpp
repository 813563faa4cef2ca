// Build-time tool: turns the window icon's PNG into the raw pixels the program reads at start, so
// that a start decodes no PNG (decoding one is what loads the PNG library).
// Output: width and height as two native 32-bit integers, then the rows of premultiplied ARGB32
// pixels, top to bottom, four native-order bytes each.
// usage: holidays_icon_pixels <in.png> <out.argb>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: holidays_icon_pixels <in.png> <out.argb>\n");
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]), "PNG");
    if (image.isNull()) {
        std::fprintf(stderr, "holidays_icon_pixels: cannot read %s as PNG\n", argv[1]);
        return 1;
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "holidays_icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    const std::uint32_t size[2] = {
        static_cast<std::uint32_t>(image.width()), static_cast<std::uint32_t>(image.height())};
    bool written = out.write(reinterpret_cast<const char*>(size), sizeof size) == sizeof size;
    for (int y = 0; written && y < image.height(); ++y) {
        const qint64 row = static_cast<qint64>(image.width()) * 4;
        written = out.write(reinterpret_cast<const char*>(image.constScanLine(y)), row) == row;
    }
    if (!written || !out.flush()) {
        std::fprintf(stderr, "holidays_icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
