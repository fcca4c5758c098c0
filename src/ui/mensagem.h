#pragma once
// Message boxes of the desktop: the boxes the error translators describe, `Mensagem`, the help
// file and the desktop side of TrataErros.
#include <QMessageBox>
#include <QString>
#include <functional>

#include "session/mensagemerro.h"

namespace tcepb::gui {

// The texts keep the suite's "\r" line breaks; a label breaks lines at "\n".
QString TextoParaTela(const QString& texto);

// Shows one box, modal, with a single OK button.
void MostraCaixa(const CaixaMensagem& caixa);
// Who shows the boxes: a message box by default; the form tests record them instead of waiting
// for a click. An empty function goes back to the message box.
using ApresentadorCaixas = std::function<void(const CaixaMensagem&)>;
void DefineApresentadorCaixas(ApresentadorCaixas apresentador);

// A message box with `texto`, the icon of `tipo`, the title of that kind of box and one OK button.
void Mensagem(const QString& texto, QMessageBox::Icon tipo = QMessageBox::Information);

// A question with the buttons Yes and No ("Sim", "Não"), No the default; true for Yes. The form
// tests answer it instead of a click: a function given here receives the box and answers it (an
// empty function goes back to the message box).
bool Pergunta(const QString& texto, const QString& titulo);
using RespostaPergunta = std::function<bool(const CaixaMensagem&)>;
void DefineRespostaPergunta(RespostaPergunta resposta);

// Opens `topico` ("::/IDH_Topic190.htm") of the help file ZELT9.chm beside the program, or warns
// that the file is missing.
void AbreAjuda(const QString& topico);

// Shows the boxes of a save refused by the database and ends the program after a deadlock. True
// when a specific message was shown.
bool TrataErros(const QString& mensagem, const QString& zeltIni);

// Ends the program: every event loop returns and the program exits with a failure status.
void FinalizaPrograma();

}  // namespace tcepb::gui
