// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The input summary panel "Исходные данные": a fixed label per row and a value item that stays
// hidden until its input is confirmed. The value items mirror worksheet fields of the same name:
// whatever writes the field, the item shows it.
#include <QHash>
#include <QString>
#include <QWidget>

class Worksheet;

class SummaryPanel : public QWidget {
    Q_OBJECT
public:
    SummaryPanel(Worksheet &worksheet, QWidget *parent = nullptr);

    // Writes the item's worksheet field, sets its hint when one is given, and shows the item.
    void showItem(const QString &item, const QString &caption, const QString &hint = QString());
    // Shows the item with the text its field already holds.
    void showItem(const QString &item);
    QWidget *item(const QString &name) const { return m_items.value(name); }
    bool isItemShown(const QString &name) const;

    // Called by the worksheet for every field written.
    void fieldChanged(const QString &name, const QString &text);

private:
    Worksheet &m_worksheet;
    QHash<QString, QWidget *> m_items;
};
