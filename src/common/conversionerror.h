#pragma once
// A text typed by the user that is not a valid number or date. The application-wide handler shows
// it as a conversion error.
#include <QString>
#include <stdexcept>

namespace tcepb {

class ConversionError : public std::runtime_error {
  public:
    explicit ConversionError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace tcepb
