// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numeric entry every step types numbers into: a line edit that keeps a number within
// MinValue..MaxValue, at most MaxLength characters, with DecimalPlaces decimals (typed "." and
// "," become the decimal comma where decimals are allowed), shown as the plain number while it
// has the focus and in its DisplayFormat ("### ### ##0", "### ### ##0.00") while it has not.
//
// The page handlers connect to its signals, named after the events they stand for:
//   clicked()           - a mouse click into the entry            (xxxClick)
//   keyPress(QChar&)    - a character about to be typed; a handler
//                         may set it to QChar() to drop it          (xxxKeyPress)
//   changed()           - the plain text changed                   (xxxChange)
//   exited()            - the focus left the entry                 (xxxExit)
//
// Another window (a dialog) or a popup taking the focus is no leaving: the entry is still being
// edited when the focus comes back. If the focus comes back to another widget of the window
// instead (the program moved it while the dialog was open), the entry is left then.
//
// The stored number (value()) follows the text only when the program sets the text, when a
// limit changes and when the focus leaves; a number being typed is not stored until then.
// When MinValue lies above MaxValue, MinValue wins.
//
// An entry may have its own button, the one that confirms or calculates what was typed: Enter
// in the entry presses it without leaving the entry, and a Tab from the entry to it is no
// leaving either, so that the button still reads the typed number; the entry is left when the
// focus goes on from the button to anything else.
#include <QLineEdit>

class QAbstractButton;
class QMenu;

class NumericEntry : public QLineEdit {
    Q_OBJECT
public:
    explicit NumericEntry(QWidget *parent = nullptr);
    ~NumericEntry() override;

    double minValue() const;
    void setMinValue(double v);
    double maxValue() const;
    void setMaxValue(double v);
    int maxLength() const;
    void setMaxLength(int n);
    int decimalPlaces() const;
    void setDecimalPlaces(int n);
    QString displayFormat() const;
    void setDisplayFormat(const QString &format);

    // The stored number.
    double value() const;
    void setValue(double v);

    // The entry's text as the program reads it: the plain number (digits, and the decimal
    // comma where decimals are allowed), never the display format.
    QString plainText() const;
    // Sets the text as the program would ("srazmer1.Text := srazmer.Caption"): the stored number
    // follows it and is kept within the limits.
    void setPlainText(const QString &text);
    // Empties the text as a Backspace over the whole of it would; the change signal runs.
    void clearText();

    // The plain number, as plainText() / setPlainText(); they hide QLineEdit's text() and
    // setText() so that a handler holding a NumericEntry never reads the display format.
    // displayText() still returns what is painted.
    QString text() const { return plainText(); }
    void setText(const QString &text) { setPlainText(text); }

    // The menu a right-click opens; nothing opens while it is null or has no actions (the
    // standard cut/copy/paste menu is never shown). The entry does not own the menu.
    void setContextMenu(QMenu *menu);
    QMenu *contextMenu() const;

    // The button Enter presses; the entry does not own it. Enter while that button is disabled
    // (the text is not one it takes) runs refused() instead, so that the page can say why.
    void setOwnButton(QAbstractButton *button);

    // An entry whose upper limit follows another input: when the limit falls below the number the
    // user typed, or the program sets a text above it, the text stays as it stands (the stored
    // number is still kept within the limits), so that its confirmation refuses it with a message
    // rather than taking a number the user never typed. Off by default.
    void setKeepsTextAboveLimit(bool keep);

    // The display format applied to a plain number text ("### ### ##0;-### ### ##0.00;0":
    // positive;negative;zero sections, "0" a digit always shown, "#" a digit shown when
    // significant, "." the decimal comma, any other character shown as it stands between digits).
    static QString formatDisplay(const QString &format, double value);

signals:
    void clicked();
    void keyPress(QChar &ch);
    void changed();
    void exited();
    // Enter was pressed while the entry's own button is disabled.
    void refused();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    struct State;
    State *d;

    void onTextChanged(const QString &shown);
    void onFocusChanged(QWidget *old, QWidget *now);
    // The focus has left the entry: the text is stored within the limits, then exited() runs.
    void leave();
    void store(double v, bool notify);
    void showText(const QString &shown);
    void refreshDisplay();
};
