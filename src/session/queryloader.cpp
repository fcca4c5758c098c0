#include "session/queryloader.h"

#include <QDateTime>

namespace tcepb {
namespace {

FieldDef fieldFor(const db::Cursor& c, int i) {
    FieldDef f;
    f.name = c.columnName(i);
    switch (c.columnType(i)) {
        case db::FieldType::Integer:
            f.type = FieldType::Int64;
            break;
        case db::FieldType::Decimal:
            f.type = FieldType::Fixed;
            f.size = 18;
            f.decimals = c.columnScale(i);
            break;
        case db::FieldType::Double:
            f.type = FieldType::Float;
            break;
        case db::FieldType::Date:
            f.type = FieldType::Date;
            break;
        case db::FieldType::Time:
            f.type = FieldType::Time;
            break;
        case db::FieldType::Timestamp:
            f.type = FieldType::DateTime;
            break;
        case db::FieldType::Blob:
            f.type = FieldType::Memo;
            break;
        case db::FieldType::Boolean:
            f.type = FieldType::Boolean;
            break;
        default:
            f.type = FieldType::String;
            f.size = std::max(1, c.columnLength(i));
            break;
    }
    return f;
}

QVariant valueOf(const db::Field& field, const FieldDef& def) {
    if (field.isNull()) return {};
    switch (def.type) {
        case FieldType::Int64:
            return QVariant::fromValue(static_cast<qint64>(field.toInt()));
        case FieldType::Fixed:
            return QVariant::fromValue(field.toDecimal());
        case FieldType::Float:
            return field.toDouble();
        case FieldType::Date:
            return field.toDate();
        case FieldType::Time:
            return QTime::fromString(field.toString(), Qt::ISODateWithMs);
        case FieldType::DateTime: {
            const QDateTime local = field.toDateTime();
            return QDateTime(local.date(), local.time(), Qt::UTC);
        }
        case FieldType::Boolean:
            return field.toBool();
        default:
            return field.toString();
    }
}

}  // namespace

ClientDataSet loadQuery(db::Cursor& cursor) {
    ClientDataSet ds;
    std::vector<FieldDef> defs;
    for (int i = 0; i < cursor.columnCount(); ++i) {
        FieldDef def = fieldFor(cursor, i);
        // Two columns of one query may share a name (SELECT A.*, B.X ...): keep the first, as a
        // provider does, and give the others a numbered name.
        QString name = def.name;
        for (int n = 1; ds.fieldIndex(name) >= 0; ++n)
            name = def.name + QLatin1Char('_') + QString::number(n);
        def.name = name;
        ds.addField(def);
        defs.push_back(def);
    }
    std::vector<QVariant> row(defs.size());
    while (cursor.next()) {
        for (std::size_t i = 0; i < defs.size(); ++i) row[i] = valueOf(cursor[static_cast<int>(i)], defs[i]);
        ds.appendRow(row);
    }
    return ds;
}

ClientDataSet loadQuery(db::Transaction& transaction, const QString& sql, const db::Params& params) {
    db::Cursor cursor = transaction.query(sql, params);
    return loadQuery(cursor);
}

QString positional(QString sql, const QStringList& names) {
    for (const QString& n : names)
        sql.replace(QLatin1Char(':') + n, QStringLiteral("?"), Qt::CaseInsensitive);
    return sql;
}

}  // namespace tcepb
