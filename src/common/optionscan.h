#pragma once
// The one reading of a command's arguments: each command states its options (with or without a
// value) and how many free arguments (a folder, a file) it takes; the scan refuses, with the
// reason in Portuguese, an option it does not know, an option given twice ("--days-ago 0
// --days-ago 1" would otherwise let the last one win in silence), an option whose value is
// missing (the next argument is absent, blank or itself an option) and a free argument too many.
// What a value means is left to the command.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <map>
#include <variant>
#include <vector>

namespace tcepb::cli {

struct OptionSpec {
    QString name;             // "--month"
    bool takesValue = false;  // "--month MM"; false for a switch ("--check")
    // Said when the value is missing; empty: "<name> requer um valor."
    QString missingValue = {};
};

class ScannedOptions {
  public:
    bool has(const QString& name) const { return m_values.count(name) != 0; }
    // The option's value; empty for a switch or an option not given.
    QString value(const QString& name) const {
        const auto it = m_values.find(name);
        return it == m_values.end() ? QString() : it->second;
    }
    // The free arguments, in their order.
    const QStringList& positional() const { return m_positional; }

  private:
    friend std::variant<ScannedOptions, QString> scanOptions(const QStringList&,
                                                             const std::vector<OptionSpec>&, int);
    std::map<QString, QString> m_values;
    QStringList m_positional;
};

// `args` without the program's and the command's names; `maxPositional` free arguments at most.
std::variant<ScannedOptions, QString> scanOptions(const QStringList& args,
                                                  const std::vector<OptionSpec>& specs,
                                                  int maxPositional = 0);

}  // namespace tcepb::cli
