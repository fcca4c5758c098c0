#include "session/db/statement.h"

#include <firebird/Interface.h>

#include <QByteArray>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <vector>

#include "common/cancellation.h"
#include "common/cp1252.h"
#include "session/db/connection.h"
#include "session/db/observer.h"
#include "session/db/status.h"
#include "session/db/transaction.h"

namespace tcepb::db {

// What a prepared statement and its cursors share.
struct StatementData {
    Connection* connection = nullptr;
    Firebird::IMaster* master = nullptr;
    Firebird::IAttachment* attachment = nullptr;
    Firebird::ITransaction* transaction = nullptr;
    Firebird::IStatement* statement = nullptr;
    Firebird::IMessageMetadata* inputMeta = nullptr;
    Firebird::IMessageMetadata* outputMeta = nullptr;
    unsigned textCharsetId = 0;
    QString sql;

    struct Column {
        QString name;
        unsigned type = 0;
        int subType = 0;
        int scale = 0;
        unsigned length = 0;
        unsigned charset = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
    };
    std::vector<Column> columns;
    std::vector<unsigned char> outBuffer;

    // Input messages already described, by the shape of their values: a statement run again and
    // again (a side query per row, an insert per row) builds its message description once, and
    // Firebird sees the same description each time.
    struct InputShape {
        std::vector<std::uint32_t> key;  // per parameter: kind, length bucket, scale
        Firebird::IMessageMetadata* meta = nullptr;
        unsigned length = 0;
        std::vector<unsigned> offsets, nullOffsets, types;
    };
    std::vector<InputShape> inputShapes;

    ~StatementData() {
        for (InputShape& s : inputShapes)
            if (s.meta) s.meta->release();
        if (outputMeta) outputMeta->release();
        if (inputMeta) inputMeta->release();
        if (statement && !detail::quietly(master, [&](auto* st) { statement->free(st); }))
            statement->release();
    }
};

namespace {

constexpr unsigned kUtf8 = 4;
constexpr unsigned kUnicodeFss = 3;
constexpr unsigned kOctets = 1;

QString decodeText(const char* p, unsigned n, unsigned charset) {
    if (charset == kUtf8 || charset == kUnicodeFss) return QString::fromUtf8(p, n);
    if (charset == kOctets) return QString::fromLatin1(p, n);
    return cp1252::decode(p, n);
}

// Firebird counts days from 17 November 1858, the Modified Julian Day.
constexpr qint64 kMjdOffset = 2400001;
QDate fromIscDate(ISC_DATE d) {
    return QDate::fromJulianDay(static_cast<qint64>(d) + kMjdOffset);
}
ISC_DATE toIscDate(const QDate& d) {
    return static_cast<ISC_DATE>(d.toJulianDay() - kMjdOffset);
}
// Time in units of 1/10000 second.
QTime fromIscTime(ISC_TIME t) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10));
}
ISC_TIME toIscTime(const QTime& t) {
    return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10;
}

QString readBlob(const StatementData& d, const ISC_QUAD& id, unsigned charset) {
    detail::Status status(d.master);
    QByteArray bytes;
    status.run([&](auto* st) {
        ISC_QUAD blobId = id;
        Firebird::IBlob* blob = d.attachment->openBlob(st, d.transaction, &blobId, 0, nullptr);
        char buffer[32768];
        try {
            for (;;) {
                unsigned got = 0;
                const int r = blob->getSegment(st, sizeof buffer, buffer, &got);
                if (r == Firebird::IStatus::RESULT_NO_DATA) break;
                bytes.append(buffer, got);
            }
            blob->close(st);
        } catch (...) {
            blob->release();
            throw;
        }
    });
    return decodeText(bytes.constData(), static_cast<unsigned>(bytes.size()), charset);
}

ISC_QUAD writeBlob(const StatementData& d, const QByteArray& bytes) {
    detail::Status status(d.master);
    ISC_QUAD id{};
    status.run([&](auto* st) {
        Firebird::IBlob* blob = d.attachment->createBlob(st, d.transaction, &id, 0, nullptr);
        try {
            for (qsizetype pos = 0; pos < bytes.size(); pos += 32768) {
                const auto n = std::min<qsizetype>(32768, bytes.size() - pos);
                blob->putSegment(st, static_cast<unsigned>(n), bytes.constData() + pos);
            }
            blob->close(st);
        } catch (...) {
            blob->release();
            throw;
        }
    });
    return id;
}

}  // namespace

// ---------------------------------------------------------------- Statement

Statement::Statement(Transaction& transaction, const QString& sql)
    : m_data(std::make_shared<StatementData>()) {
    if (!transaction.isActive()) throw Error(QStringLiteral("Nenhuma transação ativa."));
    auto& d = *m_data;
    Connection& c = transaction.connection();
    d.connection = &c;
    d.master = c.master();
    d.attachment = c.handle();
    d.transaction = transaction.handle();
    d.textCharsetId = c.textCharsetId();
    d.sql = sql;
    detail::Status status(d.master);
    const QByteArray text = cp1252::encode(sql);
    status.run([&](auto* st) {
        d.statement = d.attachment->prepare(st, d.transaction, 0, text.constData(), 3,
                                            Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        d.inputMeta = d.statement->getInputMetadata(st);
        d.outputMeta = d.statement->getOutputMetadata(st);
        const unsigned n = d.outputMeta->getCount(st);
        d.columns.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            auto& col = d.columns[i];
            col.name = QString::fromUtf8(d.outputMeta->getAlias(st, i));
            col.type = d.outputMeta->getType(st, i) & ~1u;
            col.subType = d.outputMeta->getSubType(st, i);
            col.scale = d.outputMeta->getScale(st, i);
            col.length = d.outputMeta->getLength(st, i);
            col.charset = d.outputMeta->getCharSet(st, i) & 0xFF;
            col.offset = d.outputMeta->getOffset(st, i);
            col.nullOffset = d.outputMeta->getNullOffset(st, i);
        }
        d.outBuffer.assign(d.outputMeta->getMessageLength(st), 0);
    });
}

int Statement::parameterCount() const {
    detail::Status status(m_data->master);
    return static_cast<int>(status.run([&](auto* st) { return m_data->inputMeta->getCount(st); }));
}

QStringList Statement::columnNames() const {
    QStringList names;
    for (const auto& c : m_data->columns) names << c.name;
    return names;
}

namespace {

// Builds the input message: each parameter typed after the value given, so Firebird converts. A
// text goes as VARCHAR of its length rounded up to a power of two, so that runs of one statement
// share few message descriptions (the actual length travels in the value).
struct InputMessage {
    Firebird::IMessageMetadata* meta = nullptr;  // owned by the statement's shapes
    std::vector<unsigned char> buffer;
};

enum ParamKind : std::uint32_t { kNull, kText, kBlob, kInt, kDec, kDate, kStamp, kDouble, kBool };

unsigned bucket(qsizetype n) {
    constexpr unsigned kMaxVarchar = 32765;
    if (n > kMaxVarchar) return static_cast<unsigned>(n);  // refused by Firebird as before
    unsigned b = 8;
    while (b < n) b <<= 1;
    return std::min(b, kMaxVarchar);
}

void buildInput(StatementData& d, const Params& params, InputMessage& msg) {
    detail::Status status(d.master);
    status.run([&](auto* st) {
        const unsigned count = d.inputMeta->getCount(st);
        if (params.size() != count)
            throw Error(QStringLiteral("Número de parâmetros incorreto: esperados %1, recebidos %2.")
                            .arg(count)
                            .arg(params.size()));
        std::vector<QByteArray> texts(count);
        std::vector<std::uint32_t> key(count * 3, 0);
        for (unsigned i = 0; i < count; ++i) {
            const auto& v = params[i].data();
            std::uint32_t kind = kNull, length = 0, scale = 0;
            if (std::holds_alternative<Null>(v)) {
                kind = kNull;  // keeps the parameter's own type
            } else if (const auto* s = std::get_if<QString>(&v)) {
                texts[i] = cp1252::encode(*s);
                const unsigned target = d.inputMeta->getType(st, i) & ~1u;
                kind = target == SQL_BLOB ? kBlob : kText;
                if (kind == kText) length = bucket(texts[i].size());
            } else if (std::holds_alternative<std::int64_t>(v)) {
                kind = kInt;
            } else if (const auto* dec = std::get_if<Decimal>(&v)) {
                kind = kDec;
                scale = static_cast<std::uint32_t>(dec->scale());
            } else if (std::holds_alternative<QDate>(v)) {
                kind = kDate;
            } else if (std::holds_alternative<QDateTime>(v)) {
                kind = kStamp;
            } else if (std::holds_alternative<double>(v)) {
                kind = kDouble;
            } else if (std::holds_alternative<bool>(v)) {
                kind = kBool;
            }
            key[i * 3] = kind;
            key[i * 3 + 1] = length;
            key[i * 3 + 2] = scale;
        }

        StatementData::InputShape* shape = nullptr;
        for (StatementData::InputShape& s : d.inputShapes)
            if (s.key == key) shape = &s;
        if (!shape) {
            Firebird::IMetadataBuilder* builder = d.inputMeta->getBuilder(st);
            struct Release {
                Firebird::IMetadataBuilder* b;
                ~Release() { b->release(); }
            } guard{builder};
            for (unsigned i = 0; i < count; ++i) {
                switch (key[i * 3]) {
                    case kNull:
                        break;
                    case kBlob:
                        builder->setType(st, i, SQL_BLOB | 1);
                        builder->setLength(st, i, sizeof(ISC_QUAD));
                        builder->setSubType(st, i, 1);
                        break;
                    case kText:
                        builder->setType(st, i, SQL_VARYING | 1);
                        builder->setLength(st, i, key[i * 3 + 1]);
                        builder->setCharSet(st, i, d.textCharsetId);
                        break;
                    case kInt:
                        builder->setType(st, i, SQL_INT64 | 1);
                        builder->setLength(st, i, sizeof(std::int64_t));
                        builder->setScale(st, i, 0);
                        break;
                    case kDec:
                        builder->setType(st, i, SQL_INT64 | 1);
                        builder->setLength(st, i, sizeof(std::int64_t));
                        builder->setScale(st, i, -static_cast<int>(key[i * 3 + 2]));
                        break;
                    case kDate:
                        builder->setType(st, i, SQL_TYPE_DATE | 1);
                        builder->setLength(st, i, sizeof(ISC_DATE));
                        break;
                    case kStamp:
                        builder->setType(st, i, SQL_TIMESTAMP | 1);
                        builder->setLength(st, i, sizeof(ISC_TIMESTAMP));
                        break;
                    case kDouble:
                        builder->setType(st, i, SQL_DOUBLE | 1);
                        builder->setLength(st, i, sizeof(double));
                        break;
                    case kBool:
                        builder->setType(st, i, SQL_BOOLEAN | 1);
                        builder->setLength(st, i, sizeof(FB_BOOLEAN));
                        break;
                }
            }
            StatementData::InputShape made;
            made.key = key;
            made.meta = builder->getMetadata(st);
            made.length = made.meta->getMessageLength(st);
            for (unsigned i = 0; i < count; ++i) {
                made.offsets.push_back(made.meta->getOffset(st, i));
                made.nullOffsets.push_back(made.meta->getNullOffset(st, i));
                made.types.push_back(made.meta->getType(st, i) & ~1u);
            }
            // A statement run with ever new shapes keeps only the latest few.
            if (d.inputShapes.size() >= 16) {
                d.inputShapes.front().meta->release();
                d.inputShapes.erase(d.inputShapes.begin());
            }
            d.inputShapes.push_back(std::move(made));
            shape = &d.inputShapes.back();
        }

        msg.meta = shape->meta;
        msg.buffer.assign(shape->length, 0);
        unsigned char* buf = msg.buffer.data();
        for (unsigned i = 0; i < count; ++i) {
            unsigned char* p = buf + shape->offsets[i];
            auto* isNull = reinterpret_cast<short*>(buf + shape->nullOffsets[i]);
            const auto& v = params[i].data();
            *isNull = std::holds_alternative<Null>(v) ? -1 : 0;
            if (*isNull) continue;
            if (std::holds_alternative<QString>(v)) {
                if (shape->types[i] == SQL_BLOB) {
                    const ISC_QUAD blob = writeBlob(d, texts[i]);
                    std::memcpy(p, &blob, sizeof(ISC_QUAD));
                } else {
                    const auto len = static_cast<ISC_USHORT>(texts[i].size());
                    std::memcpy(p, &len, sizeof len);
                    std::memcpy(p + sizeof len, texts[i].constData(), len);
                }
            } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
                std::memcpy(p, n, sizeof *n);
            } else if (const auto* dec = std::get_if<Decimal>(&v)) {
                const std::int64_t u = dec->units();
                std::memcpy(p, &u, sizeof u);
            } else if (const auto* date = std::get_if<QDate>(&v)) {
                const ISC_DATE x = toIscDate(*date);
                std::memcpy(p, &x, sizeof x);
            } else if (const auto* ts = std::get_if<QDateTime>(&v)) {
                const ISC_TIMESTAMP x{toIscDate(ts->date()), toIscTime(ts->time())};
                std::memcpy(p, &x, sizeof x);
            } else if (const auto* dbl = std::get_if<double>(&v)) {
                std::memcpy(p, dbl, sizeof *dbl);
            } else if (const auto* b = std::get_if<bool>(&v)) {
                const FB_BOOLEAN x = *b ? FB_TRUE : FB_FALSE;
                std::memcpy(p, &x, sizeof x);
            }
        }
    });
}

}  // namespace

namespace {
StatementObserver* g_observer = nullptr;
}  // namespace

void setStatementObserver(StatementObserver* observer) {
    g_observer = observer;
}
StatementObserver* statementObserver() {
    return g_observer;
}

std::int64_t Statement::execute(const Params& params) {
    // After a stop request no statement starts: one that started on an idle attachment would not
    // see the cancellation that was sent before it.
    cancellation::throwIfRequested();
    auto& d = *m_data;
    if (g_observer) g_observer->statementRun(*d.connection, d.sql, params, false);
    InputMessage in;
    buildInput(d, params, in);
    detail::Status status(d.master);
    return status.run([&](auto* st) -> std::int64_t {
        const bool hasOutput = !d.columns.empty();
        d.statement->execute(st, d.transaction, in.meta, in.buffer.data(), hasOutput ? d.outputMeta : nullptr,
                             hasOutput ? d.outBuffer.data() : nullptr);
        return static_cast<std::int64_t>(d.statement->getAffectedRecords(st));
    });
}

Cursor Statement::open(const Params& params) {
    cancellation::throwIfRequested();  // as execute()
    auto& d = *m_data;
    if (g_observer) g_observer->statementRun(*d.connection, d.sql, params, true);
    InputMessage in;
    buildInput(d, params, in);
    detail::Status status(d.master);
    Firebird::IResultSet* rs = status.run([&](auto* st) {
        return d.statement->openCursor(st, d.transaction, in.meta, in.buffer.data(), d.outputMeta, 0);
    });
    return Cursor(m_data, rs);
}

std::optional<Field> Statement::output(const QString& name) const {
    for (std::size_t i = 0; i < m_data->columns.size(); ++i)
        if (m_data->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return Field(m_data.get(), static_cast<int>(i));
    return std::nullopt;
}

// ---------------------------------------------------------------- Cursor

Cursor::Cursor(std::shared_ptr<StatementData> data, Firebird::IResultSet* resultSet)
    : m_data(std::move(data)), m_resultSet(resultSet) {}

Cursor::Cursor(Cursor&& other) noexcept
    : m_data(std::move(other.m_data)), m_resultSet(std::exchange(other.m_resultSet, nullptr)) {}

Cursor& Cursor::operator=(Cursor&& other) noexcept {
    if (this != &other) {
        Cursor old(std::move(*this));
        m_data = std::move(other.m_data);
        m_resultSet = std::exchange(other.m_resultSet, nullptr);
    }
    return *this;
}

Cursor::~Cursor() {
    if (!m_resultSet) return;
    // A close that succeeds releases the interface; only a failed one leaves it to us.
    if (!detail::quietly(m_data->master, [&](auto* st) { m_resultSet->close(st); })) m_resultSet->release();
    m_resultSet = nullptr;
}

void Cursor::close() {
    if (!m_resultSet) return;
    detail::Status status(m_data->master);
    status.run([&](auto* st) { m_resultSet->close(st); });
    m_resultSet = nullptr;
}

bool Cursor::next() {
    if (!m_resultSet) return false;
    detail::Status status(m_data->master);
    const int r = status.run([&](auto* st) { return m_resultSet->fetchNext(st, m_data->outBuffer.data()); });
    if (r == Firebird::IStatus::RESULT_OK) return true;
    close();
    return false;
}

int Cursor::columnCount() const {
    return m_data ? static_cast<int>(m_data->columns.size()) : 0;
}

QString Cursor::columnName(int index) const {
    return m_data->columns.at(static_cast<std::size_t>(index)).name;
}

int Cursor::columnIndex(const QString& name) const {
    if (!m_data) return -1;
    for (std::size_t i = 0; i < m_data->columns.size(); ++i)
        if (m_data->columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

FieldType Cursor::columnType(int index) const {
    return (*this)[index].type();
}

int Cursor::columnLength(int index) const {
    const auto& c = m_data->columns.at(static_cast<std::size_t>(index));
    return static_cast<int>(c.length);
}

int Cursor::columnScale(int index) const {
    return -m_data->columns.at(static_cast<std::size_t>(index)).scale;
}

Field Cursor::operator[](int index) const {
    if (!m_data || index < 0 || index >= columnCount())
        throw Error(QStringLiteral("Coluna %1 inexistente.").arg(index));
    return Field(m_data.get(), index);
}

Field Cursor::operator[](const QString& name) const {
    const int i = columnIndex(name);
    if (i < 0) throw Error(QStringLiteral("Coluna %1 inexistente na consulta.").arg(name));
    return Field(m_data.get(), i);
}

// ---------------------------------------------------------------- Field

const char* Field::raw() const {
    const auto& c = m_data->columns[static_cast<std::size_t>(m_index)];
    return reinterpret_cast<const char*>(m_data->outBuffer.data() + c.offset);
}

bool Field::isNull() const {
    const auto& c = m_data->columns[static_cast<std::size_t>(m_index)];
    short n = 0;
    std::memcpy(&n, m_data->outBuffer.data() + c.nullOffset, sizeof n);
    return n != 0;
}

QString Field::name() const {
    return m_data->columns[static_cast<std::size_t>(m_index)].name;
}

FieldType Field::type() const {
    const auto& c = m_data->columns[static_cast<std::size_t>(m_index)];
    switch (c.type) {
        case SQL_TEXT:
        case SQL_VARYING:
            return FieldType::Text;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            return c.scale < 0 ? FieldType::Decimal : FieldType::Integer;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return FieldType::Double;
        case SQL_TYPE_DATE:
            return FieldType::Date;
        case SQL_TYPE_TIME:
            return FieldType::Time;
        case SQL_TIMESTAMP:
            return FieldType::Timestamp;
        case SQL_BLOB:
            return FieldType::Blob;
        case SQL_BOOLEAN:
            return FieldType::Boolean;
        default:
            return FieldType::Null;
    }
}

namespace {
template <class T>
T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
}  // namespace

std::int64_t Field::toInt() const {
    if (isNull()) return 0;
    const auto& c = m_data->columns[static_cast<std::size_t>(m_index)];
    switch (c.type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            return c.scale < 0 ? toDecimal().rescaled(0).units() : toDecimal().units();
        case SQL_BOOLEAN:
            return toBool() ? 1 : 0;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return Decimal::fromDouble(toDouble()).rescaled(0).units();
        default: {
            bool ok = false;
            const auto v = toString().trimmed().toLongLong(&ok);
            if (!ok) throw Error(QStringLiteral("Valor não numérico na coluna %1.").arg(name()));
            return v;
        }
    }
}

Decimal Field::toDecimal() const {
    if (isNull()) return {};
    const auto& c = m_data->columns[static_cast<std::size_t>(m_index)];
    const char* p = raw();
    switch (c.type) {
        case SQL_SHORT:
            return Decimal(load<std::int16_t>(p), -c.scale);
        case SQL_LONG:
            return Decimal(load<std::int32_t>(p), -c.scale);
        case SQL_INT64:
            return Decimal(load<std::int64_t>(p), -c.scale);
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return Decimal::fromDouble(toDouble());
        default: {
            const auto v = Decimal::parse(toString());
            if (!v) throw Error(QStringLiteral("Valor não numérico na coluna %1.").arg(name()));
            return *v;
        }
    }
}

double Field::toDouble() const {
    if (isNull()) return 0;
    const auto& c = m_data->columns[static_cast<std::size_t>(m_index)];
    switch (c.type) {
        case SQL_FLOAT:
            return load<float>(raw());
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return load<double>(raw());
        default:
            return toDecimal().toDouble();
    }
}

QDate Field::toDate() const {
    if (isNull()) return {};
    const auto& c = m_data->columns[static_cast<std::size_t>(m_index)];
    if (c.type == SQL_TYPE_DATE) return fromIscDate(load<ISC_DATE>(raw()));
    if (c.type == SQL_TIMESTAMP) return fromIscDate(load<ISC_TIMESTAMP>(raw()).timestamp_date);
    return QDate::fromString(toString().trimmed(), Qt::ISODate);
}

QDateTime Field::toDateTime() const {
    if (isNull()) return {};
    const auto& c = m_data->columns[static_cast<std::size_t>(m_index)];
    if (c.type == SQL_TIMESTAMP) {
        const auto ts = load<ISC_TIMESTAMP>(raw());
        return QDateTime(fromIscDate(ts.timestamp_date), fromIscTime(ts.timestamp_time));
    }
    if (c.type == SQL_TYPE_DATE) return QDateTime(toDate(), QTime(0, 0));
    return QDateTime::fromString(toString().trimmed(), Qt::ISODate);
}

bool Field::toBool() const {
    if (isNull()) return false;
    const auto& c = m_data->columns[static_cast<std::size_t>(m_index)];
    if (c.type == SQL_BOOLEAN) return load<FB_BOOLEAN>(raw()) != 0;
    return toInt() != 0;
}

QString Field::toString() const {
    if (isNull()) return {};
    const auto& c = m_data->columns[static_cast<std::size_t>(m_index)];
    const char* p = raw();
    switch (c.type) {
        case SQL_TEXT:
            return decodeText(p, c.length, c.charset);
        case SQL_VARYING:
            return decodeText(p + sizeof(ISC_USHORT), load<ISC_USHORT>(p), c.charset);
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            return c.scale < 0 ? toDecimal().toString() : QString::number(toInt());
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return QString::number(toDouble(), 'g', QLocale::FloatingPointShortest);
        case SQL_TYPE_DATE:
            return toDate().toString(Qt::ISODate);
        case SQL_TYPE_TIME:
            return fromIscTime(load<ISC_TIME>(p)).toString(Qt::ISODateWithMs);
        case SQL_TIMESTAMP:
            return toDateTime().toString(Qt::ISODateWithMs);
        case SQL_BLOB:
            return readBlob(*m_data, load<ISC_QUAD>(p), c.subType == 1 ? c.charset : kOctets);
        case SQL_BOOLEAN:
            return toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        default:
            return {};
    }
}

QVariant Field::toVariant() const {
    if (isNull()) return {};
    switch (type()) {
        case FieldType::Integer:
            return QVariant::fromValue(static_cast<qlonglong>(toInt()));
        case FieldType::Double:
            return toDouble();
        case FieldType::Date:
            return toDate();
        case FieldType::Timestamp:
            return toDateTime();
        case FieldType::Boolean:
            return toBool();
        default:
            return toString();
    }
}

}  // namespace tcepb::db
