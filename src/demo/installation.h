#pragma once
// The demo installation: a complete local installation in one folder, with one fictional
// municipality of Paraíba for a whole exercise year.
//
//   DIR/ZELT.INI                      local installation, no server
//   DIR/ARQ<year>/ZELT<year>.FDB      the year's accounting database
//   DIR/TABDEF/TCE_PCASP.FDB          the court-tables database
//   DIR/TABDEF/TCEPB_*.XML            the court's code tables
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace tcepb::demo {

struct DemoOptions {
    QString folder = QStringLiteral("demo");
    int year = 2019;
    int scale = 1;  // multiplies the volume of the year's movement
    std::uint32_t seed = 20190101;
    bool rebuild = false;                          // replace an existing installation (else refuse)
    std::function<void(const QString&)> progress;  // one line per step, may be empty
};

// Builds the installation in a staging folder beside DIR and moves it into place only when
// complete, so a failed or interrupted build never leaves a half-built database. Throws
// std::runtime_error (message in Portuguese) when DIR already holds an installation and
// `rebuild` is off, or when a step fails.
void createDemo(const DemoOptions& options);

// The ZELT.INI path of the installation in `folder`.
QString demoZeltIni(const QString& folder);

// Lines describing what an installation holds: the client, entities, budget units and, per
// month, commitments, liquidations and payments.
QStringList describeDemo(const QString& zeltIni);

}  // namespace tcepb::demo
