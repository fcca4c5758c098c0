#include "shell/dmimg.h"

#include <QApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>

namespace tcepb::gui {
namespace {

const TDMImg* g_instancia = nullptr;

QPixmap desenhaLogo() {
    QPixmap p(112, 40);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, 40);
    fundo.setColorAt(0, QColor(30, 90, 160));
    fundo.setColorAt(1, QColor(10, 50, 110));
    g.setBrush(fundo);
    g.setPen(QPen(QColor(230, 180, 40), 2));
    g.drawRoundedRect(QRectF(1, 1, 110, 38), 8, 8);
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPixelSize(20);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(0, 0, 112, 40), Qt::AlignCenter, QStringLiteral("ZELT"));
    return p;
}

}  // namespace

TDMImg::TDMImg() {
    QStyle* s = QApplication::style();
    sair = s->standardIcon(QStyle::SP_DialogCloseButton);
    gerar = s->standardIcon(QStyle::SP_DialogSaveButton);
    relacionamentos = s->standardIcon(QStyle::SP_FileDialogDetailedView);
    cadastro = s->standardIcon(QStyle::SP_FileDialogContentsView);
    ordenador = s->standardIcon(QStyle::SP_DirHomeIcon);
    utilitarios = s->standardIcon(QStyle::SP_ComputerIcon);
    relatorios = s->standardIcon(QStyle::SP_FileIcon);
    ajuda = s->standardIcon(QStyle::SP_MessageBoxQuestion);
    pesquisa = s->standardIcon(QStyle::SP_FileDialogContentsView);
    salvar = s->standardIcon(QStyle::SP_DialogSaveButton);
    logo = desenhaLogo();
    g_instancia = this;
}

TDMImg::~TDMImg() {
    if (g_instancia == this) g_instancia = nullptr;
}

const TDMImg* TDMImg::instancia() {
    return g_instancia;
}

QIcon Icone(QIcon TDMImg::*icone) {
    return g_instancia ? g_instancia->*icone : QIcon();
}

}  // namespace tcepb::gui
