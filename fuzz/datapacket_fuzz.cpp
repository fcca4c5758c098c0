// Bytes as a data packet file: loading never crashes, fails only with DataPacketError, and a
// packet that loads saves to one that loads back to the same table.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "session/clientdataset.h"

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Compares the field definitions position by position: name, type, size, required and read-only. A
// different field count fails at once.
bool sameFields(const tcepb::ClientDataSet& a, const tcepb::ClientDataSet& b) {
    if (a.fieldCount() != b.fieldCount()) return false;
    for (int f = 0; f < a.fieldCount(); ++f) {
        const tcepb::FieldDef& x = a.field(f);
        const tcepb::FieldDef& y = b.field(f);
        if (x.name != y.name || x.type != y.type || x.size != y.size || x.required != y.required ||
            x.readOnly != y.readOnly)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    tcepb::ClientDataSet loaded;
    try {
        // A DataPacketError rejects the bytes and the input passes. Any other exception escapes to
        // the fuzzer and counts as a crash.
        loaded.loadFromBytes(bytes, QStringLiteral("fuzz.xml"));
    } catch (const tcepb::DataPacketError&) {
        return 0;
    }
    // Every cell reads as text, as the forms and the export show it.
    for (int r = 0; r < loaded.rowCount(); ++r)
        for (int f = 0; f < loaded.fieldCount(); ++f) (void)loaded.text(r, f);

    // The round trip: a packet that loaded must save to bytes that load again with the same fields
    // and values.
    const QByteArray saved = loaded.saveToBytes();
    tcepb::ClientDataSet back;
    try {
        back.loadFromBytes(saved, QStringLiteral("saved.xml"));
    } catch (const tcepb::DataPacketError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fault("a packet we saved does not load");
    }
    if (!sameFields(loaded, back)) fault("the saved packet has other fields");
    if (back.recordCount() != loaded.recordCount()) fault("the saved packet has another number of records");
    // Values are compared by record index and field index. On a mismatch, both texts are printed
    // before aborting.
    for (int r = 0; r < loaded.recordCount(); ++r)
        for (int f = 0; f < loaded.fieldCount(); ++f)
            if (loaded.recordValue(r, f) != back.recordValue(r, f)) {
                std::fprintf(stderr, "record %d field %d: \"%s\" saved, \"%s\" read back\n", r, f,
                             qPrintable(loaded.recordValue(r, f).toString()),
                             qPrintable(back.recordValue(r, f).toString()));
                fault("a value changed on its way through a saved packet");
            }
    // The lambda runs only when the two next values differ, thanks to &&. A difference is a fault
    // only when some field is AutoInc.
    if (back.nextAutoIncValue() != loaded.nextAutoIncValue() && [&] {
            for (const tcepb::FieldDef& d : loaded.fields())
                if (d.type == tcepb::FieldType::AutoInc) return true;
            return false;
        }())
        fault("the next AutoInc number changed through a saved packet");
    return 0;
}
