#pragma once
// The status list of a run: one line per file, in the order the files are generated, with its
// state picture, record count, date, size and path. The list is a plain model; the dialog shows
// it and is told through ExportView::statusList when a line is added or changes.
#include <QString>
#include <vector>

namespace tcepb {

class ExportView;

struct StatusLine {
    QString name;   // "Arquivo Gerado": file prefix + file name
    QString lines;  // "Linhas"
    QString date;   // "Data": the day of the run, regional short format
    QString size;   // "Tamanho": "1,5 Kb"
    QString path;   // "Arquivo Gerado em...": output folder + name
    // 0 "Dados incorretos", 1 "Gerado com Sucesso", 2 "Sendo Preenchido", 3 "Nenhuma Informação",
    // -1 "Não Gerado" (the file failed)
    int picture = 2;
};

// The legend of a picture; any other number is "Não Gerado".
QString statusLegend(int picture);

// The size of `bytes` in Kb, two decimals at most, the regional separator, no trailing zeros:
// 1536 -> "1,5 Kb", 1024 -> "1 Kb", 0 -> "0 Kb".
QString sizeInKb(qint64 bytes);
// The size of the file; "1 Kb" when it cannot be found.
QString fileSizeInKb(const QString& path);
// The number of lines of the file (a last line without its line break counts too).
// Throws ExportError when the file cannot be read.
qint64 countLines(const QString& path);

class StatusList {
  public:
    explicit StatusList(ExportView* view = nullptr) : m_view(view) {}

    // The folder the names are relative to (the output folder, ending with a separator).
    void setOutputFolder(const QString& folder) { m_folder = folder; }
    const QString& outputFolder() const { return m_folder; }

    void clear();

    // State "2" adds a new line, which stays the current one until the next "2". The others
    // complete the current line from the file at output folder + name:
    //   "0": some record broke a rule. The line gets picture 0 with the file's line count, date,
    //        size and path, and then the file is deleted (a file that is already gone is left so).
    //   "3": picture 3, no information.
    //   "1" and any other: picture 3 when the file has no line, else picture 1 with its line count,
    //        date, size and path. A file that cannot be read throws ExportError.
    // `written` names the file when it is still under a temporary name (the run gives it its name
    // at the end); the line always shows the file's own path.
    void AtualizaStatus(const QString& name, const QString& state, const QString& written = {});

    // The current line's file could not be written (a database or file error ended it): picture
    // -1, "Não Gerado", instead of staying "Sendo Preenchido".
    void falhou();
    // The line's file was written but never took its name (the run failed before its files were
    // published): picture -1, "Não Gerado", with no count, size or path.
    void naoGerado(int line);

    // After a check, whose files are not kept: every line keeps its state, lines and size, but
    // names no file.
    void semArquivos();

    const std::vector<StatusLine>& lines() const { return m_lines; }
    int current() const { return m_current; }

  private:
    void fill(StatusLine& line, const QString& path, qint64 count);
    void changed(int index);

    ExportView* m_view;
    QString m_folder;
    std::vector<StatusLine> m_lines;
    int m_current = -1;
};

}  // namespace tcepb
