// Draws the placeholder pictures of the user interface at build time: one
// file per line of the name table, written as <out>/image_<n>.<ext> so that
// names differing only in case or holding blanks stay apart on any file
// system; the resources give each file its real name.
#include <QColor>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

// Sizes near those at which the views show the pictures.
QSize sizeFor(const QString& name) {
    if (name.startsWith("ArdoPellAboutIcon")) return {680, 240};
    if (name.startsWith("line_1_")) return {340, 4};
    if (name.endsWith("-xl.png") || name == "kpLandingImage.png") return {240, 160};
    if (name.endsWith("-Device.png")) return {200, 120};
    if (name.endsWith("-s.png") || name.contains("Thumbnail")) return {64, 40};
    return {24, 24};
}

QColor colourFor(const QString& name) {
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    return QColor(static_cast<unsigned char>(digest[0]), static_cast<unsigned char>(digest[1]),
                  static_cast<unsigned char>(digest[2]));
}

bool writePng(const QString& name, const QString& path) {
    const QSize size = sizeFor(name);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor("#bfcad2"));
    painter.setBrush(colourFor(name));
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), 3, 3);
    painter.end();
    return image.save(path, "PNG");
}

bool writeSvg(const QString& name, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream(&file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"120\">"
                       << "<rect x=\"1\" y=\"1\" width=\"198\" height=\"118\" rx=\"6\" fill=\""
                       << colourFor(name).name() << "\" stroke=\"#bfcad2\"/></svg>\n";
    return true;
}

} // namespace

// A build tool: what Qt keeps until exit is no leak worth failing a
// sanitizer build for.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    if (arguments.size() != 3) {
        std::fputs("usage: placeholder_images <name table> <output folder>\n", stderr);
        return 2;
    }
    QFile table(arguments[1]);
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) return 1;
    int index = 0;
    QTextStream lines(&table);
    while (!lines.atEnd()) {
        const QString name = lines.readLine().trimmed();
        if (name.isEmpty() || name.startsWith('#')) continue;
        const bool svg = name.endsWith(".svg");
        const QString path =
            QString("%1/image_%2.%3").arg(arguments[2]).arg(index++, 3, 10, QChar('0')).arg(svg ? "svg" : "png");
        if (!(svg ? writeSvg(name, path) : writePng(name, path))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
