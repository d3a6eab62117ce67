/*
 * Describes step 3's frame as a StepFrameLayout and passes it to the StepPage base. The frame has
 * three sub-steps (mass, nominal size, final machining), a help text, a forward button and a back
 * button.
 */
#include "step3/Step3Page.h"

#include "widgets/CommandButton.h"

namespace {

StepFrameLayout pageFrame()
{
    StepFrameLayout l;
    l.pageName = QStringLiteral("shag3");
    l.title = QStringLiteral("Расчет общего припуска на сторону");
    l.helpPanelName = QStringLiteral("sPanel24");
    l.helpText = QStringLiteral("Для того, чтобы расчитать общий\r\nприпуск на сторону отливки, \r\nнеобходимо ввести значение\r\n"
                                "массы и номинальных размеров\r\nотливки. После чего выбрать вид\r\nокончательной обработки\r\n ");
    l.subSteps = {{"MassaOtlivBut", "1. Масса отливки", "obodok4_1", "sPanel25"},
                  {"NomRazmerBut", "2. Номинальный размер", "obodok4_2", "sPanel26"},
                  {"VidObrBut", "3. Вид окончательной обработки", "obodok4_3", "sPanel27"}};
    l.buttonX = 47;
    l.frameX = 41;
    // The panel is 409 px tall, shorter than the 553 of steps 1 and 2.
    l.panelHeight = 409;
    l.left = {"sdalee4_1", "Перейти к следующему шагу", "Нажмите для продолжения"};
    l.right = {"snazad4_1", "Назад", "Нажмите для возврата на предыдущий шаг"};
    l.progressNames = {"step4_1", "step4_2", "step4_3"};
    // As on step 1, three progress segments of 130 px sit at 0, 130 and 260.
    l.progressX = {0, 130, 260};
    l.progressWidth = 130;
    return l;
}

} // namespace

Step3Page::Step3Page(TForm1 &form) : StepPage(pageFrame(), form)
{
    // The forward button starts disabled.
    leftButton()->setEnabled(false);
}
