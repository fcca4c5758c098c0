// The desktop program in Brazilian Portuguese, Qt's own windows included: the texts Qt draws
// itself (the buttons of a dialog, the print preview's tools) and the calendar's month names.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "common/print_qstring.h"
#include "guitest_support.h"
#include "shell/aplicacao.h"

using namespace tcepb;

namespace {

TEST(Portugues, QtsOwnTextsAndTheCalendarAreBrazilianPortuguese) {
    test::aplicacao();
    struct Restaura {
        QLocale antes = QLocale();
        QTranslator* traducao = nullptr;
        ~Restaura() {
            if (traducao) QCoreApplication::removeTranslator(traducao);
            delete traducao;
            QLocale::setDefault(antes);
        }
    } restaura;
    restaura.traducao = gui::InstalaPortugues(*QCoreApplication::instance());
    ASSERT_NE(restaura.traducao, nullptr) << "Qt's Brazilian Portuguese translations are not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"),
              QStringLiteral("Visualizar impressão"));
    QCalendarWidget calendario;
    EXPECT_EQ(calendario.locale().monthName(3), QStringLiteral("março"));
}

}  // namespace
