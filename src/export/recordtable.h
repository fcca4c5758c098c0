#pragma once
// A record of a court file as a reader sees it: per field the name an accountant knows it by,
// its kind and its width, in the record's order. It is taken from the same record tables that
// write the files, so what the layout reference and the file inspector show is what is written.
#include <QString>
#include <vector>

#include "export/fieldkind.h"

namespace tcepb {

struct FieldDescription {
    QString label;  // "Valor do Empenho"
    FieldKind kind = FieldKind::Literal;
    int width = 0;
};

struct RecordTable {
    std::vector<FieldDescription> fields;
    // The fields (numbered from 1) that tell one record from another in the same file, as the
    // court keys them: the commitment number with its unit, an account with its bank and branch.
    std::vector<int> keys;

    int length() const {
        int n = 0;
        for (const auto& f : fields) n += f.width;
        return n;
    }
    // Where field `index` (from 0) begins, counted from 0.
    int offset(int index) const {
        int n = 0;
        for (int i = 0; i < index; ++i) n += fields[static_cast<std::size_t>(i)].width;
        return n;
    }
};

}  // namespace tcepb
