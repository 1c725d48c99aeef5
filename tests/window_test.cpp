#include "main_window.h"
#include "program.h"
#include "qt_text.h"
#include "unit_table.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <string>
#include <utility>
#include <vector>

namespace vendrasil {
namespace {

class WindowTest : public testing::Test {
protected:
    template <typename T = QWidget> T* unit(std::string_view name) const
    {
        return window_.findChild<T*>(ToQString(name));
    }
    QLineEdit* box(std::string_view name) const { return unit<QLineEdit>(name); }

    MainWindow window_;
};

// Types text key by key, as a keyboard or an input method in direct mode does.
void Type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

const char* KindName(UnitKind kind)
{
    switch (kind) {
    case UnitKind::GroupBox: return "QGroupBox";
    case UnitKind::PictureBox: return "QLabel";
    case UnitKind::PushButton: return "QPushButton";
    case UnitKind::TextLabel: return "QLabel";
    case UnitKind::EditBox: return "QLineEdit";
    }
    return "";
}

TEST_F(WindowTest, HasExactlyTheDeclaredUnits)
{
    const QList<QWidget*> widgets = window_.findChildren<QWidget*>();
    EXPECT_EQ(widgets.size(), 47);
    ASSERT_EQ(kUnits.size(), 47U);
    for (const UnitDefinition& definition : kUnits) {
        SCOPED_TRACE(std::string(definition.name));
        QWidget* widget = unit(definition.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->inherits(KindName(definition.kind)));
        const QWidget* expectedParent = definition.parent.empty() ? &window_ : unit(definition.parent);
        EXPECT_EQ(widget->parentWidget(), expectedParent);
        const auto& g = definition.geometry;
        EXPECT_EQ(widget->geometry(), QRect(g.left, g.top, g.width, g.height));
        EXPECT_TRUE(widget->isEnabled());
    }
}

// Spot checks of the units against the layout as drawn, independently of the table.
TEST_F(WindowTest, PlacesUnitsAsDrawn)
{
    EXPECT_EQ(window_.windowTitle(), "Vendrasil");
    EXPECT_EQ(window_.size(), QSize(461, 524));
    EXPECT_EQ(window_.minimumSize(), window_.maximumSize()) << "not resizable";
    EXPECT_FALSE(window_.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(unit<QGroupBox>("分组框2")->title(), "计算参数");
    EXPECT_EQ(unit<QPushButton>("按钮1")->text(), "计算配合比");
    EXPECT_EQ(unit<QPushButton>("按钮3")->geometry(), QRect(344, 480, 80, 32));
    EXPECT_EQ(unit<QLabel>("标签6")->text(), "富裕系数Rc");
    EXPECT_EQ(unit<QLabel>("标签11")->text(), "砂子密度：");
    EXPECT_EQ(unit("标签11")->geometry().right(), 256 + 64 - 1) << "right edge stays beside the field";
    EXPECT_EQ(box("复砂")->geometry(), QRect(245, 96, 57, 24));
    EXPECT_EQ(box("水")->mapTo(&window_, QPoint(0, 0)), QPoint(16 + 319, 336 + 58));
    EXPECT_EQ(unit<QLabel>("图片框1")->pixmap().size(), QSize(100, 105));
    const QImage picture(":/vendrasil/bricks.png");
    EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
    EXPECT_EQ(picture.colorCount(), 256);
}

TEST_F(WindowTest, StartsWithTheInitialTexts)
{
    const std::vector<std::pair<std::string_view, QString>> expected = {
        {"Fm0", ""},
        {"FmK", "7.5"},
        {"标准差", "1.88"},
        {"特征系数A", "3.03"},
        {"特征系数B", "15.09"},
        {"富裕系数RC", "1.0"},
        {"水泥强度MPa", "32.5"},
        {"掺合料Q", "300"},
        {"水泥用量C", ""},
        {"掺合料D", ""},
        {"砂子密度", "1450"},
        {"砂子用量S", ""},
        {"用水量", "280"},
        {"水泥", ""},
        {"石灰膏", ""},
        {"干砂", ""},
        {"水", ""},
        {"复泥", ""},
        {"复石", ""},
        {"复砂", ""},
        {"复水", ""},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(box(name)->text(), text) << name;
}

TEST_F(WindowTest, EditBoxesAreCentredUnlimitedAndEditable)
{
    for (QLineEdit* edit : window_.findChildren<QLineEdit*>()) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_EQ(edit->alignment(), Qt::AlignCenter);
        EXPECT_EQ(edit->maxLength(), std::numeric_limits<int>::max());
        EXPECT_FALSE(edit->isReadOnly());
        EXPECT_TRUE(edit->hasFrame());
        EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::black));
    }
}

TEST_F(WindowTest, GroupsUseTheSongFaceAndTheRestTheDefaultFont)
{
    for (const UnitDefinition& definition : kUnits) {
        SCOPED_TRACE(std::string(definition.name));
        const QFont font = unit(definition.name)->font();
        if (definition.parent.empty() && definition.kind != UnitKind::GroupBox) {
            EXPECT_EQ(font, QApplication::font());
            continue;
        }
        EXPECT_EQ(font.family(), "宋体");
        EXPECT_EQ(font.pixelSize(), 16);
        EXPECT_EQ(font.weight(), 400);
        EXPECT_EQ(QFontInfo(font).family(), "AR PL UMing CN") << "the Song face is substituted";
    }
}

TEST_F(WindowTest, EveryTextFitsItsUnit)
{
    for (QLabel* label : window_.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        SCOPED_TRACE(label->text().toStdString());
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
        EXPECT_LE(metrics.ascent(), label->height()) << "the ideographs are not cut";
    }
    for (QGroupBox* group : window_.findChildren<QGroupBox*>()) {
        const QFontMetrics metrics(group->font());
        EXPECT_LE(metrics.horizontalAdvance(group->title()) + 16, group->width());
    }
    for (QPushButton* button : window_.findChildren<QPushButton*>()) {
        const QFontMetrics metrics(button->font());
        EXPECT_LE(metrics.horizontalAdvance(button->text()) + 8, button->width());
    }
}

// Also run with QT_SCALE_FACTOR 1.5 and 2, where fonts are rendered at
// larger pixel sizes and their metrics rounded differently.
TEST_F(WindowTest, UnitsStayInsideTheirParentsAndApart)
{
    window_.show();
    EXPECT_DOUBLE_EQ(window_.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    const QList<QWidget*> units = window_.findChildren<QWidget*>();
    for (QWidget* widget : units) {
        const QString name = widget->objectName();
        EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry())) << name.toStdString();
        for (QWidget* other : units) {
            if (other == widget || other->parentWidget() != widget->parentWidget()) continue;
            EXPECT_FALSE(widget->geometry().intersects(other->geometry()))
                << name.toStdString() << " overlaps " << other->objectName().toStdString();
        }
    }
}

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

TEST_F(WindowTest, EnterInAnyFieldComputes)
{
    for (std::string_view name : {"Fm0", "用水量", "复水"}) {
        box("水泥用量C")->clear();
        box(name)->setFocus();
        QTest::keyClick(box(name), Qt::Key_Return);
        EXPECT_EQ(box("水泥用量C")->text(), "241.69") << name;
    }
}

struct TypingCase {
    QString typed;
    QString shown;
};

TEST_F(WindowTest, TypingAdmitsOnlyADecimalNumber)
{
    const TypingCase cases[] = {
        {"7.5", "7.5"},       {"-7.5", "-7.5"}, {"a7b.c5", "7.5"}, {"1.2.3", "1.23"},
        {"5-", "5"},          {"--5", "-5"},    {"1e5", "15"},     {"１２．５", "12.5"},
        {"３。１４", "3.14"}, {"－２", "-2"},   {"1,5", "15"},     {"∞", ""},
    };
    QLineEdit* edit = box("Fm0");
    for (const auto& [typed, shown] : cases) {
        edit->clear();
        Type(edit, typed);
        EXPECT_EQ(edit->text(), shown) << typed.toStdString();
    }
}

TEST_F(WindowTest, PastedAndInputMethodTextIsConvertedOrRefused)
{
    QLineEdit* edit = box("FmK");
    const TypingCase pasted[] = {{" ７.５ ", "7.5"}, {"12.5", "12.5"}, {"abc", ""}, {"1e5", ""}};
    for (const auto& [text, shown] : pasted) {
        edit->clear();
        QApplication::clipboard()->setText(text);
        edit->paste();
        EXPECT_EQ(edit->text(), shown) << text.toStdString();
    }

    edit->clear();
    edit->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("１０．２５"));
    QApplication::sendEvent(edit, &commit);
    EXPECT_EQ(edit->text(), "10.25");
}

TEST_F(WindowTest, TextsTheProgramWroteStayEditable)
{
    box("水泥强度MPa")->setText("0");
    box("用水量")->clear();
    QTest::mouseClick(unit("按钮1"), Qt::LeftButton);
    ASSERT_EQ(box("掺合料D")->text(), "-∞");
    ASSERT_EQ(box("水")->text(), "非数字");

    QLineEdit* admixture = box("掺合料D");
    admixture->end(false);
    QTest::keyClick(admixture, Qt::Key_Backspace);
    EXPECT_EQ(admixture->text(), "-");
    Type(admixture, "x5");
    EXPECT_EQ(admixture->text(), "-5");

    QLineEdit* water = box("水");
    water->setCursorPosition(1);
    QTest::keyClick(water, Qt::Key_Backspace);
    EXPECT_EQ(water->text(), "数字");
    Type(water, "7");
    EXPECT_EQ(water->text(), "数字") << "no digit goes into a text that is not a number";
    water->selectAll();
    Type(water, "7");
    EXPECT_EQ(water->text(), "7");
}

TEST_F(WindowTest, TabFollowsReadingOrderAndLabelsNameTheFields)
{
    QWidget* widget = box("Fm0");
    for (std::string_view name : kTabOrder) {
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

TEST_F(WindowTest, EveryFieldTellsWhatItExpects)
{
    for (QLineEdit* edit : window_.findChildren<QLineEdit*>())
        EXPECT_GT(edit->toolTip().size(), 10) << edit->objectName().toStdString();
    for (std::string_view name : {"Fm0", "水泥用量C", "掺合料D", "砂子用量S"})
        EXPECT_TRUE(box(name)->toolTip().contains("留空则按公式计算")) << name;
    EXPECT_FALSE(box("FmK")->toolTip().contains("留空则按公式计算"));
    EXPECT_TRUE(box("掺合料Q")->toolTip().contains("300～350 kg"));
    EXPECT_TRUE(box("特征系数A")->toolTip().contains("3.03"));
    EXPECT_TRUE(box("特征系数B")->toolTip().contains("−15.09"));
    EXPECT_TRUE(box("富裕系数RC")->toolTip().contains("1.0"));
}

// sigma without site statistics, MPa: JGJ 98-2000, by construction level and grade.
TEST_F(WindowTest, DeviationTipHoldsTheStandardsTable)
{
    const QStringList expected = {
        "施工水平", "M2.5", "M5",   "M7.5", "M10",  "M15",  "M20",  //
        "优良",     "0.50", "1.00", "1.50", "2.00", "3.00", "4.00", //
        "一般",     "0.62", "1.25", "1.88", "2.50", "3.75", "5.00", //
        "较差",     "0.75", "1.50", "2.25", "3.00", "4.50", "6.00",
    };
    QStringList cells;
    const QRegularExpression cell("<t[dh][^>]*>([^<]*)</t[dh]>");
    for (const auto& match : cell.globalMatch(box("标准差")->toolTip()))
        cells << match.captured(1);
    EXPECT_EQ(cells, expected);
}

TEST(ProgramTest, ExitButtonEndsTheProgramWithCodeZero)
{
    EXPECT_EXIT(
        {
            MainWindow window;
            QObject::connect(&window, &MainWindow::exitRequested, &ExitProgram);
            window.show();
            QTimer::singleShot(0, [&window] { window.findChild<QPushButton*>("按钮3")->click(); });
            const int code = QApplication::exec();
            std::exit(code);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ProgramTest, WithoutADisplayItSaysSoAndEnds)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(environment);
    program.start(VENDRASIL_PROGRAM, {});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no crash";
    EXPECT_EQ(program.exitCode(), 1);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(errors.contains("cannot open the display")) << errors.toStdString();
    EXPECT_EQ(errors.count('\n'), 2) << errors.toStdString();
}

} // namespace
} // namespace vendrasil

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
