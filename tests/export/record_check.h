#pragma once
// Compares a record table's computed length with the length its layout states; on a mismatch the
// message lists where each field starts, so the wrong width is found at a glance.
#include <gtest/gtest.h>

#include "export/record.h"

namespace tcepb::test {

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
