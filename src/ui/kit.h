#pragma once
// Small pieces every form builds the same way.
#include <QColor>
#include <QPushButton>
#include <QString>

namespace tcepb::gui {

// A push button that Enter in a field of the form does not press.
inline QPushButton* botao(QWidget* pai, const QString& texto, const QString& nome) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

// The background of a grid cell whose court code is not valid.
inline const QColor kInvalido(0xFF, 0x80, 0x80);

}  // namespace tcepb::gui
