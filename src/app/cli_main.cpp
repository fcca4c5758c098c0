#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::fputs("uso: tcepb-cli demo --create DIR\n", stderr);
    return 2;
}
