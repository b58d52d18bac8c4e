// Failures carry a number and a description, the way the screens show them. Nearly every file
// includes this; what runs handlers and shows their errors is in common/errors.h.
#pragma once

#include <QString>
#include <stdexcept>

class AppError : public std::runtime_error {
public:
    AppError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number),
          description_(description) {}
    int Number() const { return number_; }
    const QString& Description() const { return description_; }

private:
    int number_;
    QString description_;
};

// The text the error box shows: "Error <number>: <description>".
QString ErrorText(const AppError& error);
