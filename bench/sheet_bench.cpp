// What the trial sheet costs against the click it follows: the sheet made as
// a document, the window opened, and its figures following a typed key.
// Run on Qt's offscreen platform (set here unless the caller sets another).
#include "field_table.h"
#include "main_window.h"
#include "mix_proportion.h"
#include "program.h"
#include "sheet_window.h"
#include "trial_sheet.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace vendrasil;

FieldTextArray ClickedTexts()
{
    MemoryFieldTexts fields(InitialTexts());
    CalculateMixProportion(fields);
    return fields.Texts();
}

// The click itself, through the window's boxes.
void WindowClick(benchmark::State& state)
{
    MainWindow window;
    auto* button = window.findChild<QPushButton*>(QStringLiteral("按钮1"));
    for (auto _ : state)
        button->click();
}
BENCHMARK(WindowClick);

// The sheet as a document and as HTML, with no toolkit.
void SheetDocumentAndHtml(benchmark::State& state)
{
    const FieldTextArray window = ClickedTexts();
    const SheetTexts boxes = InitialSheetTexts();
    for (auto _ : state)
        benchmark::DoNotOptimize(SheetPageHtml(MakeTrialSheet(window, boxes, "2027年1月3日")));
}
BENCHMARK(SheetDocumentAndHtml);

// Ctrl+P the first time: the sheet's window made, filled and shown.
void OpenSheet(benchmark::State& state)
{
    for (auto _ : state) {
        MainWindow window;
        window.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
        SheetWindow* sheet = window.openSheet();
        QApplication::processEvents();
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK(OpenSheet)->Unit(benchmark::kMillisecond);

// A key typed into 含水率: the sheet made again and shown.
void SheetFollowsAKey(benchmark::State& state)
{
    MainWindow window;
    window.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
    SheetWindow* sheet = window.openSheet();
    auto* moisture = sheet->findChild<QLineEdit*>(QStringLiteral("含水率"));
    int typed = 0;
    for (auto _ : state) {
        moisture->setText(QString::number(++typed % 9));
        QApplication::processEvents();
    }
}
BENCHMARK(SheetFollowsAKey)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareApplication();
    QApplication application(argc, argv);
    PrepareToolkit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
