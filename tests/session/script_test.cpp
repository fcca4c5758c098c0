#include "session/db/script.h"

#include <gtest/gtest.h>

using tcepb::db::splitScript;

TEST(SplitScript, TerminatorsCommentsQuotesAndSetTerm) {
    const QString script = QStringLiteral(
        "-- a comment; with a terminator\n"
        "CREATE TABLE A (X VARCHAR(5) DEFAULT ';');\n"
        "/* block; */ CREATE TABLE B (Y INTEGER);\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS BEGIN\n  EXIT;\nEND^\n"
        "SET TERM ; ^\n"
        "INSERT INTO A VALUES ('it''s;');");
    const QStringList parts = splitScript(script);
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], QStringLiteral("CREATE TABLE A (X VARCHAR(5) DEFAULT ';')"));
    EXPECT_EQ(parts[1], QStringLiteral("/* block; */ CREATE TABLE B (Y INTEGER)"));
    EXPECT_EQ(parts[2], QStringLiteral("CREATE PROCEDURE P AS BEGIN\n  EXIT;\nEND"));
    EXPECT_EQ(parts[3], QStringLiteral("INSERT INTO A VALUES ('it''s;')"));
}
