#pragma once
// The budget structure files: UnidadeOrcamentaria.txt (budget units and their heads),
// Programas.txt (programmes of the multi-year plan) and Acao.txt (projects, activities and
// special operations). The three are registries: January sends every row, a later month only
// the rows registered in it. Field 1 is the court unit code of entity 0, and no record carries a
// year.
#include <QString>
#include <memory>

#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/record.h"

namespace tcepb {

struct RunParameters;

// ---------------------------------------------------------------- UnidadeOrcamentaria.txt

struct UnidadeOrcamentariaRow {
    QString codigoUG;  // CodigoUG of entity 0
    QString unidade, nome, sagresNome, sagresCpf, sagresAto, tipo;
};

class UnidadeOrcamentariaLayout : public LayoutOf<UnidadeOrcamentariaLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    static const Record<UnidadeOrcamentariaRow>& record();  // 140 characters

    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
    void finish() noexcept override;

  private:
    db::Statement m_unidade;  // the unit row read again, its code bound
};

// ---------------------------------------------------------------- Programas.txt

struct ProgramaRow {
    QString codigoUG;
    QString programa;
    QString nome;       // cleaned, at most 69 characters: the field always ends with a blank
    QString objetivos;  // cleaned, at most 150 characters, "NADA INFORMADO" when there are none
    QString objMilenio;
};

// The programme name as the court receives it: cleaned, without line breaks, its first 69
// characters (the record's field has 70, so its last character is always a blank).
QString nomePrograma(const QString& nome);
// The objectives, cleaned and without line breaks, their first 150 characters; "NADA INFORMADO"
// when nothing is left.
QString objetivosPrograma(const QString& objetivos);

class ProgramasLayout : public LayoutOf<ProgramasLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    static const Record<ProgramaRow>& record();  // 238 characters

    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2})}; }
    QString query(const RunParameters& parameters) const override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
};

// ---------------------------------------------------------------- Acao.txt

struct AcaoRow {
    QString codigoUG;
    QString projativ, nome, tipo, descricao, unidade;
};

class AcaoLayout : public LayoutOf<AcaoLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    static const Record<AcaoRow>& record();  // 287 characters

    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2})}; }
    QString query(const RunParameters& parameters) const override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
};

}  // namespace tcepb
