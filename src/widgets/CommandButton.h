// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A large command-link button: caption, a note line under it and a 32 x 32 icon on the left.
// The passage buttons act on the mouse press and release of any mouse button, so the button
// reports mouseDown()/mouseUp() itself; a mouse press never takes the focus. Tab reaches it,
// and Space or Enter on it acts as a press and release of the mouse.
#include <QCommandLinkButton>

class CommandButton : public QCommandLinkButton {
    Q_OBJECT
public:
    CommandButton(const QString &caption, const QString &note, QWidget *parent = nullptr);

    // Where the caption and, under it, the note stand; the note's font.
    QRect captionArea() const;
    QFont noteFont() const;

signals:
    void mouseDown();
    void mouseUp();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    // Draws the icon, the caption in the button's own font and the note line under it; the
    // platform's command link would draw both texts in a fixed point size and the icon at the
    // size of the style's arrow.
    void paintEvent(QPaintEvent *e) override;
};
