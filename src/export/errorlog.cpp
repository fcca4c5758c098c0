#include "export/errorlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/inifile.h"
#include "common/platform.h"

namespace tcepb {

QString ErrorLog::defaultPath() {
    const QString program = platform::programFolder();
    if (QFileInfo(program).isWritable()) return program + QLatin1Char('/') + fileName();
    const QString own = platform::userDataFolder();
    return (own.isEmpty() ? QDir::tempPath() : own) + QLatin1Char('/') + fileName();
}

ErrorLog::ErrorLog() {
    m_data.addField(QStringLiteral("SEQ"), FieldType::Int32);
    m_data.addField(QStringLiteral("STATUS"), FieldType::String, 1);
    m_data.addField(QStringLiteral("TIPO"), FieldType::String, ErrorRecord::kTipoWidth);
    m_data.addField(QStringLiteral("ID"), FieldType::String, ErrorRecord::kIdWidth);
    m_data.addField(QStringLiteral("ERRO"), FieldType::String, ErrorRecord::kErroWidth);
    m_data.addField(QStringLiteral("SOLUCAO"), FieldType::Memo);
}

QString ErrorLog::key(const QString& tipo, const QString& id) {
    // The unit separator cannot come from a tag, so no two pairs share a key.
    return tipo.toCaseFolded() + QChar(0x1F) + id.toCaseFolded();
}

bool ErrorLog::RegistraErro(int seq, const QString& tipo, const QString& id, const QString& erro,
                            const QString& solucao) {
    const QString t = tipo.left(ErrorRecord::kTipoWidth);
    const QString i = id.left(ErrorRecord::kIdWidth);
    const QString k = key(t, i);
    if (m_keys.contains(k)) return false;
    m_data.appendRow({qint64(seq), QStringLiteral("E"), t, i, erro.left(ErrorRecord::kErroWidth), solucao});
    m_keys.insert(k);
    return true;
}

ErrorRecord ErrorLog::record(int index) const {
    ErrorRecord r;
    r.seq = static_cast<int>(m_data.recordValue(index, 0).toLongLong());
    r.status = m_data.recordValue(index, 1).toString();
    r.tipo = m_data.recordValue(index, 2).toString();
    r.id = m_data.recordValue(index, 3).toString();
    r.erro = m_data.recordValue(index, 4).toString();
    r.solucao = m_data.recordValue(index, 5).toString();
    return r;
}

void ErrorLog::clear() {
    m_data.clearRows();
    m_keys.clear();
}

void ErrorLog::start(const QString& path) {
    m_path = path;
    QFile::remove(path);
    clear();
    save();
}

void ErrorLog::save() const {
    if (!m_path.isEmpty()) m_data.saveToFile(m_path);
}

int errorPanelShare(const IniFile& parameters) {
    for (const QString& section : {QStringLiteral("TCEPB_2014"), QStringLiteral("TCEPB")}) {
        bool ok = false;
        const int share = parameters.readString(section, QStringLiteral("PNLERRO")).toInt(&ok);
        if (ok && share >= 1 && share < 99) return share;
    }
    return 70;
}

}  // namespace tcepb
