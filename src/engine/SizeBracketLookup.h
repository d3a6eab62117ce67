// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lookup both tolerances of a nominal size share: the size (`nomrazmer4_k`, a whole number)
// gives its bracket bound, written into the bracket field, and the table row of that bound gives
// the figure in the column named by a worksheet field. The figure is "-" until a record gives it;
// a size outside every bracket gives "-" for the bracket and no lookup. A record the database
// lacks, conversion and lookup failures throw TochlitError.
#include <QString>
#include <optional>

class RefStore;
class Worksheet;

namespace step3 {

struct SizeBracketLookup {
    const char *bracketGroup;                         // "max4_"
    std::optional<QString> (*bracketOf)(double size); // nominalSizeKey
    QLatin1String table;                              // standard::table::fiveDRO
    const char *columnField;                          // "klasstochn"
    const char *resultGroup;                          // "DopRazmer4_"
};

void lookupBySizeBracket(Worksheet &sheet, RefStore &store, int k, const SizeBracketLookup &how);

} // namespace step3
