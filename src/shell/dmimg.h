#pragma once
// The icons of the windows (the image lists of the suite), made once at start from the style's
// own pictures, and the maker's logo drawn in code.
#include <QIcon>
#include <QPixmap>

namespace tcepb::gui {

class TDMImg {
  public:
    TDMImg();
    // The one instance created at start; null before it and after it is gone.
    static const TDMImg* instancia();
    ~TDMImg();
    TDMImg(const TDMImg&) = delete;
    TDMImg& operator=(const TDMImg&) = delete;

    QIcon sair, gerar, relacionamentos, cadastro, ordenador, utilitarios, relatorios, ajuda, pesquisa, salvar;
    QPixmap logo;
};

// The icon of `icone` from the instance, or an empty icon when there is none (form tests).
QIcon Icone(QIcon TDMImg::*icone);

}  // namespace tcepb::gui
