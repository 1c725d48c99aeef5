// What the window does: the click, Enter, Tab, its buttons and colours, its menu.
#include "window_test_support.h"

namespace vendrasil {
namespace {

TEST_F(WindowTest, ClickFillsTheResultsOfTheWorkedExample)
{
    QTest::mouseClick(unit("按钮1"), Qt::LeftButton);
    const std::vector<std::pair<std::string_view, QString>> expected = {
        {"Fm0", "8.71"},    {"水泥用量C", "241.69"}, {"掺合料D", "58.31"}, {"砂子用量S", "1450"},
        {"复泥", "241.69"}, {"复石", "58.31"},       {"复砂", "1450"},     {"复水", "280"},
        {"水泥", "1"},      {"石灰膏", "0.24"},      {"干砂", "6"},        {"水", "1.16"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(box(name)->text(), text) << name;
}

// A design by JGJ/T 98-2010, as the box's tip tells it: the trial strength
// k·f2 typed in (M7.5, construction level 一般, k = 1.20: 9.0), the total of
// cement and lime paste 350 kg, the rest as the defaults. Cement
// 1000 (9.0 + 15.09) / (3.03 x 32.5) = 244.63 kg, lime paste 350 - 244.63.
TEST_F(WindowTest, TrialStrengthOfTheLaterStandardTypedIn)
{
    for (const QString& words : {box("Fm0")->toolTip(), box("Fm0")->accessibleDescription()}) {
        EXPECT_TRUE(words.contains("JGJ/T 98-2010")) << words.toStdString();
        EXPECT_TRUE(words.contains("优良、一般、较差时 k 取 1.15、1.20、1.25")) << words.toStdString();
        EXPECT_TRUE(words.contains("1.20 × 7.5 = 9.0")) << words.toStdString();
        EXPECT_TRUE(words.contains("总量Q 填 350")) << words.toStdString();
    }
    box("Fm0")->setFocus();
    Type(box("Fm0"), "9.0");
    box("掺合料Q")->setFocus();
    box("掺合料Q")->selectAll();
    Type(box("掺合料Q"), "350");
    QTest::mouseClick(unit("按钮1"), Qt::LeftButton);
    const std::vector<std::pair<std::string_view, QString>> expected = {
        {"Fm0", "9.0"},     {"水泥用量C", "244.63"}, {"掺合料D", "105.37"}, {"水泥", "1"},
        {"石灰膏", "0.43"}, {"干砂", "5.93"},        {"水", "1.14"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(box(name)->text(), text) << name;
}

// A result too long for its box shows its first digits, as a number is read.
TEST_F(WindowTest, LongResultsShowTheirStart)
{
    box("水泥用量C")->setText("123456789.125");
    QTest::mouseClick(unit("按钮1"), Qt::LeftButton);
    for (std::string_view name : {"复泥", "掺合料D", "复石"}) {
        QLineEdit* result = box(name);
        ASSERT_GT(result->fontMetrics().horizontalAdvance(result->text()), result->width()) << name;
        EXPECT_EQ(result->cursorPosition(), 0) << name;
    }
}

// Enter on the focused exit button ends the program, as Space does; it does
// not compute.
TEST_F(WindowTest, EnterOnTheExitButtonExits)
{
    window_.show();
    QSignalSpy exits(&window_, &MainWindow::exitRequested);
    box("水泥用量C")->clear();
    auto* exit = unit<QPushButton>("按钮3");
    exit->setFocus();
    QTest::keyClick(exit, Qt::Key_Return);
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(box("水泥用量C")->text(), "");
}

// Only Enter and Return compute, from any field; other keys edit or move.
TEST_F(WindowTest, OnlyEnterComputes)
{
    struct KeyCase {
        Qt::Key key;
        bool computes;
    };
    const KeyCase cases[] = {
        {Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Space, false}, {Qt::Key_Escape, false},
        {Qt::Key_Tab, false},   {Qt::Key_Up, false},   {Qt::Key_F5, false},    {Qt::Key_A, false},
    };
    window_.show();
    for (const auto& [key, computes] : cases) {
        for (std::string_view name : {"Fm0", "用水量", "复水"}) {
            SCOPED_TRACE(std::string(name) + " key " + std::to_string(key));
            box("水泥用量C")->clear();
            box(name)->setFocus();
            QTest::keyClick(box(name), key);
            EXPECT_EQ(box("水泥用量C")->text(), computes ? "241.69" : "");
        }
    }
}

// The calculate button is drawn as the default one, the button Enter works;
// the exit button is drawn as a plain button.
TEST_F(WindowTest, CalculateIsDrawnAsTheDefaultButton)
{
    window_.show();
    const auto plainLike = [](QPushButton* button) {
        QPushButton plain(button->text(), button->parentWidget());
        plain.setGeometry(button->geometry());
        // A button Enter clicks when it has the focus leaves room for the
        // default button's frame, in the classic style.
        plain.setAutoDefault(button->autoDefault());
        plain.show();
        return plain.grab().toImage();
    };
    auto* calculate = unit<QPushButton>("按钮1");
    auto* exit = unit<QPushButton>("按钮3");
    EXPECT_NE(calculate->grab().toImage(), plainLike(calculate));
    EXPECT_EQ(exit->grab().toImage(), plainLike(exit));
}

// The classic look the program sets up, as these tests see it: an edit box
// sits in a sunken frame two pixels deep, its inner line darker than its
// outer one, on the left edge as on the top.
TEST_F(WindowTest, EditBoxesSitInTheClassicSunkenFrame)
{
    window_.show();
    const QImage image = box("用水量")->grab().toImage();
    const int inside = qGray(image.pixel(3, 3)); // inside the frame, before the text
    for (const auto& [outer, inner] :
         {std::pair{image.pixel(0, image.height() / 2), image.pixel(1, image.height() / 2)},
          std::pair{image.pixel(image.width() / 2, 0), image.pixel(image.width() / 2, 1)}}) {
        EXPECT_LT(qGray(outer), inside);
        EXPECT_LT(qGray(inner), qGray(outer));
    }
}

// Black on white whatever the desktop's colours.
TEST_F(WindowTest, BoxesStayBlackOnWhiteUnderADarkPalette)
{
    // The application's palette is put back however the test ends.
    struct PaletteKept {
        QPalette original = QApplication::palette();
        ~PaletteKept() { QApplication::setPalette(original); }
    } kept;
    QPalette dark = kept.original;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    QApplication::setPalette(dark);
    MainWindow window;
    window.show();
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->setText("8");
        const QImage image = edit->grab().toImage();
        EXPECT_EQ(QColor(image.pixel(image.width() / 4, image.height() / 2)), QColor(Qt::white));
        const auto [first, last] = InkColumns(image);
        EXPECT_LE(first, last) << "the digit is drawn";
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::black));
    }
}

// The toolkit's own words are Chinese in every locale; also run under
// LANG=C and LANG=zh_CN.UTF-8.
TEST_F(WindowTest, ContextMenuSpeaksChinese)
{
#ifdef VENDRASIL_NO_BUNDLED_TRANSLATIONS
    if (QCoreApplication::translate("QLineEdit", "Select All") == QLatin1String("Select All"))
        GTEST_SKIP() << "built without the toolkit's Chinese texts, and this Qt has none installed";
#endif
    auto* edit = static_cast<DecimalLineEdit*>(box("FmK"));
    std::unique_ptr<QMenu> menu(edit->createEntryContextMenu());
    QStringList words;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) words << action->text().section(u'\t', 0, 0);
    EXPECT_EQ(words,
              QStringList({"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)", "删除", "全选"}));
}

TEST_F(WindowTest, TabFollowsReadingOrderAndLabelsNameTheFields)
{
    // As one reads: row by row, the two columns of 计算参数 side by side,
    // then the buttons.
    constexpr std::string_view kReadingOrder[] = {
        "Fm0",     "FmK",         "标准差",   "特征系数A", "掺合料Q", "特征系数B", "水泥用量C", "富裕系数RC",
        "掺合料D", "水泥强度MPa", "砂子密度", "砂子用量S", "用水量",  "水泥",      "石灰膏",    "干砂",
        "水",      "复泥",        "复石",     "复砂",      "复水",    "按钮1",     "按钮3",
    };
    QWidget* widget = box("Fm0");
    for (std::string_view name : kReadingOrder) {
        EXPECT_EQ(widget->objectName().toStdString(), name);
        widget = widget->nextInFocusChain();
        while (widget->focusPolicy() == Qt::NoFocus)
            widget = widget->nextInFocusChain();
    }
    EXPECT_EQ(box("Fm0")->accessibleName(), "砂浆配置强度MPa");
    EXPECT_EQ(unit<QLabel>("标签1")->buddy(), box("Fm0"));
    EXPECT_EQ(box("砂子密度")->accessibleName(), "砂子密度：");
    EXPECT_EQ(box("干砂")->accessibleName(), "配合比 干砂");
    EXPECT_EQ(box("复水")->accessibleName(), "材料用量Kg 水");
    for (QLineEdit* edit : window_.findChildren<QLineEdit*>())
        EXPECT_FALSE(edit->accessibleName().isEmpty()) << edit->objectName().toStdString();
}

} // namespace
} // namespace vendrasil
