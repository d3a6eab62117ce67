#pragma once
// The page "Шаг 1.": casting process, alloy group, overall size and the accuracy-class
// calculation.
#include "app/StepPage.h"

class Step1Page : public StepPage {
    Q_OBJECT
public:
    explicit Step1Page(TForm1 &form);
};
