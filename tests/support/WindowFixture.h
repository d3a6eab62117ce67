// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens the real window on a store of the test's choosing, shown and active with all its pages,
// so that clicks and typed keys move the focus as they would for a person.
#include "app/TForm1.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

// A window on reference data asks for a missing figure; one on a bare store only reports it.
template <class Store>
std::unique_ptr<TForm1> openWindow(Store &store)
{
    MessageBox::resetRecord();
    auto window = std::make_unique<TForm1>(store);
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("window did not become active");
    // Pages 2-4 are built once the first frame is painted, without anything asking for them.
    if (!QTest::qWaitFor([&] { return window->laterPagesBuilt(); }))
        qWarning("pages 2-4 were not built after the first frame");
    return window;
}

// A control of the window by name, failing the test when there is none.
template <class T>
T *named(const TForm1 &window, const char *name)
{
    T *w = window.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control named %s", name);
    return w;
}
