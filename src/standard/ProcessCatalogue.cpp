// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/ProcessCatalogue.h"

namespace {

// Processes 5, 7, 10 and 13 are all sand moulding and share one heading and description.
const QString &sandHeading()
{
    // Lines in this heading break with a lone "\r". The captions in buildCatalogue break with
    // "\r\n", while the headings and descriptions there use "\r", and each field keeps its own
    // style.
    static const QString s = QStringLiteral("Литье в песчано-глинистые\rформы");
    return s;
}

// Returned by reference to one static string, so an edit here changes the description of every
// entry that uses it at once.
const QString &sandDescription()
{
    static const QString s = QStringLiteral("Эта технология используется\rпри необходимости получения\r"
                                            "довольно крупных отливок,\rкак из цветных металлов,\rтак и из черных");
    return s;
}

// Called only from castingProcesses, so the list is built once. The order of the entries is the
// numbering processNumber reports, so inserting or moving an entry renumbers every entry after it.
QList<CastingProcess> buildCatalogue()
{
    // The number after each button name is 1 for Тип 1 to 5, 2 for Тип 6 to 9 and 3 for Тип 10 to
    // 13. Entries Тип 7 and Тип 8 carry the same figures, so only their names and texts tell them
    // apart. Several entries hold a figure both as text and as a number ("100000" and 100000);
    // such a pair has to change together.
    return {
        {QStringLiteral("sspeedbutton2"), 1, QStringLiteral("Литье под давлением"), QStringLiteral("Тип 1"),
         QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("630 мм"), 629, 3, QStringLiteral("100"), 100, 6,
         QStringLiteral("Литье под давлением"), QStringLiteral("Литье под давлением"),
         QStringLiteral("Технологический процесс\rпереработки пластмасс,\rцветных металлов и других\r"
                        "материалов путем впрыска\rих расплава под давлением\rв пресс-форму с последующим\r"
                        "охлаждением.")},
        {QStringLiteral("sSpeedButton1"), 1, QStringLiteral("Литье по выжигаемым\r\nмоделям"), QStringLiteral("Тип 2"),
         QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("630 мм"), 629, 3, QStringLiteral("100"), 100, 6,
         QStringLiteral("Литье по выжигаемым моделям"), QStringLiteral("Литье по выжигаемым\rмоделям"),
         QStringLiteral("Изготовление отливок\rсвободной заливкой\rрасплавленного металла\r"
                        "в разовую форму, рабочая\rполость которой получена\rпосле выжигания модели")},
        {QStringLiteral("sSpeedButton3"), 1, QStringLiteral("Литье по выплавляемым\r\nмоделям"),
         QStringLiteral("Тип 3"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("630 мм"), 629, 3,
         QStringLiteral("100"), 100, 6, QStringLiteral("Литье по выплавляемым моделям"),
         QStringLiteral("Литье по выплавляемым\rмоделям"),
         QStringLiteral("Один из наиболее\rпрогрессивных методов\rлитья, т.к. он позволяет\r"
                        "производить детали любой\rконфигурации и формы с \rвысокими техническими\r"
                        "характеристиками")},
        {QStringLiteral("sSpeedButton4"), 1, QStringLiteral("Литье под низким\r\nдавлением"), QStringLiteral("Тип 4"),
         QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("630 мм"), 629, 3, QStringLiteral("10000"), 10000, 8,
         QStringLiteral("Литье под низким давлением"), QStringLiteral("Литье под низким\rдавлением"),
         QStringLiteral("Один из наиболее\rпрогрессивных способов\rлитья, позволяющий\r"
                        "получать высококачественные\rлитые заготовки")},
        {QStringLiteral("sSpeedButton5"), 1, QStringLiteral("Литье в песчано-глинистые\r\nформы с влажностью до 2.8%"),
         QStringLiteral("Тип 5"), QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("4000 мм"), 3999, 4,
         QStringLiteral("100000"), 100000, 9, QStringLiteral("Литье в песчано-глинистые формы с влажностью до 2.8%"),
         sandHeading(), sandDescription()},
        {QStringLiteral("sSpeedButton6"), 2, QStringLiteral("Литье по газифицированным\r\nмоделям"),
         QStringLiteral("Тип 6"), QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("4000 мм"), 3999, 4,
         QStringLiteral("100000"), 100000, 9, QStringLiteral("Литье по газифицированным моделям"),
         QStringLiteral("Литье по газифицированным\rмоделям"),
         QStringLiteral("Технология, позволяющая\rполучить отливки\rпо точности равные отливкам,\r"
                        "изготовленных методом литья\rпо выплавляемым моделям,\rпри уровне затрат, сопоста-\r"
                        "вимым с литьем в землю")},
        {QStringLiteral("sSpeedButton7"), 2,
         QStringLiteral("Литье в песчано-глинистые сырые\r\nформы с влажностью 2.8% - 3.5%"), QStringLiteral("Тип 7"),
         QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("10000 мм"), 9999, 5, QStringLiteral("100000"),
         100000, 9, QStringLiteral("Литье в песчано-глинистые сырые формы с влажностью 2.8% - 3.5%"), sandHeading(),
         sandDescription()},
        {QStringLiteral("sSpeedButton8"), 2, QStringLiteral("Литье по горячей оснастке"), QStringLiteral("Тип 8"),
         QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("10000 мм"), 9999, 5, QStringLiteral("100000"),
         100000, 9, QStringLiteral("Литье по горячей оснастке"), QStringLiteral("Литье по горячей оснастке"),
         QStringLiteral("Литье в формы\rотверждаемые в контакте\rс горячей оснасткой")},
        {QStringLiteral("sSpeedButton9"), 2, QStringLiteral("Литье в вакуумно-пленочные формы"),
         QStringLiteral("Тип 9"), QStringLiteral("7"), QStringLiteral("6"), QStringLiteral("630 мм"), 629, 3,
         QStringLiteral("100000"), 100000, 9, QStringLiteral("Литье в вакуумно-пленочные формы"),
         QStringLiteral("Литье в вакуумно-пленочные\rформы"),
         QStringLiteral("Литье в вакуумно-\rпленочные песчаные формы")},
        {QStringLiteral("sSpeedButton10"), 3,
         QStringLiteral("Литье в песчано-глинистые сырые\r\nформы с влажностью 3.5% - 4.5%"), QStringLiteral("Тип 10"),
         QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("10000 мм"), 9999, 5, QStringLiteral("100000"),
         100000, 9, QStringLiteral("Литье в песчано-глинистые сырые формы с влажностью 3.5% - 4.5%"), sandHeading(),
         sandDescription()},
        {QStringLiteral("sSpeedButton11"), 3, QStringLiteral("Литье в оболочковые формы"), QStringLiteral("Тип 11"),
         QStringLiteral("8"), QStringLiteral("6"), QStringLiteral("630 мм"), 629, 3, QStringLiteral("100000"), 100000,
         9, QStringLiteral("Литье в оболочковые формы"), QStringLiteral("Литье в оболочковые\rформы"),
         QStringLiteral("Этот метод литья\rпозволяет обеспечить\rвысокую точность и чистоту\r"
                        "поверхности изготавливаемых\rотливок.")},
        {QStringLiteral("sSpeedButton12"), 3, QStringLiteral("Литье в формы из жидких\r\nсамотвердеющих смесей"),
         QStringLiteral("Тип 12"), QStringLiteral("8"), QStringLiteral("7"), QStringLiteral("10000 мм"), 9999, 5,
         QStringLiteral("100000"), 100000, 9, QStringLiteral("Литье в формы из жидких самотвердеющих смесей"),
         QStringLiteral("Литье в формы из жидких\rсамотвердеющих смесей"),
         QStringLiteral("Литейные формы, изготав-\rливаемые таким способом,\rне требуют сушки или\r"
                        "дополнительной обработки,\rпоскольку они способны\rзатвердевать на воздухе")},
        {QStringLiteral("sSpeedButton13"), 3,
         QStringLiteral("Литье в песчано-глинистые сырые\r\nформы с влажностью более 4.5%"), QStringLiteral("Тип 13"),
         QStringLiteral("9"), QStringLiteral("7"), QStringLiteral("1,e+6 мм"), 999999, 7, QStringLiteral("1000000"),
         1000000, 10, QStringLiteral("Литье в песчано-глинистые сырые формы с влажностью более 4.5%"), sandHeading(),
         sandDescription()},
    };
}

} // namespace

// Built on the first call as a function-local static and then returned by reference, so every
// caller sees the same entries and the reference stays valid for the program's lifetime.
const QList<CastingProcess> &castingProcesses()
{
    static const QList<CastingProcess> rows = buildCatalogue();
    return rows;
}

// Returns the 1-based position of the entry with the same buttonName: the first entry gives 1, the
// thirteenth 13. Only the name is compared, so an entry with other figures but the same name is
// still found. A name absent from the catalogue gives 0, and if two entries shared a name the
// first would win.
int processNumber(const CastingProcess &process)
{
    const QList<CastingProcess> &rows = castingProcesses();
    // A linear scan over thirteen entries. QString == compares case by case, so the lowercase
    // "sspeedbutton2" of the first entry matches only that exact spelling, not "sSpeedButton2".
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].buttonName == process.buttonName)
            return i + 1;
    // 0 is never a valid position here, so callers can tell an unknown process from the first one.
    return 0;
}
