#include "shell/aplicacao.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "session/traduzerro.h"
#include "shell/frmappexception.h"
#include "ui/mensagem.h"

namespace tcepb::gui {

QTranslator* InstalaPortugues(QCoreApplication& app) {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    auto* traducao = new QTranslator(&app);
    if (!traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return nullptr;
    }
    QCoreApplication::installTranslator(traducao);
    return traducao;
}

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("TCE-PB"));
    InstalaPortugues(*this);
}

bool TAplicacao::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::exception_ptr erro = std::current_exception();
        if (m_tratador) {
            m_tratador->AppException(receiver, erro);
        } else {
            const RespostaErro r = TraduzErro(erro);
            for (const CaixaMensagem& c : r.caixas) MostraCaixa(c);
            if (r.finalizar) FinalizaPrograma();
        }
        return false;
    }
}

}  // namespace tcepb::gui
