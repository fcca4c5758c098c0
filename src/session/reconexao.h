#pragma once
// Reopening the main connection after the error handler saw it fail. The connection carries a
// small flag meanwhile: 1 while it closes, 33 before it opens again.
namespace tcepb {

class Tdm;

inline constexpr int kFlagFechandoConexao = 1;
inline constexpr int kFlagReabrindoConexao = 33;

// Rolls back what the session's transaction held, closes the main connection (quietly: it is
// usually broken already) and opens it again with the settings of ZELT.INI. `flagSessao` goes
// through 1 and 33 and keeps 33. Throws the opening's error when the database is still out of reach.
void ReconectaSessao(Tdm& dm, int& flagSessao);

}  // namespace tcepb
