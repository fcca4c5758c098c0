#pragma once
// The suite's shared configuration file ZELT.INI, section [ZELT]. The fields hold what the file
// says (empty when a key is missing or blank); the functions give the value in force, with the
// suite's defaults. Read it again each time a value is needed: an edit takes effect at the next use.
#include <QString>

namespace tcepb {

// Which connection asks for the Firebird client library: each has its own default.
enum class ClientLibraryUse { MainConnection, CourtTablesConnection, ConnectionTest };

struct ZeltConfig {
    QString ano;                      // Ano: exercise year
    QString servidor;                 // Servidor: empty for a local installation
    QString servidorTabdef;           // ServidorTABDEF
    QString soServidor;               // SO_Servidor
    QString caminhoBaseDados;         // Caminho_Base_Dados: as the server sees it
    QString caminhoBaseDadosTabdef;   // Caminho_Base_Dados_TABDEF
    QString diretorioServidor;        // Diretorio_Servidor: as the workstation sees it
    QString diretorioServidorTabdef;  // Diretorio_Servidor_TABDEF
    QString dll;                      // DLL
    QString terminalServices;         // TERMINAL_SERVICES
    QString tempoEsperaRegistro;      // Tempo_Espera_Registro: seconds a statement waits on a held row
    // Read with the others; nothing here uses them.
    QString servidorFotos;           // ServidorFOTOS
    QString caminhoBaseFotos;        // Caminho_Base_Fotos
    QString diretorioServidorFotos;  // Diretorio_Servidor_FOTOS

    // The year the court-tables connection reads: Ano, or "2007".
    QString courtTablesYear() const;
    // ServidorTABDEF, or Servidor.
    QString tabdefServer() const;
    // SO_Servidor, or "WINDOWS".
    QString serverOs() const;
    // Caminho_Base_Dados_TABDEF, or the part of Caminho_Base_Dados up to ZELT_8.
    QString tabdefDatabaseFolder() const;
    // Diretorio_Servidor_TABDEF, or Diretorio_Servidor.
    QString tabdefNetworkFolder() const;
    // DLL, or the default of that connection ("gds32.DLL", "FBCLIENT.DLL", "fbclient.dll").
    QString clientLibrary(ClientLibraryUse use) const;
    // TERMINAL_SERVICES is "S": each user works with a private copy of ZELT.INI.
    bool usesTerminalServices() const;
    // How long a statement waits on a row another workstation holds before it gives up, in seconds:
    // Tempo_Espera_Registro when it is a whole number from 1 to 32767, otherwise 30. Nothing waits
    // for ever: a row left held by a workstation that went away is reported instead.
    int lockTimeoutSeconds() const;
};

// Reads section [ZELT] of the file; a missing file gives every default.
ZeltConfig readZeltConfig(const QString& iniPath);

// The characters of `value` from its start up to and including the first ZELT_8 in any case, or
// the whole value when it holds none.
QString upToZelt8(const QString& value);

}  // namespace tcepb
