// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's hint box: white bold text on the window colour inside a bevelled orange border,
// the text 30 px inside the border, lines up to 291 px before they wrap, and a soft shadow cast
// 8 px to the lower right. Qt's own tool tip cannot cast a shadow and picks its own, much
// narrower, wrapping width, so hints are shown in this window instead.
//
// One hint is shown at a time. It hides after its time, or (a hint shown for good) when the
// pointer leaves its widget; a key, a mouse button, the wheel or a change of the active window
// or of the focus hides it at once, as a tool tip would.
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;

class HintWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxTextWidth = 291;
    static constexpr int kShadowOffset = 8;
    // The shadow is black, 56 % transparent: it darkens what lies under it without hiding it.
    static constexpr int kShadowAlpha = 112;

    // Shows `text` (rich text, or plain text whose lines break at "\n") for `widget` near the
    // global point `pos`, for `msec` milliseconds, or until the pointer leaves `widget` when
    // `msec` is negative. A hint already shown takes the new text.
    static void showHint(const QPoint &pos, const QString &text, QWidget *widget, int msec);
    static void hideHint();
    // The hint shown now, or nullptr.
    static HintWindow *current();

    // The box that carries the text (the shadow lies outside it).
    QLabel *box() const { return m_box; }

protected:
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HintWindow();
    void setHint(const QString &text, QWidget *widget, int msec);
    void place(const QPoint &pos);

    QLabel *m_box;
    QPointer<QWidget> m_widget;
    QTimer m_expiry;
};
