// Building and unpacking a 100-field record of about 500 characters through
// the file processor, each beside a baseline that handles the same fields
// with plain QString padding and slicing.

#include "core/Coleccion.h"
#include "files/clsProcesadorFicheros.h"
#include "platform/CodePage.h"
#include "platform/MessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// One field of the test record: its type code and length as written to the layout file, and the
// raw value given to the processor. The baselines read the first letters of the type: "T" pads
// with spaces on the right, and "NE" takes four characters more than its length.
struct FieldLayout {
    const char *type;
    int length;
    const char *value;
};

// Cycled over the 99 value fields: about 5 characters of record each.
const FieldLayout kCycle[] = {
    {"TXT", 4, "Sol"}, {"NUM", 5, "123"}, {"NUM+-", 5, "-42"}, {"CENT+-", 6, "-12.56"},
    {"NE+", 3, "7"},   {"TXT", 2, "S"},   {"CENT", 5, "12.5"}, {"DEC3", 8, "12.5"},
};

// Fields count from 1, so field 1 gets the second entry and field 8 is the first to get entry 0.
// Layout file, values and baselines all go through here with the same i, which keeps them in step.
const FieldLayout &layout(int i) { return kCycle[i % (sizeof kCycle / sizeof kCycle[0])]; }

class SilentBoxes : public platform::MessageBoxes {
public:
    platform::Answer show(const platform::MessageBoxRequest &) override { return platform::Answer::OK; }
};

// Writes a layout file, loads it, builds one record from it and proves that the record unpacks. It
// aborts the program on failure, as no benchmark state is at hand to report through.
struct Fixture {
    Fixture() {
        platform::setMessageBoxes(std::make_shared<SilentBoxes>());
        QString text = QStringLiteral("BEN|-|TIPO_REG|TXT|3|BEN|S\r\n");
        // The first arg() replaces all three %1 markers. For i = 5 the line is
        // "BEN|5|F5|TXT|2|||||OBJ1|P5". As i % 4 runs from 0 to 3, the fields are spread over four
        // objects.
        for (int i = 1; i < 100; ++i)
            text += QStringLiteral("BEN|%1|F%1|%2|%3|||||OBJ%4|P%1\r\n")
                        .arg(i)
                        .arg(QString::fromLatin1(layout(i).type))
                        .arg(layout(i).length)
                        .arg(i % 4);
        const QString path = dir.filePath(QStringLiteral("ben.txt"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(platform::toAnsi(text));
        // Closing flushes the text to disk before the processor opens the file by its path.
        f.close();
        if (!processor.booFormatos_Cargar(path)) std::abort();
        mac = core::Coleccion::create();
        // Added in field order, which BM_BuildBaseline relies on when it reads the values back by
        // position.
        for (int i = 1; i < 100; ++i) mac->Add(QString::fromLatin1(layout(i).value), QStringLiteral("K_%1").arg(i));
        record = processor.strGenerarRegistro(QStringLiteral("BEN"), *mac);
        if (record.isEmpty()) std::abort();
        // Every unpacking below must succeed on the record.
        core::Coleccion check;
        QString name;
        // COL must give 100 entries, the record type and the 99 values, while MAC and MAP must
        // give 99. All three share one collection, so the counts also show that each call replaces
        // what the last one left.
        const bool col = processor.booFTO_COL(record, check) && check.Count() == 100;
        // This flag hides the member mac until the end of the constructor.
        const bool mac = processor.booFTO_MAC(record, check, name) && check.Count() == 99;
        const bool map = processor.booFTO_MAP(record, check) && check.Count() == 99;
        if (!col || !mac || !map) {
            fprintf(stderr, "unpacking failed: COL %d MAC %d MAP %d\n", col, mac, map);
            std::abort();
        }
    }
    QTemporaryDir dir;
    files::clsProcesadorFicheros processor;
    core::ColeccionPtr mac;
    QString record;
};

// Built on the first call and then shared. Each benchmark calls this before its loop, so the
// set-up is not timed.
Fixture &fixture() {
    static Fixture f;
    return f;
}

void BM_BuildRecord(benchmark::State &state) {
    Fixture &f = fixture();
    for (auto _ : state) benchmark::DoNotOptimize(f.processor.strGenerarRegistro(QStringLiteral("BEN"), *f.mac));
    state.SetItemsProcessed(state.iterations());
    state.counters["chars"] = static_cast<double>(f.record.size());
}
BENCHMARK(BM_BuildRecord);

// Baseline: the same values padded to the same widths with QString alone.
void BM_BuildBaseline(benchmark::State &state) {
    Fixture &f = fixture();
    QStringList values;
    // Converted to strings ahead of the loop, so that only the padding is timed.
    for (int i = 1; i < 100; ++i) values << f.mac->Item(i).toString();
    for (auto _ : state) {
        QString out;
        out.reserve(f.record.size());
        out += QStringLiteral("BEN");
        for (int i = 1; i < 100; ++i) {
            const FieldLayout &s = layout(i);
            // Only the widths match the real record, as numbers are padded without conversion:
            // "Sol" in 4 becomes "Sol ", "-42" in 5 becomes "00-42", and "7" with type NE+ and
            // length 3 becomes "0000007".
            if (s.type[0] == 'T')
                out += values[i - 1].leftJustified(s.length, u' ', true);
            else
                out +=
                    values[i - 1].rightJustified(s.length + (s.type[0] == 'N' && s.type[1] == 'E' ? 4 : 0), u'0', true);
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildBaseline);

void BM_UnpackRecordCOL(benchmark::State &state) {
    Fixture &f = fixture();
    core::Coleccion col;
    for (auto _ : state) benchmark::DoNotOptimize(f.processor.booFTO_COL(f.record, col));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnpackRecordCOL);

void BM_UnpackRecordMAC(benchmark::State &state) {
    Fixture &f = fixture();
    core::Coleccion mac;
    QString name;
    for (auto _ : state) {
        // Each pass starts with an empty name, as the fixture's own check did.
        name.clear();
        benchmark::DoNotOptimize(f.processor.booFTO_MAC(f.record, mac, name));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnpackRecordMAC);

// What the print module's declaration reader uses: one keyed collection per field.
void BM_UnpackRecordMAP(benchmark::State &state) {
    Fixture &f = fixture();
    core::Coleccion map;
    for (auto _ : state) benchmark::DoNotOptimize(f.processor.booFTO_MAP(f.record, map));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnpackRecordMAP);

// One collection per object, keyed by property.
void BM_UnpackRecordMAO(benchmark::State &state) {
    Fixture &f = fixture();
    core::Coleccion mao;
    QString name;
    // The fixture does not try MAO, so it is checked here, untimed: one collection for each of
    // OBJ0 to OBJ3.
    if (!f.processor.booFTO_MAO(f.record, mao, name) || mao.Count() != 4) {
        state.SkipWithError("MAO unpacking failed");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(f.processor.booFTO_MAO(f.record, mao, name));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnpackRecordMAO);

// Baseline: the same fields cut out of the record with QString alone.
void BM_UnpackBaseline(benchmark::State &state) {
    Fixture &f = fixture();
    // Starts with the 3 characters of the record type.
    QList<int> lengths{3};
    for (int i = 1; i < 100; ++i) {
        const FieldLayout &s = layout(i);
        // One cycle of eight fields takes 38 characters plus 4 for NE+, so 42. Twelve cycles make
        // 504, the last three fields add 5, 5 and 6, and with the record type the widths come to
        // 523.
        lengths << s.length + (s.type[0] == 'N' && s.type[1] == 'E' ? 4 : 0);
    }
    for (auto _ : state) {
        QStringList fields;
        fields.reserve(lengths.size());
        qsizetype pos = 0;
        for (int length : lengths) {
            // mid() copies the characters, so each field costs a string of its own.
            fields << f.record.mid(pos, length);
            pos += length;
        }
        benchmark::DoNotOptimize(fields);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnpackBaseline);

}  // namespace
