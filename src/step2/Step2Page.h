#pragma once
// The page "Шаг 2.": element thickness and length, mould type, heat treatment and the warpage
// degree.
#include "app/StepPage.h"

class Step2Page : public StepPage {
    Q_OBJECT
public:
    explicit Step2Page(TForm1 &form);
};
