#pragma once
// The file inspector window: a produced court file (or any file opened from disk) shown as a grid
// with one row per record and one column per field, named after the layout; the defects
// highlighted and listed; the selected record shown field by field with its positions. Like the
// export dialog it is a maximised child window of the main window.
#include <QWidget>
#include <optional>
#include <vector>

#include "export/inspector.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class QTableWidget;

namespace tcepb::gui {

class InspectorModel;

class TfrmInspetorArquivo : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmInspetorArquivo(QWidget* parent = nullptr);
    ~TfrmInspetorArquivo() override;

    // Reads the file with the layout its name gives, else with the one chosen in the window.
    // False (and a message in the window) when the file cannot be read or its layout is unknown.
    bool abre(const QString& path);
    // Reads it again with another layout ("Empenhos.txt").
    bool abreComLeiaute(const QString& path, const QString& layout);

    QTableView* grade() const { return m_grade; }
    QTableWidget* detalhe() const { return m_detalhe; }
    QListWidget* defeitos() const { return m_defeitos; }
    const std::vector<InspectedRecord>& registros() const { return m_registros; }
    QString arquivo() const { return m_arquivo; }

  public slots:
    void abreDoDisco();

  private:
    bool le(const QString& path, const LayoutReference& layout);
    void mostraRegistro(int linha);
    void avisa(const QString& texto);

    QLabel* m_titulo = nullptr;
    QComboBox* m_leiaute = nullptr;
    QPushButton* m_abrir = nullptr;
    QTableView* m_grade = nullptr;
    QTableWidget* m_detalhe = nullptr;
    QListWidget* m_defeitos = nullptr;
    QLabel* m_resumo = nullptr;
    InspectorModel* m_modelo = nullptr;
    QString m_arquivo;
    std::optional<LayoutReference> m_layout;
    std::vector<InspectedRecord> m_registros;
};

// Opens the inspector on `path` as a maximised child of the main window's area that holds
// `origem`, or as a maximised window of its own when there is none. Returns the window.
TfrmInspetorArquivo* abreInspetor(QWidget* origem, const QString& path);

}  // namespace tcepb::gui
