#pragma once
// What the window lets be confirmed, as plain rules: the pages enable their buttons by them, and
// the whole calculation of a casting checks its inputs by them, so that both take the same
// castings. The limits themselves come from the process catalogue (step1/ProcessCatalogue.h) and
// from the smallest nominal size of the class found (step1/ClassMinimumSize.h).

namespace engine {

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

// A nominal size: from the class's smallest size up to, not including, the overall size.
inline bool nominalSizeAccepted(double size, double smallest, double overallSize)
{
    return smallest <= size && size < overallSize;
}

} // namespace engine
