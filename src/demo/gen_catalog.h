#pragma once
// Fixed lists the demo is built from: the economic categories its commitments use and the
// revenue codes of its revenue entries. Both databases of the installation are built from them
// (the court-tables database carries the rules of the same categories and codes).
#include <QString>
#include <vector>

#include "demo/gen_model.h"

namespace tcepb::demo::gen {

// The analytic categories, each with its court code; one is deliberately left unmapped.
const std::vector<Categoria>& catalogoCategorias();
// The catec of the category that commitments use without a court code.
QString unmappedCategoria();
// The element-level category an expense entry is appropriated on ("3.3.90.30.00"), with the
// element's name.
struct CategoriaElemento {
    QString catec;
    QString name;
};
std::vector<CategoriaElemento> catalogoElementos();

// The suite's revenue codes ("1118.01.1.1.00"): analytic, synthetic, FUNDEB deductions and the
// extra-budget retention accounts.
struct CodigoReceitaCatalogo {
    QString codre;
    QString name;
    QString type;  // 'A' or 'S'
    bool budget;   // a code of the budget revenue (with a court nature), not an extra-budget one
};
const std::vector<CodigoReceitaCatalogo>& catalogoReceitas();
// The court's eight-digit nature of a suite revenue code: its first eight digits.
QString courtNature(const QString& codre);

// Court ledger accounts (nine digits) of the demo's journal and of the engine's rules: the
// expense or asset account a liquidation of the element debits, the liability it credits, and
// the revenue account a collection of the nature credits.
const char* expenseAccount(const QString& element);
const char* creditorAccount(const QString& element);
const char* revenueAccount(const QString& nature);

}  // namespace tcepb::demo::gen
