/*
 * Describes step 1's frame as a StepFrameLayout value and passes it to the StepPage base at
 * construction. The frame has three sub-steps, a help text, a forward button and an exit button.
 */
#include "step1/Step1Page.h"

#include "widgets/CommandButton.h"

namespace {

StepFrameLayout pageFrame()
{
    StepFrameLayout l;
    l.pageName = QStringLiteral("shag1");
    l.title = QStringLiteral("Расчет класса размерной точности и \r\nстепени точности поверхностей отливки");
    l.helpPanelName = QStringLiteral("sPanel1");
    l.helpLabelName = QStringLiteral("LabelHelp");
    // The \r\n breaks wrap the help text by hand, so a changed text needs its lines broken again.
    l.helpText = QStringLiteral("Для того, чтобы найти класс \r\nразмерной точности отливки, в \r\nпервом пункте выберите \r\n"
                                "необходимый процесс литья. \r\nЗатем перейдите к выбору типа \r\nсплава отливки. После чего, \r\n"
                                "необходимо задать размер\r\nотливки.");
    l.subSteps = {{"texprocbut", "1. Технологический процесс", "obodok1_1", "sPanel2"},
                  {"tipsplavabut", "2. Тип сплава отливки", "obodok1_2", "sPanel3"},
                  {"razmerbut", "3. Размер отливки", "obodok1_3", "sPanel8"}};
    l.buttonX = 47;
    l.frameX = 41;
    l.panelHeight = 553;
    l.left = {"sdalee1", "Перейти к следующему шагу", "Нажмите для продолжения"};
    l.right = {"sexit", "Выход", "Нажмите, чтобы покинуть программу"};
    // Three progress segments of 130 px each sit side by side at 0, 130 and 260.
    l.progressNames = {"step1_1", "step1_2", "step1_3"};
    l.progressX = {0, 130, 260};
    l.progressWidth = 130;
    return l;
}

} // namespace

Step1Page::Step1Page(TForm1 &form) : StepPage(pageFrame(), form)
{
    // The forward button starts disabled.
    leftButton()->setEnabled(false);
}
