#include "registries/cli_authorisers.h"

#include <QDate>

#include "registries/agpoliticoordenador.h"
#include "session/connections.h"
#include "session/db/error.h"
#include "session/tdm.h"
#include "session/trataerrofirebird.h"

namespace tcepb::cli {
namespace {

class VisaoTexto : public VisaoOrdenador {
  public:
    explicit VisaoTexto(QTextStream& out) : m_out(out) {}
    void mensagem(const QString& texto) override { m_out << texto << Qt::endl; }
    void modoEdicao(bool) override {}
    void atualiza() override {}
    void focoCpf() override {}

  private:
    QTextStream& m_out;
};

}  // namespace

QString authorisersUsage() {
    return QStringLiteral(
        "  tcepb-cli authorisers --replicate [--config ZELT.INI] --cpf CPF --name NOME --from DD/MM/AAAA "
        "--to DD/MM/AAAA\n");
}

int runAuthorisers(const QStringList& args, QTextStream& out, QTextStream& err) {
    QString config;
    bool replicar = false;
    CamposOrdenador campos;
    bool temCpf = false;
    bool temNome = false;
    auto refuse = [&](const QString& why) {
        err << why << "\nuso:\n" << authorisersUsage() << Qt::flush;
        return 2;
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--replicate")) {
            replicar = true;
        } else if (a == QLatin1String("--config") || a == QLatin1String("--cpf") ||
                   a == QLatin1String("--name") || a == QLatin1String("--from") ||
                   a == QLatin1String("--to")) {
            if (!hasValue) return refuse(QStringLiteral("%1 requer um valor.").arg(a));
            const QString v = args[++i];
            if (a == QLatin1String("--config")) {
                config = v;
            } else if (a == QLatin1String("--cpf")) {
                campos.cpf = v;
                temCpf = true;
            } else if (a == QLatin1String("--name")) {
                campos.nome = v;
                temNome = true;
            } else {
                const QDate d = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
                if (!d.isValid())
                    return refuse(QStringLiteral("%1: data inválida \"%2\" (DD/MM/AAAA).").arg(a, v));
                (a == QLatin1String("--from") ? campos.inicio : campos.fim) = d;
            }
        } else {
            return refuse(QStringLiteral("Argumento desconhecido: \"%1\".").arg(a));
        }
    }
    if (!replicar) return refuse(QStringLiteral("Informe a operação: --replicate."));
    if (!temCpf || !temNome || !campos.inicio.isValid() || !campos.fim.isValid())
        return refuse(QStringLiteral("Informe --cpf, --name, --from e --to."));
    // The form's field takes only digits: anything else is a refused CPF.
    for (const QChar c : campos.cpf.trimmed())
        if (c < u'0' || c > u'9') {
            err << Tdm_AgPoliticoOrdenador::kMsgCpfInvalido << Qt::endl;
            return 2;
        }

    // Every entity or none: a refused replication leaves the register as it was.
    const auto emUso = [&err] {
        err << QString(MensagemRegistroEmUso(QStringLiteral("os ordenadores de despesa das entidades")) +
                       QStringLiteral("\rNenhum ordenador foi cadastrado."))
                   .replace(QLatin1Char('\r'), QLatin1Char('\n'))
            << Qt::endl;
        return 3;
    };
    try {
        Tdm session(config);
        VisaoTexto tela(out);
        Tdm_AgPoliticoOrdenador dm(session, tela);
        QString recusa;
        try {
            recusa = dm._Replicar(campos);
        } catch (const db::Error& e) {
            // The same CPF and entity inserted by another workstation and not committed: once the
            // wait runs out the engine calls it a duplicate, though no such row is there to be seen.
            constexpr std::intptr_t kChaveDuplicada = 335544665;  // isc_unique_key_violation
            if (e.hasCode(kChaveDuplicada) &&
                session
                    .cdsAux(QStringLiteral("SELECT CODIGO FROM TCEPB_ORDENADOR WHERE CODIGO = ?"),
                            {campos.cpf.trimmed()})
                    .isEmpty())
                return emUso();
            throw;
        }
        if (!recusa.isEmpty()) {
            err << recusa << Qt::endl;
            return 2;
        }
        return 0;
    } catch (const StartupError& e) {
        err << e.title() << ": " << QString(e.message()).replace(QLatin1Char('\r'), QLatin1Char('\n'))
            << Qt::endl;
    } catch (const db::Error& e) {
        if (e.rowHeld()) return emUso();
        err << "Erro na Base de Dados: " << e.message() << Qt::endl;
    }
    return 3;
}

}  // namespace tcepb::cli
