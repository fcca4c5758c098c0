#include "session/clientdataset.h"

#include <algorithm>

#include "common/decimal.h"
#include "session/datapacket.h"
#include "session/fieldvalue.h"

namespace tcepb {

const QVariant& RecordRef::value(int field) const {
    return m_dataSet.recordValue(m_record, field);
}

QVariant RecordRef::value(const QString& fieldName) const {
    return m_dataSet.recordValue(m_record, m_dataSet.fieldByName(fieldName));
}

// --- Structure

void ClientDataSet::addField(const FieldDef& def) {
    if (!m_records.empty())
        throw DataSetError(
            QStringLiteral("Campos só podem ser incluídos em um conjunto de dados sem registros"));
    if (!isValidFieldName(def.name))
        throw DataSetError(QStringLiteral("Nome de campo inválido: \"%1\"").arg(def.name));
    if (def.decimals < 0 || def.decimals > Decimal::kMaxScale || def.size < 0)
        throw DataSetError(QStringLiteral("Tamanho ou decimais inválidos no campo \"%1\"").arg(def.name));
    if (fieldIndex(def.name) >= 0)
        throw DataSetError(QStringLiteral("Campo duplicado: \"%1\"").arg(def.name));
    m_fieldsByName.insert(def.name.toUpper(), fieldCount());
    m_fields.push_back(def);
}

void ClientDataSet::addField(const QString& name, FieldType type, int size, int decimals) {
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.decimals = decimals;
    addField(def);
}

const FieldDef& ClientDataSet::field(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DataSetError(QStringLiteral("Campo %1 inexistente (o conjunto de dados tem %2 campos)")
                               .arg(index)
                               .arg(fieldCount()));
    return m_fields[static_cast<std::size_t>(index)];
}

int ClientDataSet::fieldIndex(const QString& name) const {
    return m_fieldsByName.value(name.toUpper(), -1);
}

int ClientDataSet::fieldByName(const QString& name) const {
    const int index = fieldIndex(name);
    if (index < 0) throw DataSetError(QStringLiteral("Campo \"%1\" não encontrado").arg(name));
    return index;
}

void ClientDataSet::reset() {
    *this = ClientDataSet();
}

// --- Rows of the view

int ClientDataSet::recordOfRow(int row) const {
    if (row < 0 || row >= rowCount())
        throw DataSetError(
            QStringLiteral("Linha %1 fora do conjunto de dados (%2 linhas)").arg(row).arg(rowCount()));
    return m_view[static_cast<std::size_t>(row)];
}

const QVariant& ClientDataSet::value(int row, int field) const {
    return recordValue(recordOfRow(row), field);
}

QVariant ClientDataSet::value(int row, const QString& fieldName) const {
    return value(row, fieldByName(fieldName));
}

QString ClientDataSet::text(int row, int field) const {
    return fieldvalue::toText(this->field(field), value(row, field));
}

QString ClientDataSet::text(int row, const QString& fieldName) const {
    return text(row, fieldByName(fieldName));
}

const QVariant& ClientDataSet::recordValue(int record, int field) const {
    if (record < 0 || record >= recordCount())
        throw DataSetError(QStringLiteral("Registro %1 inexistente").arg(record));
    this->field(field);  // range check
    return m_records[static_cast<std::size_t>(record)][static_cast<std::size_t>(field)];
}

// --- Changes

ClientDataSet::Record ClientDataSet::makeRecord(const std::vector<QVariant>& values) {
    if (values.size() > m_fields.size())
        throw DataSetError(QStringLiteral("%1 valores para %2 campos").arg(values.size()).arg(fieldCount()));
    Record record(m_fields.size());
    for (std::size_t i = 0; i < values.size(); ++i) record[i] = fieldvalue::coerce(m_fields[i], values[i]);
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].type == FieldType::AutoInc && !record[i].isValid())
            record[i] = QVariant::fromValue<qint64>(m_nextAutoInc);
    checkRequired(record);
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].type == FieldType::AutoInc)
            m_nextAutoInc = std::max(m_nextAutoInc, record[i].toLongLong() + 1);
    return record;
}

void ClientDataSet::checkRequired(const Record& record) const {
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].required && !record[i].isValid())
            throw DataSetError(QStringLiteral("O campo \"%1\" deve ter um valor").arg(m_fields[i].name));
}

int ClientDataSet::appendRow(const std::vector<QVariant>& values) {
    m_records.push_back(makeRecord(values));
    return placeInView(recordCount() - 1);
}

int ClientDataSet::appendNamed(const QVariantMap& valuesByName) {
    std::vector<QVariant> values(m_fields.size());
    for (auto it = valuesByName.cbegin(); it != valuesByName.cend(); ++it)
        values[static_cast<std::size_t>(fieldByName(it.key()))] = it.value();
    return appendRow(values);
}

int ClientDataSet::insertRow(int row, const std::vector<QVariant>& values) {
    if (row == rowCount()) return appendRow(values);
    const int at = recordOfRow(row);
    Record record = makeRecord(values);
    m_records.insert(m_records.begin() + at, std::move(record));
    for (int& r : m_view)
        if (r >= at) ++r;
    return placeInView(at);
}

int ClientDataSet::setValue(int row, int field, const QVariant& value) {
    const int record = recordOfRow(row);
    const FieldDef& def = this->field(field);
    if (def.readOnly)
        throw DataSetError(QStringLiteral("O campo \"%1\" não pode ser alterado").arg(def.name));
    QVariant coerced = fieldvalue::coerce(def, value);
    if (def.required && !coerced.isValid())
        throw DataSetError(QStringLiteral("O campo \"%1\" deve ter um valor").arg(def.name));
    if (def.type == FieldType::AutoInc) m_nextAutoInc = std::max(m_nextAutoInc, coerced.toLongLong() + 1);
    m_records[static_cast<std::size_t>(record)][static_cast<std::size_t>(field)] = std::move(coerced);
    const bool keyField =
        std::any_of(m_index.begin(), m_index.end(), [&](const IndexKey& k) { return k.field == field; });
    if (!keyField && !isFiltered()) return row;
    m_view.erase(m_view.begin() + row);
    return placeInView(record);
}

int ClientDataSet::setValue(int row, const QString& fieldName, const QVariant& value) {
    return setValue(row, fieldByName(fieldName), value);
}

void ClientDataSet::removeRow(int row) {
    const int record = recordOfRow(row);
    m_records.erase(m_records.begin() + record);
    m_view.erase(m_view.begin() + row);
    for (int& r : m_view)
        if (r > record) --r;
}

void ClientDataSet::clearRows() {
    m_records.clear();
    m_view.clear();
}

// --- View, index and filter

bool ClientDataSet::accepts(int record) const {
    return !isFiltered() || m_filter(RecordRef(*this, record));
}

int ClientDataSet::compareRecords(int a, int b) const {
    const Record& ra = m_records[static_cast<std::size_t>(a)];
    const Record& rb = m_records[static_cast<std::size_t>(b)];
    for (const IndexKey& k : m_index) {
        const auto f = static_cast<std::size_t>(k.field);
        const int c = fieldvalue::compare(m_fields[f].type, ra[f], rb[f], m_indexCaseInsensitive);
        if (c != 0) return k.descending ? -c : c;
    }
    return a < b ? -1 : (a > b ? 1 : 0);  // equal keys keep the order of addition
}

int ClientDataSet::placeInView(int record) {
    if (!accepts(record)) return -1;
    const auto at = m_index.empty()
                        ? std::lower_bound(m_view.begin(), m_view.end(), record)
                        : std::lower_bound(m_view.begin(), m_view.end(), record,
                                           [this](int a, int b) { return compareRecords(a, b) < 0; });
    const auto placed = m_view.insert(at, record);  // may reallocate: take begin() after it
    return static_cast<int>(placed - m_view.begin());
}

void ClientDataSet::rebuildView() {
    m_view.clear();
    m_view.reserve(m_records.size());
    for (int r = 0; r < recordCount(); ++r)
        if (accepts(r)) m_view.push_back(r);
    if (!m_index.empty())
        std::sort(m_view.begin(), m_view.end(), [this](int a, int b) { return compareRecords(a, b) < 0; });
}

std::vector<int> ClientDataSet::fieldList(const QString& names) const {
    std::vector<int> fields;
    for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty()) fields.push_back(fieldByName(name.trimmed()));
    return fields;
}

void ClientDataSet::setIndexFields(const QString& fieldNames, IndexOptions options) {
    const std::vector<int> fields = fieldList(fieldNames);
    const std::vector<int> descending = fieldList(options.descendingFields);
    std::vector<IndexKey> index;
    for (int f : fields)
        index.push_back({f, std::find(descending.begin(), descending.end(), f) != descending.end()});
    m_index = std::move(index);
    m_indexNames = m_index.empty() ? QString() : fieldNames;
    m_indexCaseInsensitive = options.caseInsensitive;
    rebuildView();
}

void ClientDataSet::setFilter(Filter filter) {
    m_filter = std::move(filter);
    rebuildView();
}

void ClientDataSet::setFiltered(bool on) {
    m_filtered = on;
    rebuildView();
}

// --- Search

int ClientDataSet::locate(const QString& fieldNames, const std::vector<QVariant>& values,
                          LocateOptions options) const {
    const std::vector<int> fields = fieldList(fieldNames);
    if (fields.empty() || fields.size() != values.size())
        throw DataSetError(
            QStringLiteral("Busca com %1 campos e %2 valores").arg(fields.size()).arg(values.size()));
    std::vector<QVariant> wanted;
    for (std::size_t i = 0; i < fields.size(); ++i)
        wanted.push_back(fieldvalue::coerce(m_fields[static_cast<std::size_t>(fields[i])], values[i]));
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0; row < rowCount(); ++row) {
        const Record& record = m_records[static_cast<std::size_t>(m_view[static_cast<std::size_t>(row)])];
        bool match = true;
        for (std::size_t i = 0; i < fields.size() && match; ++i) {
            const FieldDef& def = m_fields[static_cast<std::size_t>(fields[i])];
            const QVariant& cell = record[static_cast<std::size_t>(fields[i])];
            if (options.partialKey && def.isText() && cell.isValid() && wanted[i].isValid())
                match = cell.toString().startsWith(wanted[i].toString(), cs);
            else
                match = fieldvalue::compare(def.type, cell, wanted[i], options.caseInsensitive) == 0;
        }
        if (match) return row;
    }
    return -1;
}

std::vector<QVariant> ClientDataSet::coerceKey(const std::vector<QVariant>& key) const {
    if (m_index.empty()) throw DataSetError(QStringLiteral("Busca por chave sem índice definido"));
    if (key.empty() || key.size() > m_index.size())
        throw DataSetError(QStringLiteral("Chave com %1 valores para um índice de %2 campos")
                               .arg(key.size())
                               .arg(m_index.size()));
    std::vector<QVariant> coerced;
    for (std::size_t i = 0; i < key.size(); ++i)
        coerced.push_back(fieldvalue::coerce(m_fields[static_cast<std::size_t>(m_index[i].field)], key[i]));
    return coerced;
}

int ClientDataSet::compareKey(int record, const std::vector<QVariant>& key) const {
    const Record& r = m_records[static_cast<std::size_t>(record)];
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto f = static_cast<std::size_t>(m_index[i].field);
        const int c = fieldvalue::compare(m_fields[f].type, r[f], key[i], m_indexCaseInsensitive);
        if (c != 0) return m_index[i].descending ? -c : c;
    }
    return 0;
}

int ClientDataSet::findKey(const std::vector<QVariant>& key) const {
    const std::vector<QVariant> k = coerceKey(key);
    const auto at = std::lower_bound(m_view.begin(), m_view.end(), 0,
                                     [&](int record, int) { return compareKey(record, k) < 0; });
    if (at == m_view.end() || compareKey(*at, k) != 0) return -1;
    return static_cast<int>(at - m_view.begin());
}

int ClientDataSet::findNearest(const std::vector<QVariant>& key) const {
    const std::vector<QVariant> k = coerceKey(key);
    if (m_view.empty()) return -1;
    const auto at = std::lower_bound(m_view.begin(), m_view.end(), 0,
                                     [&](int record, int) { return compareKey(record, k) < 0; });
    return at == m_view.end() ? rowCount() - 1 : static_cast<int>(at - m_view.begin());
}

// --- Packets

void ClientDataSet::replaceContents(std::vector<FieldDef> fields, std::vector<Record> records,
                                    qint64 nextAutoInc) {
    ClientDataSet fresh;
    for (const FieldDef& def : fields) fresh.addField(def);
    fresh.m_records = std::move(records);
    fresh.m_nextAutoInc = std::max<qint64>(nextAutoInc, 1);
    for (std::size_t i = 0; i < fresh.m_fields.size(); ++i)
        if (fresh.m_fields[i].type == FieldType::AutoInc)
            for (const Record& r : fresh.m_records)
                if (r[i].isValid())
                    fresh.m_nextAutoInc = std::max(fresh.m_nextAutoInc, r[i].toLongLong() + 1);
    fresh.rebuildView();
    *this = std::move(fresh);
}

void ClientDataSet::loadFromFile(const QString& path) {
    datapacket::Content content = datapacket::readFile(path);
    replaceContents(std::move(content.fields), std::move(content.records), content.autoIncValue);
}

void ClientDataSet::loadFromBytes(const QByteArray& bytes, const QString& sourceName) {
    datapacket::Content content = datapacket::read(bytes, sourceName);
    replaceContents(std::move(content.fields), std::move(content.records), content.autoIncValue);
}

void ClientDataSet::saveToFile(const QString& path) const {
    datapacket::writeFile(path, saveToBytes());
}

QByteArray ClientDataSet::saveToBytes() const {
    return datapacket::write(*this);
}

}  // namespace tcepb
