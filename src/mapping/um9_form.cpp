#include "mapping/um9_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "mapping/lista_form.h"
#include "session/paths.h"
#include "ui/gridmodel.h"
#include "ui/kit.h"
#include "ui/mensagem.h"

namespace tcepb::gui {
namespace {
const QString kCodigo = QStringLiteral("COD_TCE");
const QString kExporta = QStringLiteral("EXP_TCE");

// The export flag drawn as a check box; every other column as the editing grid shows it.
class ModeloUM9 : public GridModel {
  public:
    ModeloUM9(EditList& lista, std::vector<GridColumn> colunas, QObject* parent)
        : GridModel(lista, std::move(colunas), parent) {}
    QVariant data(const QModelIndex& index, int role) const override {
        if (index.isValid() && coluna(index.column()).campo == kExporta) {
            if (role == Qt::DisplayRole || role == Qt::EditRole) return {};
            if (role == Qt::CheckStateRole)
                return const_cast<ModeloUM9*>(this)->lista().texto(index.row(), kExporta) == u"S"
                           ? Qt::Checked
                           : Qt::Unchecked;
        }
        return GridModel::data(index, role);
    }
};

struct DadosAba {
    const char* aba;
    const char* titulo;
    std::vector<GridColumn> colunas;
};

DadosAba dadosDe(AbaUM9 aba) {
    const GridColumn tce{kExporta, QStringLiteral("TCE"), false, 40};
    const GridColumn ficha{QStringLiteral("FICHA"), QStringLiteral("FICHA"), false, 60};
    const GridColumn conta{QStringLiteral("BALCOEMP"), QStringLiteral("CONTA"), false, 110};
    switch (aba) {
        case AbaUM9::ReceitaOrcamentaria:
            return {"RECEITA ORÇAMENTÁRIA",
                    "   Relacionamento da Receita Orçamentária",
                    {tce,
                     {kCodigo, QStringLiteral("PLANO TCE [F2]"), true, 110},
                     {QStringLiteral("CODRE"), QStringLiteral("COD. RECEITA"), false, 130},
                     ficha,
                     {QStringLiteral("NOMRE"), QStringLiteral("NOME RECEITA"), false, 400}}};
        case AbaUM9::Deducao:
            return {"RECEITA DE DEDUÇÃO",
                    "   Relacionamento das Receitas de Deduções",
                    {{kCodigo, QStringLiteral("PLANO TCE [F2]"), true, 110},
                     {QStringLiteral("CODRE"), QStringLiteral("REFERÊNCIA"), false, 130},
                     ficha,
                     {QStringLiteral("NOMRE"), QStringLiteral("NOME RECEITA"), false, 400}}};
        case AbaUM9::ReceitaExtra:
            return {"FICHA DE RECEITA",
                    "   Relacionamento da Receita Extra",
                    {tce,
                     {kCodigo, QStringLiteral("PLANO TCE [F2]"), false, 110},
                     conta,
                     ficha,
                     {QStringLiteral("NOMRE"), QStringLiteral("NOME RECEITA"), false, 330},
                     {QStringLiteral("CODRE"), QStringLiteral("COD. RECEITA"), false, 110}}};
        case AbaUM9::DespesaExtra:
            break;
    }
    return {"FICHA DE DESPESA",
            "   Relacionamento da Despesa Extra",
            {tce,
             {kCodigo, QStringLiteral("PLANO TCE [F2]"), false, 110},
             conta,
             ficha,
             {QStringLiteral("NOME"), QStringLiteral("NOME"), false, 330},
             {QStringLiteral("CODLO"), QStringLiteral("COD. DESPESA"), false, 110}}};
}

}  // namespace

TFM9::TFM9(Tdm& dm, AbaUM9 aba, QWidget* parent, QString pastaTabelas)
    : EditorForm(dm, parent), m_pasta(std::move(pastaTabelas)) {
    if (m_pasta.isEmpty()) m_pasta = CaminhoSistema(QStringLiteral("TD"), dm.zeltIni());
    m_modulo = std::make_unique<TDM_UM9>(dm, *this, aba, m_pasta);
    setObjectName(QStringLiteral("FM9"));
    setWindowTitle(QStringLiteral("Relacionamento das Tabelas"));
    DadosAba dados = dadosDe(aba);

    m_titulo = criaTitulo(QString::fromUtf8(dados.titulo));

    m_entidade = new QComboBox(this);
    m_entidade->setObjectName(QStringLiteral("cbEntidade"));
    m_entidade->setMinimumWidth(320);
    m_filtrar = botao(this, QStringLiteral("Filtrar"), QStringLiteral("btnFiltrar"));
    connect(m_filtrar, &QPushButton::clicked, this, &TFM9::filtrar);
    auto* topo = new QHBoxLayout;
    topo->addWidget(m_entidade);
    topo->addWidget(m_filtrar);
    topo->addStretch(1);

    // One tab: the one this opening shows.
    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("PageControl1"));
    auto* pagina = new QWidget(m_abas);
    m_abas->addTab(pagina, QString::fromUtf8(dados.aba));

    m_modelo = new ModeloUM9(m_modulo->lista(), std::move(dados.colunas), this);
    const int cod = colunaCodigo();
    const CellColor alternadas = alternatingColors(QColor(0xDA, 0xDA, 0xC5), QColor(0xF9, 0xF9, 0xF7));
    TDM_UM9* modulo = m_modulo.get();
    m_modelo->defineFundo([alternadas, modulo, cod](int linha, int coluna) -> QColor {
        if (coluna == cod && !modulo->codigoValido(linha)) return kInvalido;
        return alternadas(linha, coluna);
    });
    m_modelo->aoEditar([modulo](int linha, const QString&, const QVariant& valor) {
        modulo->_AlteraCodigo(linha, valor.toString());
    });
    m_grade = createGrid(pagina, m_modelo, QColor(0xFF, 0xB6, 0x6C), QStringLiteral("DBGrid1"));
    static_cast<GridDelegate*>(m_grade->itemDelegate())
        ->defineSelecionada([modulo, cod](int linha, int coluna) -> QColor {
            return coluna == cod && !modulo->codigoValido(linha) ? QColor(Qt::red) : QColor();
        });
    setColumnWidths(m_grade, *m_modelo);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    const bool digitavel = aba == AbaUM9::ReceitaOrcamentaria || aba == AbaUM9::Deducao;
    m_grade->setEditTriggers(digitavel ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                       : QAbstractItemView::NoEditTriggers);
    m_grade->installEventFilter(this);
    defineGrade(
        m_grade, [this] { m_modelo->recarrega(); }, [this] { return colunaCodigo(); });
    if (aba != AbaUM9::Deducao)
        connect(m_grade, &QTableView::clicked, this,
                [this](const QModelIndex& i) { m_modulo->AlternaExportacao(i.row()); });

    auto* botoesAba = new QHBoxLayout;
    if (aba == AbaUM9::ReceitaOrcamentaria) {
        m_classificar =
            botao(pagina, QStringLiteral("Classificação Automática"), QStringLiteral("btnClassificar"));
        connect(m_classificar, &QPushButton::clicked, this, [this] { m_modulo->_Classificar(); });
        botoesAba->addWidget(m_classificar);
    }
    if (aba == AbaUM9::ReceitaExtra || aba == AbaUM9::DespesaExtra) {
        m_atualizar = botao(pagina, QStringLiteral("Atualizar "), QStringLiteral("btnAtualizar"));
        connect(m_atualizar, &QPushButton::clicked, this, [this] { m_modulo->_Importar(); });
        botoesAba->addWidget(m_atualizar);
    }
    if (aba != AbaUM9::Deducao) {
        m_marcar = botao(pagina, QStringLiteral("Marcar Todos"), QStringLiteral("btnMarcar"));
        m_desmarcar = botao(pagina, QStringLiteral("Desmarcar Todos"), QStringLiteral("btnDesmarcar"));
        connect(m_marcar, &QPushButton::clicked, this, [this] { m_modulo->_Marcar(); });
        connect(m_desmarcar, &QPushButton::clicked, this, [this] { m_modulo->_Desmarcar(); });
        botoesAba->addWidget(m_marcar);
        botoesAba->addWidget(m_desmarcar);
    }
    botoesAba->addStretch(1);
    if (digitavel) {
        m_portaria = new QLabel(QStringLiteral("<a href=\"%1\">PORTARIA Nº 303, DE 28 DE ABRIL DE 2005</a>")
                                    .arg(TDM_UM9::kEnderecoPortaria),
                                pagina);
        m_portaria->setObjectName(QStringLiteral("lblPortaria"));
        m_portaria->setOpenExternalLinks(true);
        botoesAba->addWidget(m_portaria);
    }
    m_correcao = new QLabel(pagina);
    m_correcao->setObjectName(QStringLiteral("lblCorrecao"));
    m_correcao->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_correcao->hide();
    auto* layoutPagina = new QVBoxLayout(pagina);
    layoutPagina->addWidget(m_grade, 1);
    layoutPagina->addWidget(m_correcao);
    layoutPagina->addLayout(botoesAba);

    m_salvar = botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    m_voltar = botao(this, QStringLiteral("&Voltar"), QStringLiteral("btnVoltar"));
    connect(m_salvar, &QPushButton::clicked, this, &TFM9::salvar);
    connect(m_voltar, &QPushButton::clicked, this, [this] {
        m_modulo->_Cancelar();
        reject();
    });
    auto* botoes = new QHBoxLayout;
    if (const QString ajuda = m_modulo->ajuda(); !ajuda.isEmpty()) {
        QPushButton* b = botao(this, QStringLiteral("?"), QStringLiteral("btnAjuda"));
        b->setFixedWidth(28);
        connect(b, &QPushButton::clicked, this, [ajuda] { AbreAjuda(ajuda); });
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    botoes->addWidget(m_salvar);
    botoes->addWidget(m_voltar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titulo);
    layout->addLayout(topo);
    layout->addWidget(m_abas, 1);
    layout->addLayout(botoes);
    resize(1000, 600);
}

TFM9::~TFM9() = default;

int TFM9::colunaCodigo() const {
    return m_modelo->indiceColuna(kCodigo);
}

void TFM9::primeiraExibicao() {
    m_entidade->addItems(m_modulo->entidades());
    m_entidade->setCurrentIndex(0);
    // A refused silent save of the opening fixes: the list stays as read and fixed.
    grava([this] { m_modulo->_Show(); });
    vaiParaPrimeiraLinha();
}

void TFM9::mostraCorrecao(const QString& texto) {
    m_correcao->setText(texto);
    m_correcao->show();
}

std::optional<CodigoEscolhido> TFM9::abreLista(const QString& tipo, const QString& titulo,
                                               const QString& status) {
    if (m_resposta) return m_resposta(tipo, titulo, QString(), status);
    TFLista lista(m_pasta, tipo, titulo, status, this);
    if (lista.exec() != QDialog::Accepted) return std::nullopt;
    return lista.escolhido();
}

std::optional<CodigoEscolhido> TFM9::abreListaOrc(const QString& titulo, const QString& codigo, bool travado,
                                                  const QString& status) {
    if (m_resposta) return m_resposta(TDM_Lista::kTipoOrc, titulo, codigo, status);
    TFListaOrc lista(m_pasta, titulo, codigo, travado, status, this);
    if (lista.exec() != QDialog::Accepted) return std::nullopt;
    return lista.escolhido();
}

std::optional<CodigoEscolhido> TFM9::abreListaRetencao(const QString& titulo, const QString& status) {
    if (m_resposta) return m_resposta(TDM_Lista::kTipoRetencao, titulo, QString(), status);
    TFListaRetencao lista(titulo, status, this);
    if (lista.exec() != QDialog::Accepted) return std::nullopt;
    return lista.escolhido();
}

void TFM9::filtrar() {
    grava([this] { m_modulo->_Aplicar(m_entidade->currentText()); });
}

bool TFM9::salvar() {
    return grava([this] { m_modulo->_Gravar(); });
}

bool TFM9::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_grade && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_F2 || tecla == Qt::Key_F3) {
            m_modulo->_GridKeyDown(linhaAtual(), tecla == Qt::Key_F3);
            return true;
        }
    }
    return EditorForm::eventFilter(objeto, evento);
}

}  // namespace tcepb::gui
