#pragma once
// TDM_Acerto: moves the sending month (DT_INSERIR) of one programme, action or budget unit, or of
// every bank account and chart account, to the first day of a month of the exercise year.
#include <QDate>
#include <QString>
#include <QStringList>

#include "session/editorview.h"
#include "session/tdm.h"

namespace tcepb {

class VisaoAcerto : public virtual EditorView {
  public:
    // Focus on the group's reference drop-down or code field.
    virtual void focoReferencia(int grupo) = 0;
    virtual void focoCodigo(int grupo) = 0;
};

class TDM_Acerto {
  public:
    enum Grupo { Programa = 0, Acao = 1, Unidade = 2 };

    // A group's captions, its code lookup and its statements (the code and the date bound).
    struct DefinicaoGrupo {
        QString titulo;           // group caption
        QString rotuloCodigo;     // code field label
        QString tituloConsulta;   // lookup caption
        QString comandoBase;      // lookup base query
        QString filtroCodigo;     // lookup code condition opening
        QString filtroDescricao;  // lookup name condition opening
        QString chave;            // the lookup row's column that goes into the code field
        QString msgSemCodigo;
        QString msgNaoEncontrado;
        QString sqlExiste;
        QString sqlAtualiza;
    };
    static const DefinicaoGrupo& grupo(Grupo g);

    static const QString kMsgReferencia;
    static const QString kMsgSucesso;
    static const QString kMsgErro;
    static const QString kAjuda;
    static const QStringList& comandosTodasContas();
    static QStringList instrucoes();

    TDM_Acerto(Tdm& dm, VisaoAcerto& tela);

    // The twelve references "01." + year ... "12." + year of the client's exercise year.
    QStringList Referencias() const;
    // The first day of a reference "MM.YYYY"; a null date for anything else.
    static QDate PrimeiroDia(const QString& referencia);

    // "Executar" of a group; true when the date was moved.
    bool _Executar(Grupo g, const QString& referencia, const QString& codigo);
    // "Colocar todas as Contas na Referência": both tables in one transaction.
    bool _ColocarTodas(const QString& referencia);

  private:
    Tdm& m_dm;
    VisaoAcerto& m_tela;
    TransactionControl m_transacao;
};

}  // namespace tcepb
