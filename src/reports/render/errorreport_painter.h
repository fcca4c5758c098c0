#pragma once
// The printed error report drawn with QPainter on a paged device: a PDF file here, a printer or
// the print preview in the desktop program. Page header on every page (title, exercise year,
// client's name, address and taxpayer number), one block per error (Tipo, ID, Erro, Solução),
// kept on one page when it fits, and "Página N de M" at the foot.
#include <QString>

#include "export/errorreport.h"

class QPagedPaintDevice;

namespace tcepb::reports {

// Answers the number of pages painted. The device's page size and margins are used as set.
int paintErrorReport(const ErrorReport& report, QPagedPaintDevice& device);

// A4 portrait PDF, written as writePdf writes (reports/render/report_painter.h). Answers the
// number of pages; throws FileSystemError when the file cannot be written.
int writeErrorReportPdf(const ErrorReport& report, const QString& path);

}  // namespace tcepb::reports
