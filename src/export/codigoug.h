#pragma once
// The two field operations the layouts share: the court unit code of an entity (CodigoUG) and the
// commitment number as the court expects it (NumeroEmpenho).
#include <QHash>
#include <QString>
#include <optional>

#include "export/record.h"
#include "session/db/connection.h"

namespace tcepb {

// Commitment number by the client's numbering mode (CADCLI.FORMATO_EMP):
//   "D": of 7 characters, "0" + characters 1-3 + characters 5-7; of any other length, characters
//        1-4 + characters 6-8 (the year's digit the suite inserts is dropped);
//   "M": of 6 characters, "0" + number; otherwise unchanged;
//   anything else ("P"): unchanged.
// Character positions, whatever characters stand there. The layouts then form it as a code of 7.
QString NumeroEmpenho(const QString& numero, const QString& modo);

// The court unit codes of every entity, read once on first use and kept for the life of the
// export module, as the suite's module keeps them.
// How the court unit code is named in a broken rule of a field too short for it, and where the
// accountant keeps it (the entity's court code).
inline const QString kCampoCodigoUG = QStringLiteral("CODIGO DA UNIDADE GESTORA");
inline const QString kSolucaoCodigoUG = QStringLiteral(
    "INFORME NESSE MODULO, MENU RELACIONAMENTOS SAGRES, >RELACIONAMENTO DAS ENTIDADES CONTÁBEIS (ZELT - "
    "SAGRES)");

// Field 1 of most records: the court unit code written whole (a code longer than six characters
// is a broken rule, never a longer record).
template <class Row>
Field<Row> campoCodigoUG(std::function<QString(const Row&)> source,
                         QString label = QStringLiteral("Código da Unidade Gestora")) {
    return Fields<Row>::whole(6, kCampoCodigoUG, kSolucaoCodigoUG, std::move(source), std::move(label));
}

class CodigosUG {
  public:
    explicit CodigosUG(db::Connection& connection) : m_connection(connection) {}

    // FormataCodigo(CODAUDESP, 6) of the entity; for an entity that is not in TABEMPRESA,
    // FormataCodigo of `unidade` (the unit code the dialog holds), 6. Never cut.
    QString codigo(const QString& entity, const QString& unidade);

  private:
    void load();

    db::Connection& m_connection;
    std::optional<QHash<QString, QString>> m_codes;  // EMPRESA -> CODAUDESP, as text
};

}  // namespace tcepb
