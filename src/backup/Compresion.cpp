#include "backup/Compresion.h"

#include <QFile>
#include <QSaveFile>
#include <vector>

extern "C" {
unsigned int explode(unsigned int (*read_buf)(char *buf, unsigned int *size, void *param),
                     void (*write_buf)(char *buf, unsigned int *size, void *param), char *work_buf, void *param);
unsigned int implode(unsigned int (*read_buf)(char *buf, unsigned int *size, void *param),
                     void (*write_buf)(char *buf, unsigned int *size, void *param), char *work_buf, void *param,
                     unsigned int *type, unsigned int *dsize);
}

namespace backup::compresion {

namespace {

constexpr size_t kAreaTrabajo = 64 * 1024;

struct Flujo {
    QFile *entrada;
    QFile *salida;
    qint64 limite = -1;      // most bytes to write; -1 no limit
    qint64 escritos = 0;
    bool desbordado = false;
    bool fallo = false;
};

unsigned int leer(char *buf, unsigned int *size, void *param) {
    auto *f = static_cast<Flujo *>(param);
    if (f->desbordado || f->fallo) return 0;
    const qint64 n = f->entrada->read(buf, *size);
    if (n < 0) {
        f->fallo = true;
        return 0;
    }
    return static_cast<unsigned int>(n);
}

void escribir(char *buf, unsigned int *size, void *param) {
    auto *f = static_cast<Flujo *>(param);
    qint64 n = *size;
    if (f->limite >= 0 && f->escritos + n > f->limite) {
        f->desbordado = true;
        n = f->limite - f->escritos;
    }
    if (n > 0 && f->salida->write(buf, n) != n) f->fallo = true;
    f->escritos += n;
}

// The stream that implode writes for no input at all. The library's explode
// refuses streams that short, so an empty file is recognised by it.
const QByteArray &flujoVacio() {
    static const QByteArray vacio = [] {
        QByteArray out;
        struct Memoria {
            QByteArray *out;
        } m{&out};
        std::vector<char> area(kAreaTrabajo);
        unsigned int tipo = 1;
        unsigned int diccionario = 4096;
        implode([](char *, unsigned int *, void *) -> unsigned int { return 0; },
                [](char *buf, unsigned int *size, void *p) { static_cast<Memoria *>(p)->out->append(buf, *size); },
                area.data(), &m, &tipo, &diccionario);
        return out;
    }();
    return vacio;
}

}  // namespace

bool comprimir(const QString &origen, const QString &destino) {
    QFile entrada(origen);
    QFile salida(destino);
    if (!entrada.open(QIODevice::ReadOnly) || !salida.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    std::vector<char> area(kAreaTrabajo);
    Flujo f{&entrada, &salida};
    unsigned int tipo = 1;
    unsigned int diccionario = 4096;
    const unsigned int r = implode(leer, escribir, area.data(), &f, &tipo, &diccionario);
    return r == 0 && !f.fallo && salida.flush();
}

bool extraerExacto(const QString &origen, const QString &destino, qint64 tamOrig) {
    QFile entrada(origen);
    QFile salida(destino);
    if (!entrada.open(QIODevice::ReadOnly) || !salida.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    if (entrada.size() <= flujoVacio().size()) return tamOrig == 0 && entrada.readAll() == flujoVacio() && salida.flush();
    std::vector<char> area(kAreaTrabajo);
    Flujo f{&entrada, &salida, tamOrig};
    const unsigned int r = explode(leer, escribir, area.data(), &f);
    if (r != 0 || f.fallo || f.desbordado || !salida.flush()) return false;
    return entrada.atEnd() && f.escritos == tamOrig;
}

}  // namespace backup::compresion
