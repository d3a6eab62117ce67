// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a step page asks of the window that holds it: the calculation's worksheet and its record
// of progress, the reference data, the input summary, the entries' context menu and the passage to
// another step. A page reaches nothing else of the window and no other page; what the other pages
// must learn of it, it says through its signals, which the window connects.
class QMenu;
class QString;
class RefStore;
class Worksheet;
namespace engine {
class Progress;
}

class PageHost {
public:
    virtual Worksheet &worksheet() = 0;
    virtual RefStore &store() = 0;
    virtual engine::Progress &progress() = 0;
    // The context menu every entry shows.
    virtual QMenu *entryMenu() const = 0;
    // Shows an item of the input summary with the text its field holds, or writes the field with
    // `caption` first and gives the item the hint `hint`.
    virtual void showSummaryItem(const QString &item) = 0;
    virtual void showSummaryItem(const QString &item, const QString &caption, const QString &hint) = 0;
    // Enables step n's tab alone (the others disabled) and shows its page.
    virtual void showStepPage(int n) = 0;

protected:
    ~PageHost() = default;
};
