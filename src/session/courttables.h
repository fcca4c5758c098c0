#pragma once
// The court's code tables: data packets in the tables folder ("TD"), read into client data sets.
#include <QString>
#include <vector>

#include "session/clientdataset.h"

namespace tcepb::courttables {

inline const QString kSubElementos = QStringLiteral("TCEPB_SUBELEMDESP_2013.XML");
inline const QString kElementos = QStringLiteral("TCEPB_ELEMDESP_2013.XML");
inline const QString kReceitaOrc = QStringLiteral("TCEPB_RECEITAORC_2016.XML");
inline const QString kReceitaExt = QStringLiteral("TCEPB_RECEITAEXT_2014.XML");
inline const QString kDespesaExt = QStringLiteral("TCEPB_DESPESAEXT_2014.XML");
inline const QString kFonteRecurso = QStringLiteral("TCEPB_FONTE_RECURSO_2017.XML");
inline const QString kObjMilenio = QStringLiteral("TCEPB_OBJMILENIO_2014.XML");

// Every table, in the order of the court's list.
const std::vector<QString>& allTables();

struct CodeRow {
    QString codigo;
    QString descricao;
};

// The rows a table is rebuilt from when its file is missing (CODIGO, DESCRICAO); empty for the
// tables the court publishes without built-in rows (elements, sub-elements, revenue natures).
const std::vector<CodeRow>& builtinRows(const QString& fileName);

// A data set of the built-in rows, text columns CODIGO and DESCRICAO of 256 characters.
ClientDataSet builtinTable(const QString& fileName);

// Loads tablesFolder + fileName (the folder path ends with its separator). Throws
// DataPacketError naming the file when it is missing or unreadable.
ClientDataSet load(const QString& tablesFolder, const QString& fileName);

}  // namespace tcepb::courttables
