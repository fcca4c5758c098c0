#pragma once
// Taxpayer numbers, invoice keys and names of the demo's people and firms: all invented, with
// correct check digits so that validation only fails where a fault is meant.
#include <QString>

#include "demo/gen_random.h"

namespace tcepb::demo::gen {

// Eleven digits with valid check digits (never all equal).
QString newCpf(Random& random);
// Fourteen digits with valid check digits: `root` (up to 8 digits, completed at random), branch
// 0001.
QString newCnpj(Random& random, const QString& root = {});
bool cpfIsValid(const QString& digits);
bool cnpjIsValid(const QString& digits);
// "123.456.789-09" and "12.345.678/0001-95", as the suite keeps them.
QString formatCpf(const QString& digits);
QString formatCnpj(const QString& digits);

// Access key of an electronic invoice (44 digits, modulus-11 check digit), state code 25.
QString nfeKey(const QString& issuerCnpj, int year, int month, int series, int number, Random& random);

// A person's full name, Portuguese spelling, upper case as the suite keeps names.
QString personName(Random& random);

}  // namespace tcepb::demo::gen
