#pragma once
// The validation error log of a run: one record per broken rule, each with the menu of the suite
// where the user corrects the data. Only the first error of a key (TIPO, ID) is kept, compared
// without regard to case. The log is a client data set, kept as LOG_ERROS.XML in the data-packet
// format.
#include <QSet>
#include <QString>

#include "session/clientdataset.h"

namespace tcepb {

class IniFile;

struct ErrorRecord {
    int seq = 0;      // SEQ: the layout's sequence number
    QString status;   // STATUS: always "E"
    QString tipo;     // TIPO: the layout's error tag ("EMPENHOS"), 60 characters at most
    QString id;       // ID: the row's key as the user knows it, 60 at most
    QString erro;     // ERRO: what is wrong, 256 at most
    QString solucao;  // SOLUCAO: where to fix it
    // CORRIGIR: the first 250 characters of SOLUCAO, for the grid.
    QString corrigir() const { return solucao.left(kCorrigirWidth); }

    static constexpr int kTipoWidth = 60;
    static constexpr int kIdWidth = 60;
    static constexpr int kErroWidth = 256;
    static constexpr int kCorrigirWidth = 250;
};

class ErrorLog {
  public:
    static QString fileName() { return QStringLiteral("LOG_ERROS.XML"); }
    // LOG_ERROS.XML in the program's folder, where the log is kept at the start of a run and when
    // it is closed alike (never the current folder, which depends on how the program was started).
    // Where the program's folder cannot be written (an installation under a read-only folder),
    // the user's own data folder instead.
    static QString defaultPath();

    ErrorLog();

    // Adds the record unless one of the same TIPO and ID (in any case) is there; texts longer
    // than their fields are cut first. Answers whether it was added.
    bool RegistraErro(int seq, const QString& tipo, const QString& id, const QString& erro,
                      const QString& solucao);

    int count() const { return m_data.recordCount(); }
    bool isEmpty() const { return count() == 0; }
    ErrorRecord record(int index) const;
    // The log as a data set (fields SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO), for the grid.
    const ClientDataSet& dataSet() const { return m_data; }

    // Start of a run: the file at `path` is deleted, the log emptied and saved, empty, to it.
    // Throws DataPacketError when the file cannot be written.
    void start(const QString& path);
    // Saves the log to the file given to start() (when the log is closed: at the next run, and
    // when the dialog closes). Throws DataPacketError.
    void save() const;
    const QString& path() const { return m_path; }
    // Saves the log to another file as well. Throws DataPacketError.
    void saveTo(const QString& path) const { m_data.saveToFile(path); }

    void clear();

  private:
    static QString key(const QString& tipo, const QString& id);

    ClientDataSet m_data;
    QSet<QString> m_keys;
    QString m_path;
};

// The error panel's share in percent when the first error of a run appears: PNLERRO of
// TCEPBPARAM.INI, where the dialog saves it on closing ([TCEPB_2014]) or else [TCEPB], unless it
// is blank, "99" or not a share from 1 to 99; otherwise 70.
int errorPanelShare(const IniFile& parameters);

}  // namespace tcepb
