#pragma once
// The warpage degree of the casting's elements, looked up by the ratio's bracket, the mould type
// and the kind of treatment.

class RefStore;
class Worksheet;

// Reads `otnosh` as a decimal number, finds its bracket and looks `threeSKET` up by `max` = the
// bracket text, `tip` = `tipformi` and `vid` = `vidobrab`; a matching record's `stepen_korob`
// goes into `rezu`, and without a match `rezu` keeps its text. Returns whether a record matched.
// A ratio that is no number or has no bracket, and every failure of the lookup, throw a
// TochlitError before `rezu` is touched.
bool calcWarpageDegree(Worksheet &worksheet, RefStore &store);
