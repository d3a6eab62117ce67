// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's Russian translation leaves the OK button in Latin letters ("OK"); every box and dialog
// button of the program says "ОК", in Cyrillic, like the rest of its texts. Every standard
// button, of a message box or a button box, takes its text from this one source. The same for
// the kinds of entry a file dialog's "Тип" column names, which the translation lacks.
class ProgramWording : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        struct Wording {
            const char *context;
            const char *source;
            const char *text;
        };
        static const Wording wordings[] = {
            {"QPlatformTheme", "OK", "ОК"},
            {"QAbstractFileIconProvider", "Folder", "Папка"},
            {"QAbstractFileIconProvider", "Drive", "Диск"},
            {"QAbstractFileIconProvider", "Alias", "Ссылка"},
            {"QAbstractFileIconProvider", "Shortcut", "Ярлык"},
            {"QAbstractFileIconProvider", "Unknown", "Неизвестно"},
        };
        for (const Wording &w : wordings)
            if (qstrcmp(context, w.context) == 0 && qstrcmp(sourceText, w.source) == 0)
                return QString::fromUtf8(w.text);
        return QString();
    }
};

} // namespace

bool installQtTranslation(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    const bool loaded = translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                        && QCoreApplication::installTranslator(translator);
    if (!loaded)
        delete translator;
    // Installed last, so that it is asked first.
    QCoreApplication::installTranslator(new ProgramWording(&app));
    return loaded;
}
