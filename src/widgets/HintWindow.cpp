// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/HintWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>

#include <cmath>

namespace {

QPointer<HintWindow> g_current;

// The shadow's edge fades over this many pixels; inside it the layers add up to kShadowAlpha.
constexpr int kShadowFade = 4;

} // namespace

HintWindow::HintWindow() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::BypassGraphicsProxyWidget)
{
    setObjectName(QStringLiteral("tochlitHint"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_DeleteOnClose);

    m_box = new QLabel(this);
    m_box->setObjectName(QStringLiteral("hintBox")); // styled by the skin
    m_box->setTextFormat(Qt::RichText);
    m_box->setWordWrap(true);
    m_box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text starts right inside the padding: a framed label would indent it by half an "x".
    m_box->setIndent(0);
    m_box->move(0, 0);

    m_expiry.setSingleShot(true);
    connect(&m_expiry, &QTimer::timeout, this, &HintWindow::hideHint);
    qApp->installEventFilter(this);
}

void HintWindow::showHint(const QPoint &pos, const QString &text, QWidget *widget, int msec)
{
    if (!g_current)
        g_current = new HintWindow;
    g_current->setHint(text, widget, msec);
    g_current->place(pos);
    g_current->show();
    g_current->raise();
}

void HintWindow::hideHint()
{
    if (g_current) {
        HintWindow *hint = g_current;
        g_current = nullptr;
        hint->close(); // deletes it
    }
}

HintWindow *HintWindow::current() { return g_current; }

void HintWindow::setHint(const QString &text, QWidget *widget, int msec)
{
    m_widget = widget;
    m_box->setText(text);
    m_box->ensurePolished();

    // The text's own width, up to kMaxTextWidth where its lines wrap.
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(m_box->font());
    doc.setHtml(text);
    doc.setTextWidth(kMaxTextWidth);
    const int textWidth = int(std::ceil(doc.idealWidth()));
    const int around = m_box->width() - m_box->contentsRect().width();
    const int boxWidth = textWidth + around;
    m_box->resize(boxWidth, m_box->heightForWidth(boxWidth));
    resize(m_box->width() + kShadowOffset, m_box->height() + kShadowOffset);

    if (msec >= 0)
        m_expiry.start(msec);
    else
        m_expiry.stop();
    update();
}

// Below and right of the pointer, as a tool tip stands; turned to the other side of the pointer
// where the screen ends.
void HintWindow::place(const QPoint &pos)
{
    QPoint p = pos + QPoint(2, 16);
    const QScreen *screen = QGuiApplication::screenAt(pos);
    if (!screen && m_widget)
        screen = m_widget->screen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        if (p.x() + width() > room.right() + 1)
            p.rx() -= 4 + width();
        if (p.y() + height() > room.bottom() + 1)
            p.ry() -= 24 + height();
        p.setX(std::max(p.x(), room.left()));
        p.setY(std::max(p.y(), room.top()));
    }
    move(p);
}

void HintWindow::paintEvent(QPaintEvent *)
{
    // Layers of black, each a pixel smaller on every side, so that the edge fades in and the
    // middle, where all of them lie, is kShadowAlpha dark.
    QPainter p(this);
    const QRect shadow = m_box->geometry().translated(kShadowOffset, kShadowOffset);
    const double layer = 1.0 - std::pow(1.0 - kShadowAlpha / 255.0, 1.0 / kShadowFade);
    for (int i = 0; i < kShadowFade; ++i)
        p.fillRect(shadow.adjusted(i, i, -i, -i), QColor(0, 0, 0, int(std::lround(255 * layer))));
}

bool HintWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Leave:
    case QEvent::Hide:
        if (watched == m_widget)
            hideHint();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // A modifier alone leaves the hint up.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
            hideHint();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (watched != this && watched != m_box)
            hideHint();
        break;
    default: break;
    }
    if (!m_widget && g_current == this)
        hideHint();
    return false;
}
