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

class FileInspectorWindow : public QWidget {
    Q_OBJECT
  public:
    explicit FileInspectorWindow(QWidget* parent = nullptr);
    ~FileInspectorWindow() override;

    // Reads the file with the layout its name gives, else with the one chosen in the window.
    // False (and a message in the window) when the file cannot be read or its layout is unknown.
    bool open(const QString& path);
    // Reads it again with another layout ("Empenhos.txt").
    bool openWithLayout(const QString& path, const QString& layout);

    QTableView* grid() const { return m_grid; }
    QTableWidget* detail() const { return m_detail; }
    QListWidget* defects() const { return m_defects; }
    const std::vector<InspectedRecord>& records() const { return m_records; }
    QString filePath() const { return m_path; }

  public slots:
    void openFromDisk();

  private:
    bool read(const QString& path, const LayoutReference& layout);
    void showRecord(int row);
    void warn(const QString& text);

    QLabel* m_title = nullptr;
    QComboBox* m_layoutBox = nullptr;
    QPushButton* m_open = nullptr;
    QTableView* m_grid = nullptr;
    QTableWidget* m_detail = nullptr;
    QListWidget* m_defects = nullptr;
    QLabel* m_summary = nullptr;
    InspectorModel* m_model = nullptr;
    QString m_path;
    std::optional<LayoutReference> m_layout;
    std::vector<InspectedRecord> m_records;
};

// Opens the inspector on `path` as a maximised child of the main window's area that holds
// `origin`, or as a maximised window of its own when there is none. Returns the window.
FileInspectorWindow* openFileInspector(QWidget* origin, const QString& path);

}  // namespace tcepb::gui
