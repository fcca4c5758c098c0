#pragma once
// Compares a record table's computed length with the length its layout states; on a mismatch the
// message lists where each field starts, so the wrong width is found at a glance.
#include <gtest/gtest.h>

#include "export/record.h"

namespace tcepb::test {

// Where the accountant fixes a liquidation, as the error log says it.
inline const QString kSolucaoLiquidacao =
    QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO");

template <class Row>
::testing::AssertionResult hasStatedLength(const Record<Row>& record, int stated) {
    if (record.length() == stated) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << "computed length " << record.length() << ", stated " << stated
            << "; fields (#, start, width):";
    int start = 1;
    int n = 1;
    for (const auto& f : record.fields()) {
        failure << " #" << n++ << "@" << start << "/" << f.width;
        start += f.width;
    }
    return failure;
}

}  // namespace tcepb::test
