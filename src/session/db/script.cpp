#include "session/db/script.h"

#include <QRegularExpression>

#include "session/db/connection.h"
#include "session/db/error.h"
#include "session/db/transaction.h"

namespace tcepb::db {

QStringList splitScript(const QString& script) {
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString current;
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto flush = [&] {
        const QString stmt = current.trimmed();
        current.clear();
        if (stmt.isEmpty()) return;
        const auto m = setTerm.match(stmt);
        if (m.hasMatch()) {
            terminator = m.captured(1);
            return;
        }
        out << stmt;
    };
    while (i < n) {
        const QChar c = script[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = script.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            current += script.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            const qsizetype end = script.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
            current += QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            current += script.mid(i, stop - i);
            i = stop;
        } else if (script.mid(i, terminator.size()) == terminator) {
            i += terminator.size();
            flush();
        } else {
            current += c;
            ++i;
        }
    }
    flush();
    return out;
}

void runScript(Connection& connection, const QString& script) {
    for (const QString& stmt : splitScript(script)) {
        Transaction t = connection.begin();
        try {
            t.executeImmediate(stmt);
            t.commit();
        } catch (const Error& e) {
            throw Error(e.message() + QStringLiteral("\nComando: ") + stmt.left(300), e.codes(), e.sqlState(),
                        e.sqlCode());
        }
    }
}

}  // namespace tcepb::db
