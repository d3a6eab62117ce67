#pragma once
// The page "Шаг 3.": casting mass, nominal sizes and final machining.
#include "app/StepPage.h"

class Step3Page : public StepPage {
    Q_OBJECT
public:
    explicit Step3Page(TForm1 &form);
};
