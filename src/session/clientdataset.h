#pragma once
// An in-memory table ("client data set"): typed columns, rows of nullable cells, locate, key
// search on an index, a filter, and load/save as a client-dataset XML data packet.
//
// Rows are addressed by their position in the current view: the records that pass the filter
// (when it is on), in index order (when index fields are set) or else in the order they were
// added. Records (recordCount/recordValue) are all rows in the order they were added, filter or
// not; that is what a packet holds.
#include <QHash>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "session/dataseterror.h"
#include "session/fielddef.h"

namespace tcepb {

class ClientDataSet;

// One record as a filter sees it.
class RecordRef {
  public:
    const QVariant& value(int field) const;
    QVariant value(const QString& fieldName) const;  // throws DataSetError for an unknown field
    bool isNull(int field) const { return !value(field).isValid(); }

  private:
    friend class ClientDataSet;
    RecordRef(const ClientDataSet& dataSet, int record) : m_dataSet(dataSet), m_record(record) {}
    const ClientDataSet& m_dataSet;
    int m_record;
};

struct LocateOptions {
    bool caseInsensitive = false;  // text fields compare without regard to case
    bool partialKey = false;       // a text field matches when it begins with the value
};

struct IndexOptions {
    QString descendingFields;      // "A;B": these index fields sort in descending order
    bool caseInsensitive = false;  // text fields sort and match without regard to case
};

class ClientDataSet {
  public:
    using Filter = std::function<bool(const RecordRef&)>;

    // --- Structure. Fields are added while the data set has no records.
    void addField(const FieldDef& def);  // throws for a duplicate or unusable name
    void addField(const QString& name, FieldType type, int size = 0, int decimals = 0);
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    const std::vector<FieldDef>& fields() const { return m_fields; }
    const FieldDef& field(int index) const;
    int fieldIndex(const QString& name) const;   // without regard to case; -1 when there is none
    int fieldByName(const QString& name) const;  // as fieldIndex, but throws when there is none
    // Drops fields, records, index and filter.
    void reset();

    // --- Rows of the current view.
    int rowCount() const { return static_cast<int>(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    const QVariant& value(int row, int field) const;
    QVariant value(int row, const QString& fieldName) const;
    bool isNull(int row, int field) const { return !value(row, field).isValid(); }
    QString text(int row, int field) const;  // plain text of the cell, "" for null
    QString text(int row, const QString& fieldName) const;

    // Values in field order (missing ones are null), converted to the fields' kinds. An AutoInc
    // field left null gets the next number. Throws DataSetError for a value of the wrong kind or a
    // required field left null, and then changes nothing.
    // Returns the new row's position in the view, or -1 when the filter hides it.
    int appendRow(const std::vector<QVariant>& values = {});
    int appendNamed(const QVariantMap& valuesByName);  // field name -> value; unknown names throw
    // Before the row at `row` (rowCount() appends). With index fields set, the index places it.
    int insertRow(int row, const std::vector<QVariant>& values = {});
    // Returns the row's new position (an index or the filter may move or hide it: -1).
    int setValue(int row, int field, const QVariant& value);
    int setValue(int row, const QString& fieldName, const QVariant& value);
    void removeRow(int row);
    void clearRows();  // every record, filter or not

    // --- All records, in the order they were added; the filter does not apply.
    int recordCount() const { return static_cast<int>(m_records.size()); }
    const QVariant& recordValue(int record, int field) const;
    // The number the next AutoInc value gets.
    qint64 nextAutoIncValue() const { return m_nextAutoInc; }

    // --- Search. Each returns a row of the current view, or -1.
    // First row whose fields (names separated by ';') hold the values.
    int locate(const QString& fieldNames, const std::vector<QVariant>& values,
               LocateOptions options = {}) const;
    // Sorts the view by the fields ("ELEMENTO;SUB"); "" goes back to the order of addition.
    void setIndexFields(const QString& fieldNames, IndexOptions options = {});
    QString indexFields() const { return m_indexNames; }
    // Binary search on the index (it must be set) for the values of its first key.size() fields.
    int findKey(const std::vector<QVariant>& key) const;
    // The first row at or after the key in index order; the last row when the key is past them all.
    int findNearest(const std::vector<QVariant>& key) const;

    // --- Filter: while it is on, the view holds only the records the predicate accepts.
    void setFilter(Filter filter);
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered && m_filter; }

    // --- Data packets (see datapacket.h). A load replaces fields and records and drops the index
    // and filter; on failure the data set is left as it was. Throws DataPacketError.
    void loadFromFile(const QString& path);
    void loadFromBytes(const QByteArray& bytes, const QString& sourceName = QString());
    void saveToFile(const QString& path) const;
    QByteArray saveToBytes() const;

  private:
    using Record = std::vector<QVariant>;
    friend class RecordRef;

    struct IndexKey {
        int field;
        bool descending;
    };

    int recordOfRow(int row) const;
    Record makeRecord(const std::vector<QVariant>& values);
    void checkRequired(const Record& record) const;
    bool accepts(int record) const;
    int compareRecords(int a, int b) const;
    int compareKey(int record, const std::vector<QVariant>& key) const;
    std::vector<QVariant> coerceKey(const std::vector<QVariant>& key) const;
    int placeInView(int record);
    void rebuildView();
    std::vector<int> fieldList(const QString& names) const;
    void replaceContents(std::vector<FieldDef> fields, std::vector<Record> records, qint64 nextAutoInc);

    std::vector<FieldDef> m_fields;
    QHash<QString, int> m_fieldsByName;  // upper-cased names
    std::vector<Record> m_records;
    std::vector<int> m_view;  // record numbers in view order
    std::vector<IndexKey> m_index;
    QString m_indexNames;
    bool m_indexCaseInsensitive = false;
    Filter m_filter;
    bool m_filtered = false;
    qint64 m_nextAutoInc = 1;
};

}  // namespace tcepb
