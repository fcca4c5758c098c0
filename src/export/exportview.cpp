#include "export/exportview.h"

namespace tcepb {

QString commandWord(Comando command) {
    switch (command) {
        case Comando::TEXTO:
            return QStringLiteral("TEXTO");
        case Comando::ATIVAR:
            return QStringLiteral("ATIVAR");
        case Comando::HABILITAR:
            return QStringLiteral("HABILITAR");
        case Comando::CLICK:
            return QStringLiteral("CLICK");
        case Comando::MOSTRAR:
            return QStringLiteral("MOSTRAR");
        case Comando::PEGA_CHECK:
            return QStringLiteral("PEGA_CHECK");
        case Comando::ACAO:
            return QStringLiteral("ACAO");
        case Comando::PEGA_TEXTO:
            return QStringLiteral("PEGA_TEXTO");
        case Comando::PEGA_INDEX:
            return QStringLiteral("PEGA_INDEX");
        case Comando::MUDA_ITEMINDEX:
            return QStringLiteral("MUDA_ITEMINDEX");
        case Comando::FOCO:
            return QStringLiteral("FOCO");
        case Comando::PEGAR_TEXTO:
            return QStringLiteral("PEGAR_TEXTO");
        case Comando::LIMPAR:
            return QStringLiteral("LIMPAR");
        case Comando::ADD:
            return QStringLiteral("ADD");
        case Comando::PEGAR_NOME:
            return QStringLiteral("PEGAR_NOME");
        case Comando::SALVAR:
            return QStringLiteral("SALVAR");
        case Comando::LOGFROMFILE:
            return QStringLiteral("LOGFROMFILE");
        case Comando::PEGA_PORCENTAGEM:
            return QStringLiteral("PEGA_PORCENTAGEM");
        case Comando::INICIAL:
            return QStringLiteral("INICIAL");
        case Comando::INCREMENTA:
            return QStringLiteral("INCREMENTA");
    }
    return {};
}

}  // namespace tcepb
