// Renders the print module's icon from its drawing into a Windows icon file
// holding a 32 x 32 and a 16 x 16 image, each a 32-bit bitmap with its
// transparency mask.
//
// ModimpIcon <drawing.svg> <icon.ico>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

void le16(QByteArray &b, int v) {
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}
void le32(QByteArray &b, quint32 v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xff));
}

// One icon image: the bitmap header (height doubled for the mask), the
// colour rows bottom up in BGRA, then the mask rows (1 = transparent).
QByteArray imagenIcono(const QImage &imagen) {
    const int n = imagen.width();
    QByteArray b;
    le32(b, 40);
    le32(b, quint32(n));
    le32(b, quint32(2 * n));
    le16(b, 1);
    le16(b, 32);
    le32(b, 0);
    le32(b, 0);
    le32(b, 0);
    le32(b, 0);
    le32(b, 0);
    le32(b, 0);
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x) le32(b, imagen.pixel(x, y));
    const int bytesFila = ((n + 31) / 32) * 4;
    for (int y = n - 1; y >= 0; --y) {
        QByteArray fila(bytesFila, '\0');
        for (int x = 0; x < n; ++x)
            if (qAlpha(imagen.pixel(x, y)) == 0) fila[x / 8] = char(fila[x / 8] | (0x80 >> (x % 8)));
        b += fila;
    }
    return b;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ModimpIcon <drawing.svg> <icon.ico>\n");
        return 2;
    }
    QSvgRenderer dibujo(QString::fromLocal8Bit(argv[1]));
    if (!dibujo.isValid()) {
        std::fprintf(stderr, "ModimpIcon: %s is not a drawing\n", argv[1]);
        return 1;
    }
    const int tamanos[] = {32, 16};
    QList<QByteArray> imagenes;
    for (int n : tamanos) {
        QImage imagen(n, n, QImage::Format_ARGB32);
        imagen.fill(Qt::transparent);
        QPainter pintor(&imagen);
        pintor.setRenderHint(QPainter::Antialiasing);
        dibujo.render(&pintor);
        pintor.end();
        imagenes.append(imagenIcono(imagen));
    }
    QByteArray ico;
    le16(ico, 0);
    le16(ico, 1);
    le16(ico, int(imagenes.size()));
    quint32 posicion = 6 + 16 * quint32(imagenes.size());
    for (int i = 0; i < imagenes.size(); ++i) {
        ico.append(char(tamanos[i]));
        ico.append(char(tamanos[i]));
        ico.append('\0');
        ico.append('\0');
        le16(ico, 1);
        le16(ico, 32);
        le32(ico, quint32(imagenes[i].size()));
        le32(ico, posicion);
        posicion += quint32(imagenes[i].size());
    }
    for (const QByteArray &imagen : imagenes) ico += imagen;
    QSaveFile salida(QString::fromLocal8Bit(argv[2]));
    if (!salida.open(QIODevice::WriteOnly) || salida.write(ico) != ico.size() || !salida.commit()) {
        std::fprintf(stderr, "ModimpIcon: %s cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
