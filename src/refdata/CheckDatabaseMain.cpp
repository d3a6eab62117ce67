// SPDX-License-Identifier: GPL-3.0-or-later
// tochlit-check-database PATH [TABLE...]: opens the Access file PATH, checks its structure and
// reads every record of each TABLE, saying on its output what it reads and how it ended (see
// DatabaseCheck.h). Run by the program before it reads a file itself; exit status 0 for a whole
// file, 2 for a refused one, death by a signal for a file that crashes libmdb.
#include "refdata/DatabaseCheck.h"

#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <unistd.h>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

const char kUsage[] =
    "Использование: tochlit-check-database ФАЙЛ [ТАБЛИЦА...]\n"
    "Проверяет файл Access ФАЙЛ в отдельном процессе, прежде чем Tochlit прочтёт его сам: открывает его\n"
    "и читает каждую запись каждой ТАБЛИЦЫ, сообщая на стандартном выводе, что читает и чем кончилось.\n"
    "Код завершения: 0 — файл цел, 2 — файл отвергнут (причина выведена), 1 — неверные аргументы.\n";

} // namespace

int main(int argc, char *argv[])
{
    const bool help = argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0);
    if (help || argc < 2) {
        std::fputs(kUsage, help ? stdout : stderr);
        return help ? 0 : 1;
    }
#ifdef __linux__
    // A crash here is an expected verdict on a damaged file: no core dump for it.
    prctl(PR_SET_DUMPABLE, 0);
#endif
    // libmdb writes its complaints about a damaged record to the error output, and goes on: they
    // join the answer on the output, right after the line that says what was being read, so that
    // the program learns of them and says in its own words that the file is damaged.
    std::fflush(stdout);
    dup2(fileno(stdout), fileno(stderr));
    QStringList tables;
    for (int i = 2; i < argc; ++i)
        tables << QString::fromUtf8(argv[i]);
    return runDatabaseCheck(QFile::decodeName(argv[1]), tables, stdout);
}
