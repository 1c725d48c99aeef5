#include "decimal_line_edit.h"

#include <QPalette>

#include <algorithm>
#include <limits>

namespace vendrasil {
namespace {

// Digits with at most one point, after an optional leading minus.
bool IsDecimalEntry(const QString& text)
{
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !seenPoint)
            seenPoint = true;
        else if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool HasDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Whether `text` is `before` with one stretch of characters removed.
bool IsDeletionFrom(const QString& text, const QString& before)
{
    if (text.size() >= before.size()) return false;
    qsizetype prefix = 0;
    while (prefix < text.size() && text[prefix] == before[prefix])
        ++prefix;
    return before.endsWith(QStringView(text).mid(prefix));
}

// The ASCII forms of what a Chinese input method commits in full-width mode.
QChar AsciiForm(QChar c)
{
    const char16_t code = c.unicode();
    if (code >= u'０' && code <= u'９') return QChar(u'0' + (code - u'０'));
    if (code == u'．' || code == u'。') return u'.';
    if (code == u'－') return u'-';
    return c;
}

} // namespace

DecimalEntryValidator::DecimalEntryValidator(QObject* parent) : QValidator(parent) {}

void DecimalEntryValidator::setCurrentText(const QString& text)
{
    current_ = text;
}

QValidator::State DecimalEntryValidator::validate(QString& input, int& position) const
{
    if (IsDecimalEntry(input)) return HasDigit(input) ? Acceptable : Intermediate;
    if (input == current_ || IsDeletionFrom(input, current_)) return Intermediate;

    // Full-width forms and blanks around a pasted number.
    QString normalized;
    normalized.reserve(input.size());
    for (QChar c : input)
        normalized.append(AsciiForm(c));
    qsizetype leadingBlanks = 0;
    while (leadingBlanks < normalized.size() && normalized[leadingBlanks].isSpace())
        ++leadingBlanks;
    normalized = normalized.trimmed();
    if (!IsDecimalEntry(normalized)) return Invalid;
    input = normalized;
    position = static_cast<int>(std::clamp<qsizetype>(position - leadingBlanks, 0, input.size()));
    return HasDigit(input) ? Acceptable : Intermediate;
}

DecimalLineEdit::DecimalLineEdit(QWidget* parent)
    : QLineEdit(parent), validator_(new DecimalEntryValidator(this))
{
    setAlignment(Qt::AlignCenter);
    setMaxLength(std::numeric_limits<int>::max());
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    setValidator(validator_);
    connect(this, &QLineEdit::textChanged, validator_, &DecimalEntryValidator::setCurrentText);
}

void DecimalLineEdit::setProgramText(const QString& text)
{
    // Known to the validator first, so that the box counts it as valid and
    // keeps refusing what is not a number afterwards.
    validator_->setCurrentText(text);
    setText(text);
    setCursorPosition(0);
}

} // namespace vendrasil
