/*
 * Replicates one expense authoriser to every entity from the command line. runAuthorisers parses
 * and checks the options, opens a session from the optional configuration and runs
 * Tdm_AgPoliticoOrdenador::_Replicar with a VisaoTexto that prints the module's messages to the
 * output stream and ignores its screen hooks. The exit status is 0 on success, 2 for a refused
 * command line or refused data, 3 for a startup or database failure or a register held by another
 * workstation.
 */
#include "registries/cli_authorisers.h"

#include <QDate>

#include "common/optionscan.h"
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
    // Options marked true take a value; a parsing error (the QString alternative) ends with the
    // usage text and status 2.
    const auto scanned = scanOptions(args, {{QStringLiteral("--replicate")},
                                            {QStringLiteral("--config"), true},
                                            {QStringLiteral("--cpf"), true},
                                            {QStringLiteral("--name"), true},
                                            {QStringLiteral("--from"), true},
                                            {QStringLiteral("--to"), true}});
    if (const auto* error = std::get_if<QString>(&scanned)) return refuse(*error);
    const ScannedOptions& a = std::get<ScannedOptions>(scanned);
    replicar = a.has(QStringLiteral("--replicate"));
    config = a.value(QStringLiteral("--config"));
    campos.cpf = a.value(QStringLiteral("--cpf"));
    temCpf = a.has(QStringLiteral("--cpf"));
    campos.nome = a.value(QStringLiteral("--name"));
    temNome = a.has(QStringLiteral("--name"));
    // A date that is given must parse as dd/MM/yyyy; one left out stays null and is refused below.
    for (const char* option : {"--from", "--to"}) {
        const QString name = QString::fromLatin1(option);
        if (!a.has(name)) continue;
        const QString v = a.value(name);
        const QDate d = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            return refuse(QStringLiteral("%1: data inválida \"%2\" (DD/MM/AAAA).").arg(name, v));
        (name == QLatin1String("--from") ? campos.inicio : campos.fim) = d;
    }
    // --replicate is the only operation, so without it nothing runs.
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
        // The module's in-use message gets a closing line saying nothing was written, and its
        // carriage returns become newlines for a terminal.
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
            // A duplicate with no committed row for this CPF visible in TCEPB_ORDENADOR is
            // reported as the register in use (status 3); one that is visible is rethrown and
            // reported as a database error.
            if (e.hasCode(kChaveDuplicada) &&
                session
                    .cdsAux(QStringLiteral("SELECT CODIGO FROM TCEPB_ORDENADOR WHERE CODIGO = ?"),
                            {campos.cpf.trimmed()})
                    .isEmpty())
                return emUso();
            throw;
        }
        // A non-empty answer is the module's refusal; it is printed and the status is 2.
        if (!recusa.isEmpty()) {
            err << recusa << Qt::endl;
            return 2;
        }
        return 0;
    } catch (const StartupError& e) {
        // Startup messages use carriage returns as line breaks, converted here before printing.
        err << e.title() << ": " << QString(e.message()).replace(QLatin1Char('\r'), QLatin1Char('\n'))
            << Qt::endl;
    } catch (const db::Error& e) {
        // A row held by another transaction is reported as the register in use rather than as a
        // raw database error.
        if (e.rowHeld()) return emUso();
        err << "Erro na Base de Dados: " << e.message() << Qt::endl;
    }
    return 3;
}

}  // namespace tcepb::cli
