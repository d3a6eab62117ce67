// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/NumericEntry.h"

#include "core/Text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QValidator>

#include <cmath>
#include <limits>

namespace {

constexpr QChar kComma = QLatin1Char(',');

// Reads a number as the entry's text holds it or as the program hands it over: blanks (group
// separators) are dropped, "." and "," both stand for the decimal separator, an empty text is 0.
// A text that is no number at all reads as 0 too, so the limits decide what the entry holds.
double readNumber(QString t)
{
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.replace(QLatin1Char('.'), kComma);
    if (t.endsWith(kComma))
        t.chop(1);
    if (t.startsWith(kComma))
        t.prepend(QLatin1Char('0'));
    if (t.isEmpty() || !text::isDecimal(t))
        return 0.0;
    return text::readDecimal(t);
}

// Plain digits, at most `decimals` decimals, no trailing zeros, the decimal comma.
QString plainNumber(double v, int decimals)
{
    QString s = QString::number(v, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s.replace(QLatin1Char('.'), kComma);
}

bool isPlaceholder(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

// One section of a display format applied to a non-negative number.
QString formatSection(const QString &section, double v)
{
    const qsizetype dot = section.indexOf(QLatin1Char('.'));
    const QString intPattern = dot < 0 ? section : section.left(dot);
    const QString fracPattern = dot < 0 ? QString() : section.mid(dot + 1);

    int decimals = 0;
    int minDecimals = 0;
    QString fracSuffix;
    for (QChar c : fracPattern) {
        if (isPlaceholder(c)) {
            ++decimals;
            if (c == QLatin1Char('0'))
                minDecimals = decimals;
        } else {
            fracSuffix += c;
        }
    }

    const QString fixed = QString::number(v, 'f', decimals);
    const qsizetype fixedDot = fixed.indexOf(QLatin1Char('.'));
    QString intDigits = fixedDot < 0 ? fixed : fixed.left(fixedDot);
    QString fracDigits = fixedDot < 0 ? QString() : fixed.mid(fixedDot + 1);
    while (fracDigits.size() > minDecimals && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);

    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < intPattern.size(); ++i) {
        if (isPlaceholder(intPattern[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    QString prefix, intText, suffix;
    if (first < 0) {
        prefix = intPattern;
        intText = intDigits == QLatin1String("0") ? QString() : intDigits;
    } else {
        prefix = intPattern.left(first);
        suffix = intPattern.mid(last + 1);
        const QString core = intPattern.mid(first, last - first + 1);
        // Digits from the first "0" onwards are always shown.
        const qsizetype firstZero = core.indexOf(QLatin1Char('0'));
        int minInt = 0;
        if (firstZero >= 0)
            for (qsizetype i = firstZero; i < core.size(); ++i)
                if (isPlaceholder(core[i]))
                    ++minInt;
        if (intDigits == QLatin1String("0"))
            intDigits.clear();
        while (intDigits.size() < minInt)
            intDigits.prepend(QLatin1Char('0'));

        // Fill the placeholders from the right; a character between placeholders is shown only
        // when a digit stands to its left.
        qsizetype next = intDigits.size() - 1;
        QString pending;
        for (qsizetype i = core.size() - 1; i >= 0 && next >= 0; --i) {
            if (isPlaceholder(core[i])) {
                intText.prepend(pending);
                intText.prepend(intDigits[next--]);
                pending.clear();
            } else {
                pending.prepend(core[i]);
            }
        }
        if (next >= 0)
            intText.prepend(intDigits.left(next + 1));
    }

    QString out = prefix + intText;
    if (!fracDigits.isEmpty())
        out += kComma + fracDigits;
    return out + fracSuffix + suffix;
}

// Keeps the text being typed a non-negative number: digits, one decimal comma where decimals are
// allowed (a "." becomes the comma), no more decimals and characters than the entry allows.
class PlainNumberValidator : public QValidator {
public:
    explicit PlainNumberValidator(NumericEntry *entry) : QValidator(entry), m_entry(entry) {}

    State validate(QString &input, int &) const override
    {
        const int decimals = m_entry->decimalPlaces();
        if (decimals > 0)
            input.replace(QLatin1Char('.'), kComma);
        const int maxLength = m_entry->maxLength();
        if (maxLength > 0 && input.size() > maxLength)
            return Invalid;
        qsizetype comma = -1;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            if (c == kComma && decimals > 0 && comma < 0)
                comma = i;
            else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
        }
        if (comma >= 0 && input.size() - comma - 1 > decimals)
            return Invalid;
        return Acceptable;
    }

private:
    NumericEntry *m_entry;
};

} // namespace

struct NumericEntry::State {
    double minValue = 0;
    double maxValue = std::numeric_limits<int>::max();
    double value = 0;
    int maxLength = 0;
    int decimals = 0;
    QString format;
    QString plain = QStringLiteral("0"); // the text as the program reads it
    bool editing = false;                // focused: the plain text is shown and edited
    bool away = false;                   // editing, while another window or a popup has the focus
    bool internal = false;               // the entry itself is replacing the shown text
    bool pressed = false;
    bool keepAbove = false; // a text above the upper limit stays as it stands
    QPointer<QMenu> menu;
    QPointer<QAbstractButton> ownButton;
};

NumericEntry::NumericEntry(QWidget *parent) : QLineEdit(parent), d(new State)
{
    setFocusPolicy(Qt::StrongFocus);
    setValidator(new PlainNumberValidator(this));
    connect(this, &QLineEdit::textChanged, this, &NumericEntry::onTextChanged);
    connect(qApp, &QApplication::focusChanged, this, &NumericEntry::onFocusChanged);
    refreshDisplay();
}

NumericEntry::~NumericEntry() { delete d; }

double NumericEntry::minValue() const { return d->minValue; }
double NumericEntry::maxValue() const { return d->maxValue; }
int NumericEntry::maxLength() const { return d->maxLength; }
int NumericEntry::decimalPlaces() const { return d->decimals; }
QString NumericEntry::displayFormat() const { return d->format; }
double NumericEntry::value() const { return d->value; }
QString NumericEntry::plainText() const { return d->plain; }
QMenu *NumericEntry::contextMenu() const { return d->menu; }

void NumericEntry::setMinValue(double v)
{
    if (v == d->minValue)
        return;
    d->minValue = v;
    store(d->value, true);
}

void NumericEntry::setMaxValue(double v)
{
    if (v == d->maxValue)
        return;
    d->maxValue = v;
    store(d->value, true);
}

void NumericEntry::setMaxLength(int n) { d->maxLength = qMax(0, n); }

void NumericEntry::setDecimalPlaces(int n)
{
    n = qMax(0, n);
    if (n == d->decimals)
        return;
    d->decimals = n;
    store(d->value, true);
}

void NumericEntry::setDisplayFormat(const QString &format)
{
    d->format = format;
    refreshDisplay();
}

void NumericEntry::setValue(double v) { store(v, true); }

void NumericEntry::setPlainText(const QString &t) { store(readNumber(t), true); }

void NumericEntry::clearText()
{
    d->plain.clear();
    refreshDisplay();
    emit changed();
}

void NumericEntry::setContextMenu(QMenu *menu) { d->menu = menu; }

void NumericEntry::setOwnButton(QAbstractButton *button) { d->ownButton = button; }

void NumericEntry::setKeepsTextAboveLimit(bool keep) { d->keepAbove = keep; }

QString NumericEntry::formatDisplay(const QString &format, double value)
{
    const QStringList sections = format.split(QLatin1Char(';'));
    QString section = sections.value(0);
    if (value < 0) {
        value = -value;
        section = sections.value(1);
        if (section.isEmpty())
            section = QLatin1Char('-') + sections.value(0);
    } else if (value == 0 && !sections.value(2).isEmpty()) {
        section = sections.value(2);
    }
    if (section.isEmpty())
        return plainNumber(value, 15);
    return formatSection(section, value);
}

// Brings v within the limits (the upper first, so that MinValue wins when the two cross), keeps
// it to the allowed decimals and rewrites the text from it; `notify` runs the change signal when
// the text differs from what it was.
void NumericEntry::store(double v, bool notify)
{
    v = readNumber(plainNumber(v, d->decimals));
    const double wanted = v;
    if (v > d->maxValue)
        v = d->maxValue;
    if (v < d->minValue)
        v = d->minValue;
    d->value = v;
    const QString plain = plainNumber(d->keepAbove && wanted > d->maxValue ? wanted : v, d->decimals);
    const bool differs = plain != d->plain;
    d->plain = plain;
    refreshDisplay();
    if (notify && differs)
        emit changed();
}

void NumericEntry::refreshDisplay()
{
    if (d->editing || d->format.isEmpty() || d->plain.isEmpty())
        showText(d->plain);
    else
        showText(formatDisplay(d->format, readNumber(d->plain)));
}

void NumericEntry::showText(const QString &shown)
{
    if (QLineEdit::text() == shown)
        return;
    d->internal = true;
    QLineEdit::setText(shown);
    d->internal = false;
}

void NumericEntry::onTextChanged(const QString &shown)
{
    if (d->internal)
        return;
    if (d->editing) {
        // Typing, deleting, pasting: the plain text is what the line shows.
        if (shown == d->plain)
            return;
        d->plain = shown;
        emit changed();
    } else {
        // QLineEdit::setText called through a base pointer: treat it as the program's text.
        setPlainText(shown);
    }
}

void NumericEntry::mousePressEvent(QMouseEvent *e)
{
    QLineEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        d->pressed = true;
}

void NumericEntry::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    const bool click = d->pressed && rect().contains(e->position().toPoint());
    d->pressed = false;
    if (click)
        emit clicked();
}

void NumericEntry::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && d->ownButton) {
        e->accept();
        if (d->ownButton->isEnabled() && d->ownButton->isVisible())
            d->ownButton->click();
        else if (d->ownButton->isVisible())
            emit refused();
        return;
    }
    const QString typed = e->text();
    const bool shortcut = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (typed.isEmpty() || shortcut || !typed.at(0).isPrint()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // A typed character: the decimal separator first becomes the comma, then the page's key
    // filter may drop it, then the validator refuses what would not leave a number.
    QString accepted;
    for (QChar c : typed) {
        if (d->decimals > 0 && (c == QLatin1Char('.') || c == kComma))
            c = kComma;
        emit keyPress(c);
        if (!c.isNull())
            accepted += c;
    }
    if (!accepted.isEmpty() && !isReadOnly())
        insert(accepted);
    e->accept();
}

void NumericEntry::focusInEvent(QFocusEvent *e)
{
    d->editing = true;
    d->away = false;
    refreshDisplay();
    QLineEdit::focusInEvent(e);
}

void NumericEntry::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (!d->editing)
        return;
    // Another window or a popup taking the focus for a while is no leaving of the entry yet: the
    // focus comes back here when it closes, unless something else of this window took it
    // meanwhile (onFocusChanged).
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) {
        d->away = true;
        return;
    }
    // A Tab onto the entry's own button keeps the typed number for the button to read.
    if (d->ownButton && QApplication::focusWidget() == d->ownButton) {
        d->away = true;
        return;
    }
    leave();
}

// While a window is inactive, a widget of it that is given the focus (a dialog's caller moving on
// to the next sub-step, say) only becomes the one to get it back: no focus event reaches this
// entry. When the window gets the focus back and it goes to another widget than this entry, the
// entry was left all the same, and the typed number is stored now, not lost to a later change of
// a limit. The same when the focus goes on from the entry's own button.
void NumericEntry::onFocusChanged(QWidget *, QWidget *now)
{
    if (!d->away || !now || now == this || now == d->ownButton || now->window() != window())
        return;
    leave();
}

void NumericEntry::leave()
{
    d->editing = false;
    d->away = false;
    store(d->plain.isEmpty() ? d->minValue : readNumber(d->plain), false);
    emit exited();
}

void NumericEntry::contextMenuEvent(QContextMenuEvent *e)
{
    e->accept();
    if (d->menu && !d->menu->isEmpty())
        d->menu->exec(e->globalPos());
}
