#pragma once
// "tcepb-cli annex": the annexes of a month or a period, for one entity or consolidated, written
// as PDF files without a display. Exit codes:
//   0  every annex asked for was written (annex VIII without decrees prints the warning instead)
//   2  bad arguments (the usage is printed), or a period outside the exercise (its message)
//   3  a database or file error (its message on the error stream); a PDF is written whole under
//      its name or not at all, and an older one of that name then stays as it was
//   4  cancelled (Ctrl-C, SIGTERM) between annexes or pages; the annexes already written stay
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

#include "reports/report.h"

namespace tcepb::cli {

struct AnnexEnvironment {
    QTextStream& out;
    QTextStream& err;
    // Writes the report as PDF at the path; answers its pages (the painter of reports/render/).
    std::function<int(const reports::Report&, const QString&)> writePdf;
};

QString annexUsage();
int runAnnex(const QStringList& args, AnnexEnvironment& env);

// The file of an annex: ANEXO_<roman>_<entity>_<MMYYYY>.pdf, or with a period
// ANEXO_<roman>_<entity>_<DDMMYYYY>_<DDMMYYYY>.pdf.
QString annexFileName(const QString& roman, int entity, int month, int year, const QDate& from,
                      const QDate& to);

}  // namespace tcepb::cli
