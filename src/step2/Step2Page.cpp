/*
 * Describes step 2's frame as a StepFrameLayout with two sub-steps, a help text, a forward button
 * and a back button, and passes it to the StepPage base.
 */
#include "step2/Step2Page.h"

#include "widgets/CommandButton.h"

namespace {

StepFrameLayout pageFrame()
{
    StepFrameLayout l;
    l.pageName = QStringLiteral("shag2");
    l.title = QStringLiteral("Расчет степени коробления элементов отливок");
    l.helpPanelName = QStringLiteral("sPanel17");
    l.helpText = QStringLiteral("Для того, чтобы вычислить\r\nстепень коробления элементов\r\nотливок, неообходимо задать\r\n"
                                "наименьшую толщину отливки\r\nи длину элемента. Затем, \r\nвыбрать тип формы и вид\r\n"
                                "обработки отливки.");
    l.subSteps = {{"RazOtlivbut", "1. Размеры отливки", "obodok3_1", "sPanel18"},
                  {"sKorobOtlivbut", "2. Степень коробления отливки", "obodok3_2", "sPanel21"}};
    // The button and frame columns sit 6 px apart, as on the other step pages; here they are 48
    // and 42.
    l.buttonX = 48;
    l.frameX = 42;
    l.panelHeight = 553;
    l.left = {"sdalee3_1", "Перейти к следующему шагу", "Нажмите для продолжения"};
    l.right = {"snazad1", "Назад", "Нажмите для возврата на предыдущий шаг"};
    l.progressNames = {"step3_1", "step3_2"};
    // Two progress segments of 200 px start at 2 and 201.
    l.progressX = {2, 201};
    l.progressWidth = 200;
    return l;
}

} // namespace

Step2Page::Step2Page(TForm1 &form) : StepPage(pageFrame(), form)
{
    // The forward button starts disabled.
    leftButton()->setEnabled(false);
}
