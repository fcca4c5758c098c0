// Builds the template databases that the database tests copy, once per test run.
#include <QCoreApplication>
#include <cstdio>
#include <exception>

#include "support/testdb.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: make_template_db DIR\n", stderr);
        return 2;
    }
    try {
        tcepb::test::buildTemplate(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_template_db: %s\n", e.what());
        return 1;
    }
    return 0;
}
