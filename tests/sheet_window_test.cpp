// The trial sheet beside the window, as a technician drives it: Ctrl+P, the
// boxes, 复制 read back from the clipboard, the PDF read back by pdftotext.
#include "sheet_window.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

namespace vendrasil {
namespace {

// Works the main window and its sheet as a user would and reads the result back as text. The sheet
// is opened by key and then looked up among the application's top-level widgets; the calculation
// goes through the main window's own button, so figures reach the sheet by the same path as in
// use. Boxes are found by object name and filled by key presses, so that whatever filters their
// input has its say.
class SheetTest : public WindowTest {
protected:
    // Null when no visible top-level widget has the sheet's title, or when the one found is not a
    // SheetWindow, so a test asserts on the result before using it.
    SheetWindow* openByKey()
    {
        showActive();
        // The key goes to an edit box, so the shortcut has to work from inside a box as well.
        QTest::keyClick(box("FmK"), Qt::Key_P, Qt::ControlModifier);
        // topLevelWidgets() returns a new list at each call; begin and end must come from this one
        // copy.
        const auto windows = QApplication::topLevelWidgets();
        const auto found = std::find_if(windows.begin(), windows.end(), [](QWidget* w) {
            return w->isVisible() && w->windowTitle() == QStringLiteral("试配与计算书");
        });
        return found == windows.end() ? nullptr : dynamic_cast<SheetWindow*>(*found);
    }
    // A shortcut is the active window's.
    void showActive()
    {
        window_.show();
        window_.activateWindow();
        // The outcome of the wait is dropped: a window that stays inactive shows up in the test as
        // a shortcut without effect.
        static_cast<void>(QTest::qWaitForWindowActive(&window_));
    }
    void calculate() { unit<QPushButton>("按钮1")->click(); }
    QString shown(SheetWindow* sheet) const { return sheet->findChild<QTextEdit*>()->toPlainText(); }
    template <typename T = QLineEdit> T* sheetBox(SheetWindow* sheet, const char* name) const
    {
        return sheet->findChild<T*>(QString::fromUtf8(name));
    }
    // Replaces a box's text as a user does: everything selected, then typed.
    static void Retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        // An empty text has no key to press, so the selection is deleted with Backspace; otherwise
        // the old text would stay.
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            Type(edit, text);
    }
};

// pdftotext's text of a PDF, and its number of pages; empty where poppler's
// tools are missing.
std::pair<QString, int> ReadPdf(const QString& path)
{
    QProcess text;
    // The final "-" sends the text to standard output, and -layout keeps the cells of a table row
    // on one line.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // waitForFinished is false for a program that did not start as well as for a timeout, so a
    // missing tool gives an empty text and 0 pages.
    if (!text.waitForFinished(30000) || text.exitCode() != 0) return {};
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    // A failure of pdfinfo leaves nothing to match and a count of 0 beside a text that is not
    // empty, so the test fails on the page count instead of skipping.
    info.waitForFinished(30000);
    const auto pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAll()));
    return {QString::fromUtf8(text.readAllStandardOutput()),
            pages.hasMatch() ? pages.captured(1).toInt() : 0};
}

TEST_F(SheetTest, CtrlPOpensItBesideTheWindowWhichFollowsEachClick)
{
    // findChildren goes through all descendants, so a sheet made a child of the window would raise
    // this count.
    const auto unitsBefore = window_.findChildren<QWidget*>().size();
    SheetWindow* sheet = openByKey();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(window_.findChildren<QWidget*>().size(), unitsBefore) << "the main window's units are its own";
    EXPECT_EQ(shown(sheet).trimmed(), QStringLiteral("先计算出配合比"));
    // The sheet is already open here, so the click itself has to refresh it: 241.69 kg of cement
    // and 10% more is 265.859, shown as 265.86.
    calculate();
    EXPECT_TRUE(shown(sheet).contains(QStringLiteral("265.86"))) << shown(sheet).toStdString();
    // Each box with its accessible name and first text.
    for (const auto& [name, first] : {std::pair{"试配量", "10"},
                                      {"含水率", "0"},
                                      {"每袋水泥", "50"},
                                      {"实测表观密度", ""},
                                      {"工程名称", ""},
                                      {"使用部位", ""}}) {
        QLineEdit* edit = sheetBox(sheet, name);
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_EQ(edit->accessibleName(), QString::fromUtf8(name));
        EXPECT_EQ(edit->text(), QString::fromUtf8(first)) << name;
    }
    EXPECT_EQ(sheetBox<QComboBox>(sheet, "选定配合比")->accessibleName(), QStringLiteral("选定配合比"));

    // The figures follow the boxes at once; a letter does not get in.
    Retype(sheetBox(sheet, "含水率"), QStringLiteral("3"));
    Type(sheetBox(sheet, "含水率"), QStringLiteral("a"));
    EXPECT_EQ(sheetBox(sheet, "含水率")->text(), QStringLiteral("3"));
    // 3% moisture on 1450 kg of dry sand: 1450 × 1.03 = 1493.5.
    EXPECT_TRUE(shown(sheet).contains(QStringLiteral("1493.5"))) << shown(sheet).toStdString();
    Retype(sheetBox(sheet, "实测表观密度"), QStringLiteral("2100"));
    // The factor 2100 / 2030 is rounded to 1.034 first, and 241.69 × 1.034 = 249.907 gives 249.91.
    EXPECT_TRUE(shown(sheet).contains(QStringLiteral("249.91")));
    // Index 1 is the mix with more cement. The expected heading stops short of its closing bracket
    // because the heading goes on after the mix's name.
    sheetBox<QComboBox>(sheet, "选定配合比")->setCurrentIndex(1);
    EXPECT_TRUE(shown(sheet).contains(QStringLiteral("七、施工配合比（水泥用量增加10%")));

    // A second design: the window's new result reaches the open sheet.
    box("Fm0")->clear();
    // A value standing in a result box counts as typed in, so the first design's results are
    // cleared for the click to work them out from the new strength.
    box("水泥用量C")->clear();
    box("掺合料D")->clear();
    box("FmK")->setText(QStringLiteral("10"));
    calculate();
    // 10 + 0.645 × 1.88 = 11.2126, shown as 11.21.
    EXPECT_TRUE(shown(sheet).contains(QStringLiteral("= 11.21 MPa"))) << shown(sheet).toStdString();

    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(SheetTest, TheContextMenuOutsideTheBoxesAndTheButtonsTipOfferIt)
{
    EXPECT_TRUE(unit<QPushButton>("按钮1")->toolTip().contains(QStringLiteral("Ctrl+P")));
    EXPECT_TRUE(unit<QPushButton>("按钮1")->toolTip().contains(QStringLiteral("试配与计算书")));
    calculate();
    showActive();
    // A right click on a label: the window's menu, its two entries with their keys.
    QStringList offered;
    // Queued before the event is sent, because the menu is up only while sendEvent runs: the
    // lambda has to read and close it from within, and `offered` is compared straight afterwards.
    QTimer::singleShot(0, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without a menu the list stays empty and the comparison below fails, with no null pointer
        // followed.
        if (menu == nullptr) return;
        for (QAction* action : menu->actions())
            offered << action->text() + QLatin1Char('|') + action->shortcut().toString();
        // Triggering the first entry is what opens the sheet looked for at the end of the test;
        // closing the menu then lets sendEvent return.
        menu->actions().front()->trigger();
        menu->close();
    });
    QWidget* label = unit("标签13");
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), label->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(label, &event);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("试配与计算书…|Ctrl+P"),
                                    QStringLiteral("复制配合比|Ctrl+Shift+C")}));
    const auto windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::any_of(windows.begin(), windows.end(), [](QWidget* w) {
        return w->isVisible() && w->windowTitle() == QStringLiteral("试配与计算书");
    }));
}

TEST_F(SheetTest, CopyPutsCellsOnTheClipboardAsTextAndHtml)
{
    calculate();
    showActive();
    QTest::keyClick(box("FmK"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The clipboard owns this object and may replace it at the next copy, so the sheet's copy is
    // fetched anew further down.
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    // Tabs part the cells and a newline ends each row; the leading tab is the empty corner cell
    // above the row names.
    EXPECT_EQ(
        copied->text(),
        QStringLiteral(
            "\t水泥\t石灰膏\t干砂\t水\n配合比\t1\t0.24\t6\t1.16\n材料用量Kg\t241.69\t58.31\t1450\t280\n"));
    EXPECT_TRUE(copied->html().contains(QStringLiteral("<td align=\"center\">241.69</td>")));

    SheetWindow* sheet = openByKey();
    ASSERT_NE(sheet, nullptr);
    for (auto* button : sheet->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("复制")) button->click();
    // Were no button named 复制, the clipboard would still hold the small table, and the check of
    // the title would fail.
    const QString text = QApplication::clipboard()->mimeData()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("水泥混合砂浆配合比计算书\n")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("水泥用量减少10%\t217.52\t82.48\t1450\t280\t1 : 0.38 : 6.67 : 1.29\n")));
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->html().contains(QStringLiteral("<table")));
}

TEST_F(SheetTest, ThePdfHoldsTheSheetOnOnePageAndNoMarkOfABadBox)
{
    QTemporaryDir folder;
    SheetWindow* sheet = openByKey();
    ASSERT_NE(sheet, nullptr);
    calculate();
    Retype(sheetBox(sheet, "含水率"), QStringLiteral("3"));
    Retype(sheetBox(sheet, "实测表观密度"), QStringLiteral("2100"));
    Retype(sheetBox(sheet, "工程名称"), QStringLiteral("某住宅楼"));
    const QString good = folder.filePath(QStringLiteral("good.pdf"));
    ASSERT_TRUE(sheet->writePdf(good));
    // The temporary folder goes away with the test, so a copy is kept where SCREENSHOTS names a
    // folder.
    if (!qEnvironmentVariable("SCREENSHOTS").isEmpty())
        QFile::copy(good, QDir(qEnvironmentVariable("SCREENSHOTS")).filePath(QStringLiteral("sheet.pdf")));
    const auto [text, pages] = ReadPdf(good);
    // GTEST_SKIP returns from the test, so the checks below, those of the preview and the missing
    // folder included, run only where pdftotext does.
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_EQ(pages, 1);
    for (const char* figure : {"水泥混合砂浆配合比计算书", "某住宅楼", "23800 / 98.475", "265.86", "217.52",
                               "2.417", "1493.5", "236.5", "12.1", "249.91", "审核"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(figure))) << figure << "\n" << text.toStdString();
    // These are texts of the main window; finding them would mean that more than the sheet was
    // printed.
    EXPECT_FALSE(text.contains(QStringLiteral("退出")) || text.contains(QStringLiteral("砂浆配置强度MPa")))
        << "nothing of the window";

    // Three bad boxes at once: writing still succeeds, and the PDF carries a message for each in
    // place of its figures.
    Retype(sheetBox(sheet, "试配量"), QStringLiteral("0"));
    Retype(sheetBox(sheet, "含水率"), QStringLiteral("100"));
    Retype(sheetBox(sheet, "实测表观密度"), QStringLiteral("∞"));
    const QString bad = folder.filePath(QStringLiteral("bad.pdf"));
    ASSERT_TRUE(sheet->writePdf(bad));
    const QString badText = ReadPdf(bad).first;
    for (const char* said :
         {"试配量应填大于零的数", "含水率应填 0 或大于 0、小于 100 的数", "实测表观密度应填大于零的数"})
        EXPECT_TRUE(badText.contains(QString::fromUtf8(said))) << said << "\n" << badText.toStdString();
    // The ∞ typed above must not be repeated in the PDF either.
    EXPECT_FALSE(badText.contains(QStringLiteral("∞")) || badText.contains(QStringLiteral("非数字")));

    // 打印… shows the sheet in a print preview, from which the system's dialog prints.
    QString previewed;
    // The preview is modal and holds up the click that opens it, so its closing is queued first.
    // Without a preview the title stays empty and the comparison fails.
    QTimer::singleShot(0, [&previewed] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            previewed = modal->windowTitle();
            modal->close();
        }
    });
    for (auto* button : sheet->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("打印…")) button->click();
    EXPECT_EQ(previewed, QStringLiteral("打印预览 — 水泥混合砂浆配合比计算书"));

    // A folder that cannot be written is no PDF, and says so.
    EXPECT_FALSE(sheet->writePdf(folder.filePath(QStringLiteral("missing/sheet.pdf"))));

    const QString shots = qEnvironmentVariable("SCREENSHOTS");
    if (!shots.isEmpty()) sheet->grab().save(QDir(shots).filePath(QStringLiteral("sheet_window.png")));
}

} // namespace
} // namespace vendrasil
