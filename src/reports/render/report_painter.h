#pragma once
// The band renderer of the annexes: lays a report out on pages (heading, column headers, bands,
// "Página N de M") with QPainter on any paged device: a PDF file, a printer, the print preview.
// Long tables break across pages with the heading and the column headers repeated; a group header
// never ends a page; a band marked newPage starts one.
#include <QString>
#include <functional>

#include "reports/report.h"

class QPagedPaintDevice;
class QPdfWriter;

namespace tcepb::reports {

// Page size and orientation of the report, set on the device before painting.
void setUpPage(const Report& report, QPagedPaintDevice& device);

// Paints the report; answers the number of pages. `beforePage` runs before each page is painted
// (a stop request is honoured there).
int paintReport(const Report& report, QPagedPaintDevice& device,
                const std::function<void()>& beforePage = {});

// A PDF at `path` through an AtomicFile: `paint` draws on the writer (its title and creator set)
// and answers the pages. The file takes its name only once complete; a failed write throws
// FileSystemError (the system's reason, in Portuguese) and a stop request Cancelled, and either
// way an older file of that name stays as it was and no temporary file is left.
int writePdf(const QString& path, const QString& title, const std::function<int(QPdfWriter&)>& paint);

// Writes the report as PDF through writePdf, stopping between pages on a stop request.
int writeReportPdf(const Report& report, const QString& path);

}  // namespace tcepb::reports
