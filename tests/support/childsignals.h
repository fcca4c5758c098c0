#pragma once
// Signals to a real child process at a point it cannot pass alone: the child is held in the read
// of a FIFO (its ZELT.INI, say) that the test writes to once the signal was taken, so that the
// program's own handling of the signal has run before it goes on.
#include <QProcess>
#include <QString>

namespace tcepb::test {

// A file descriptor (the write end of the FIFO), closed on every way out.
struct Fd {
    int fd = -1;
    ~Fd();
};

// Kills the child on a way out that left it running (a failed assertion), and waits for it.
struct Reap {
    QProcess& child;
    int timeoutMs;
    ~Reap();
};

// Opens the FIFO for writing once the child has opened it for reading: the child is then past its
// start (the signals already go to the program's own handling) and blocked reading it. -1 when
// the child never gets there or ends first.
int openWhenRead(const QString& fifo, QProcess& child, int timeoutMs);

// True once the signal sent to the process has been taken by it (no longer pending), or the
// process is gone.
bool signalTaken(qint64 pid, int signal, int timeoutMs);

}  // namespace tcepb::test
