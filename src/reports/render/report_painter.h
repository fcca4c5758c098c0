#pragma once
// The band renderer of the annexes: lays a report out on pages (heading, column headers, bands,
// "Página N de M") with QPainter on any paged device: a PDF file, a printer, the print preview.
// Long tables break across pages with the heading and the column headers repeated; a group header
// never ends a page; a band marked newPage starts one.
#include <QString>

#include "reports/report.h"

class QPagedPaintDevice;

namespace tcepb::reports {

// Page size and orientation of the report, set on the device before painting.
void setUpPage(const Report& report, QPagedPaintDevice& device);

// Paints the report; answers the number of pages.
int paintReport(const Report& report, QPagedPaintDevice& device);

// Writes the report as PDF. Answers the number of pages; throws std::runtime_error when the file
// cannot be written.
int writeReportPdf(const Report& report, const QString& path);

}  // namespace tcepb::reports
