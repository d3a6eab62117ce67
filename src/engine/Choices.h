// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The casting's choices as the calculation keys them. The process and the alloy group give the
// keys and the column of the accuracy tables; the mould type and the heat treatment are the keys
// `tip` and `vid` of the warpage table; the kind of final machining is the key `vidokonobrab` of
// the allowance table. Each key is written into the worksheet as the table holds it, one line,
// character for character.
#include <QString>

class Worksheet;
struct AlloyGroup;
struct CastingProcess;

namespace engine {

enum class Mould { Multiple, Single };
enum class Treatment { NotHeatTreated, HeatTreatedStraightened };
enum class Machining { Rough, SemiFinish, Finish, Fine };

// "Многократные формы", "Разовые формы".
QString mouldKey(Mould mould);
// "Нетермообрабатываемые отливки", "Термообработанные отливки после правки".
QString treatmentKey(Treatment treatment);
// "Черновая", "Получистовая", "Чистовая", "Тонкая".
QString machiningKey(Machining kind);

// `T9TexProcID` (the key `id` of the class and mass-class tables) and `t11texprocid` (of the
// surface table).
void chooseProcess(Worksheet &worksheet, const CastingProcess &process);
// `tipsplava`: the column of the accuracy tables.
void chooseAlloy(Worksheet &worksheet, const AlloyGroup &group);
// `tipformi`.
void chooseMould(Worksheet &worksheet, Mould mould);
// `vidobrab`.
void chooseTreatment(Worksheet &worksheet, Treatment treatment);

} // namespace engine
