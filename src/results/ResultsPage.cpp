/*
 * Builds the last step page, shag4, from a fixed frame description and connects its left button to
 * the main form's sButton1Click.
 */
#include "results/ResultsPage.h"

#include "app/TForm1.h"
#include "widgets/CommandButton.h"

namespace {

StepFrameLayout pageFrame()
{
    StepFrameLayout l;
    l.pageName = QStringLiteral("shag4");
    l.title = QStringLiteral("Результат выполнения программы");
    l.left = {"sButton1", "Выход", "Нажмите, чтобы покинуть программу"};
    l.right = {"sButton2", "Назад", "Нажмите для возврата на предыдущий шаг"};
    return l;
}

} // namespace

ResultsPage::ResultsPage(TForm1 &form) : StepPage(pageFrame(), form)
{
    connect(leftButton(), &CommandButton::clicked, &form, &TForm1::sButton1Click);
}
