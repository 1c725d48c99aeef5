// An edit box for decimal numbers.
#pragma once

#include <QLineEdit>
#include <QValidator>

namespace vendrasil {

// Lets typing, pasting, dropping and input methods bring in only the text of
// a decimal number: digits, one '.', a leading '-'. Full-width digits and
// points from a Chinese input method become their ASCII forms. Deleting part
// of the current text is always allowed, so texts the program wrote ("∞",
// "非数字", "-58.31") stay editable.
class DecimalEntryValidator : public QValidator {
public:
    explicit DecimalEntryValidator(QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;

    // The text the box holds now, against which an edit is judged.
    void setCurrentText(const QString& text);

private:
    QString current_;
};

// Single line, centred, black on white, no length limit, decimal entry.
class DecimalLineEdit : public QLineEdit {
public:
    explicit DecimalLineEdit(QWidget* parent = nullptr);

    // Shows a text the program wrote, as it is, with its start in view.
    void setProgramText(const QString& text);

private:
    DecimalEntryValidator* validator_;
};

} // namespace vendrasil
