// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The limits of the inputs, each written once beside the text that says it. The pages enable their
// buttons by the rules; the whole calculation of a casting (tochlit-calc) and the calculation file
// refuse a calculation through the one check, checkInputs(), with the refusal texts; so all three
// take the same castings and say the same thing about the rest. The limits themselves come from
// the process catalogue (standard/ProcessCatalogue.h) and from the smallest nominal size of the class
// found (standard/ClassMinimumSize.h).
#include "core/Errors.h"

#include <QString>
#include <optional>

namespace engine {

struct Calculation;

// The inputs of one casting, in the order of the pages.
enum class InputField {
    Process,
    Alloy,
    OverallSize,
    Thickness,
    Length,
    Mould,
    Treatment,
    Mass,
    NominalSizes,
    Machining
};

// The input's name as the messages give it, capitalised: "Толщина элемента".
QString inputName(InputField field);

// The rules.

// The overall size: a whole number from 1 up to the process's largest size (one below the limit
// its caption names: 629 under "630 мм").
inline bool overallSizeAccepted(long long size, double largest) { return size > 0 && double(size) <= largest; }

// The element's smallest thickness: from 1 up to, not including, the overall size.
inline bool thicknessAccepted(long long thickness, long long overallSize)
{
    return thickness > 0 && thickness < overallSize;
}

// The element's length: from 1 up to the overall size.
inline bool lengthAccepted(long long length, long long overallSize) { return length > 0 && length <= overallSize; }

// The mass: from the lowest mass every process shares up to, not including, the process's limit.
inline bool massAccepted(double mass, double lowest, double limit) { return lowest <= mass && mass < limit; }

// A nominal size: from the smallest size (the class's, once step 1 has found it; 1 before) up to
// and including the overall size, which a drawing gives a tolerance to.
inline bool nominalSizeAccepted(double size, double smallest, double overallSize)
{
    return smallest <= size && size <= overallSize;
}

// One to four nominal sizes.
constexpr int kMostNominalSizes = 4;
inline bool nominalSizeCountAccepted(long long count) { return count >= 1 && count <= kMostNominalSizes; }

// Why a value is refused, naming the value and the limit it breaks, or nothing when the rule above
// accepts it. Each text starts with the input's name, capitalised ("Толщина элемента 500 мм вне
// допустимого: …"); a caller may put it after its own context.

// `process` and `alloy` are numbered from 1, in the catalogue's order.
std::optional<QString> processRefusal(int process);
std::optional<QString> alloyRefusal(int alloy);
// The size limits of `process`, which must be one of the catalogue.
std::optional<QString> overallSizeRefusal(long long size, int process);
std::optional<QString> thicknessRefusal(long long thickness, long long overallSize);
std::optional<QString> lengthRefusal(long long length, long long overallSize);
// `mass` as written, with the decimal comma.
std::optional<QString> massRefusal(const QString &mass, int process);
std::optional<QString> nominalSizeCountRefusal(long long count);
// Before step 1 has found the class, or for a class without a smallest size, the smallest is 1;
// otherwise the class's, and the text names the class.
std::optional<QString> nominalSizeRefusal(long long size, long long overallSize,
                                          std::optional<int> classSmallest = std::nullopt,
                                          const QString &accuracyClass = QString());

// A nominal size refused when it is confirmed (a figure of it was not found): its number (1 to 4),
// its value in whole millimetres, and why.
QString numberedNominalSizeRefusal(int number, const QString &size, const QString &why);

// A text that is not a number of the kind `field` takes (whole millimetres, or kilograms with at
// most two decimals).
QString unreadableRefusal(InputField field, const QString &typed);

// An input refused; the message is the refusal text of the input (one of those above).
class InputError : public TochlitError {
public:
    InputError(InputField field, const QString &message) : TochlitError(message), m_field(field) {}
    InputField field() const { return m_field; }

private:
    InputField m_field;
};

// The one check of a calculation's inputs, for every input the completed milestones confirm, in
// the order of the pages: the process and the alloy group (also one picked but not yet confirmed),
// the overall size within the process's limit, the thickness below it and the length up to it,
// the mass within the process's limits, one to four nominal sizes, each up to the overall size.
// The texts are read as the window's entries write them: whole millimetres as plain digits without
// a leading zero ("500"), the mass with the decimal comma and at most two decimals ("2,5"); any
// other text is refused as unreadable. Throws InputError at the first input refused. The limit of
// the nominal sizes by the class found is checked where step 1 has found it (runSteps).
void checkInputs(const Calculation &calculation);

} // namespace engine
