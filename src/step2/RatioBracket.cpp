#include "step2/RatioBracket.h"

#include "core/Brackets.h"

#include <QStringList>

std::optional<QString> ratioBracket(double ratio)
{
    // The bounds are the texts looked up in the warpage table; each row covers the ratios above
    // the bound before it, up to and including its own.
    static const BracketBounds bounds({QStringLiteral("0"), QStringLiteral("0,025"), QStringLiteral("0,05"),
                                       QStringLiteral("0,1"), QStringLiteral("0,2"), QStringLiteral("100000000")});
    return bounds.find(ratio);
}
