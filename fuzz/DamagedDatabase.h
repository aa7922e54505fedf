#pragma once
// A database as it may come back from a restore, a shared folder or another
// edition: a copy of one the build made, changed by the input. The input is
// a list of edits, each an opcode byte and its operands:
//   op % 5 == 0  insert a row into table T: one value per column
//   op % 5 == 1  update column C of row R of table T to a value
//   op % 5 == 2  delete row R of table T
//   op % 5 == 3  drop table T
//   op % 5 == 4  overwrite one byte of the file (3-byte offset, the byte),
//                after the statements
// T, R and C are one byte each, taken modulo the tables, rows and columns.
// A value is a type byte (% 5: NULL, integer, real, text, blob) followed by
// 8 bytes for a number or a length byte and that many bytes. Statements the
// engine refuses are passed over; nothing but the copy is ever written.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fuzz_support {

class DamagedDatabase {
public:
    // The tables and columns of the original, read once.
    explicit DamagedDatabase(const QString &original) : m_original(readWhole(original)) {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(original).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(
            db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name", -1,
            &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            m_tablas.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))), {}});
        sqlite3_finalize(st);
        for (Tabla &t : m_tablas) {
            const QByteArray q = "PRAGMA table_info(" + corchetes(t.nombre).toUtf8() + ")";
            sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW)
                t.columnas.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        if (m_original.isEmpty() || m_tablas.isEmpty()) std::abort();
    }

    // Writes the original, changed by the edits, to `path`.
    void write(const QString &path, const uint8_t *data, size_t size) const {
        {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(m_original) != m_original.size())
                std::abort();
        }
        QFile::remove(path + QStringLiteral("-journal"));
        Lector in{data, size};
        QList<QPair<qint64, char>> bytes;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_exec(db, "PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        while (!in.fin()) {
            const uint8_t op = in.byte();
            if (op % 5 == 4) {
                qint64 offset = in.byte();
                offset |= in.byte() << 8;
                offset |= in.byte() << 16;
                offset %= m_original.size();
                bytes.append({offset, static_cast<char>(in.byte())});
                continue;
            }
            const Tabla &t = m_tablas[in.byte() % m_tablas.size()];
            const QString tabla = corchetes(t.nombre);
            const auto fila = [&] {
                return QStringLiteral("(SELECT rowid FROM %1 LIMIT 1 OFFSET %2)").arg(tabla).arg(in.byte());
            };
            switch (op % 5) {
            case 0: {
                QStringList marcas;
                for (qsizetype i = 0; i < t.columnas.size(); ++i) marcas.append(QStringLiteral("?"));
                ejecutar(db, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(tabla, marcas.join(u',')), in,
                         static_cast<int>(t.columnas.size()));
                break;
            }
            case 1: {
                if (t.columnas.isEmpty()) break;
                const QString cual = fila();
                const QString columna = corchetes(t.columnas[in.byte() % t.columnas.size()]);
                ejecutar(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = %3").arg(tabla, columna, cual), in, 1);
                break;
            }
            case 2: ejecutar(db, QStringLiteral("DELETE FROM %1 WHERE rowid = %2").arg(tabla, fila()), in, 0); break;
            case 3: ejecutar(db, QStringLiteral("DROP TABLE %1").arg(tabla), in, 0); break;
            }
        }
        if (sqlite3_close(db) != SQLITE_OK) std::abort();
        if (bytes.isEmpty()) return;
        QFile f(path);
        if (!f.open(QIODevice::ReadWrite)) std::abort();
        for (const auto &[offset, byte] : bytes) {
            f.seek(offset);
            f.write(&byte, 1);
        }
    }

private:
    struct Tabla {
        QString nombre;
        QStringList columnas;
    };
    struct Lector {
        const uint8_t *data;
        size_t size;
        size_t pos = 0;
        bool fin() const { return pos >= size; }
        uint8_t byte() { return pos < size ? data[pos++] : 0; }
        QByteArray trozo(size_t n) {
            n = std::min(n, size - std::min(pos, size));
            const QByteArray b(reinterpret_cast<const char *>(data + pos), static_cast<qsizetype>(n));
            pos += n;
            return b;
        }
    };

    static QString corchetes(const QString &nombre) { return u'[' + QString(nombre).remove(u']') + u']'; }

    static QByteArray readWhole(const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs one statement with `valores` values from the input bound.
    static void ejecutar(sqlite3 *db, const QString &sql, Lector &in, int valores) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            return;
        }
        for (int i = 1; i <= valores; ++i) {
            const int tipo = in.byte() % 5;
            switch (tipo) {
            case 0: sqlite3_bind_null(st, i); break;
            case 1: {
                int64_t n = 0;
                const QByteArray b = in.trozo(8);
                std::memcpy(&n, b.constData(), static_cast<size_t>(b.size()));
                sqlite3_bind_int64(st, i, n);
                break;
            }
            case 2: {
                double d = 0;
                const QByteArray b = in.trozo(8);
                std::memcpy(&d, b.constData(), static_cast<size_t>(b.size()));
                sqlite3_bind_double(st, i, d);
                break;
            }
            case 3:
            case 4: {
                const QByteArray b = in.trozo(in.byte());
                if (tipo == 3)
                    sqlite3_bind_text(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
                else
                    sqlite3_bind_blob(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        sqlite3_step(st);
        sqlite3_finalize(st);
    }

    QByteArray m_original;
    QList<Tabla> m_tablas;
};

}  // namespace fuzz_support
