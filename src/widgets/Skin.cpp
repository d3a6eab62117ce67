// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Skin.h"

#include "widgets/HintWindow.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QHelpEvent>
#include <QIcon>
#include <QPalette>
#include <QProxyStyle>
#include <QTextDocument>
#include <QWidget>

namespace {

// Shows every widget's hint in the program's hint box: as rich text, so that a long hint wraps
// within the box's width instead of being cut off, and for one second only.
class HintFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const QString hint = widget->toolTip();
        if (hint.isEmpty())
            return false;
        const QString text = Qt::mightBeRichText(hint)
                                 ? hint
                                 : QStringLiteral("<qt>")
                                       + hint.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
                                       + QStringLiteral("</qt>");
        // A hint that says where a figure comes from is read, not glanced at: it stays as long as
        // the pointer does.
        const int msec = widget->property("hintStays").toBool() ? -1 : kHintDisplayMsec;
        HintWindow::showHint(static_cast<QHelpEvent *>(event)->globalPos(), text, widget, msec);
        return true;
    }
};

// Fusion, less the arrow picture that every command-link button loads from a file when it is
// made: the program's command buttons draw their own badge, and the first picture read loads
// the image format plugins as well.
class SkinStyle : public QProxyStyle {
public:
    SkinStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        if (icon == SP_CommandLink)
            return QIcon();
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

QPalette darkPalette()
{
    const QColor ground(83, 83, 83);
    const QColor grey(140, 140, 140);
    QPalette p;
    for (QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button, QPalette::ToolTipBase})
        p.setColor(role, ground);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                                     QPalette::BrightText, QPalette::HighlightedText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Highlight, QColor(255, 128, 0));
    p.setColor(QPalette::Link, QColor(255, 176, 96));
    p.setColor(QPalette::PlaceholderText, grey);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, grey);
    return p;
}

} // namespace

QString skinStyleSheet()
{
    Q_INIT_RESOURCE(skin);
    QFile file(QStringLiteral(":/skin/skin.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void applySkin(QApplication &app)
{
    // Where "Trebuchet MS" is missing, text falls back to a font every Debian system has.
    QFont::insertSubstitutions(QStringLiteral("Trebuchet MS"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    QFont font;
    font.setFamilies(
        {QStringLiteral("Trebuchet MS"), QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(16);
    font.setBold(true);
    QApplication::setFont(font);

    // The file dialogs' buttons (back, up, new folder, views) are icons of the desktop's theme;
    // without a desktop naming one, or where its theme lacks an icon, Breeze gives it.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));

    QApplication::setStyle(new SkinStyle);
    QApplication::setPalette(darkPalette());
    app.setStyleSheet(skinStyleSheet());

    const QString filterName = QStringLiteral("tochlitHintFilter");
    if (!app.findChild<QObject *>(filterName, Qt::FindDirectChildrenOnly)) {
        auto *filter = new HintFilter(&app);
        filter->setObjectName(filterName);
        app.installEventFilter(filter);
    }
}
