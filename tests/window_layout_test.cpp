// The window as drawn: units, faces, texts and where they stand.
#include "window_test_support.h"

namespace vendrasil {
namespace {

TEST_F(WindowTest, MatchesTheLayoutAsDrawn)
{
    EXPECT_EQ(window_.windowTitle(), ToQString(reference::kCaption));
    EXPECT_EQ(window_.size(), QSize(reference::kClientWidth, reference::kClientHeight));
    EXPECT_EQ(window_.minimumSize(), window_.maximumSize()) << "not resizable";
    EXPECT_FALSE(window_.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window_.findChildren<QWidget*>().size(), static_cast<qsizetype>(reference::kUnits.size()));
    ASSERT_EQ(reference::kUnits.size(), 47U);
    for (const reference::Unit& expected : reference::kUnits) {
        SCOPED_TRACE(std::string(expected.name));
        QWidget* widget = unit(expected.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->inherits(ClassOf(expected.kind))) << widget->metaObject()->className();
        const QWidget* parent = expected.parent.empty() ? &window_ : unit(expected.parent);
        EXPECT_EQ(widget->parentWidget(), parent);
        EXPECT_EQ(widget->geometry(), QRect(expected.left, expected.top, expected.width, expected.height));
        EXPECT_EQ(TextOf(widget), ToQString(expected.text));
        EXPECT_TRUE(widget->isVisibleTo(&window_));
        EXPECT_TRUE(widget->isEnabled());
        if (expected.kind == reference::Kind::GroupBox) {
            EXPECT_EQ(widget->font().family(), ToQString(reference::kGroupFace));
            EXPECT_EQ(widget->font().pixelSize(), reference::kGroupPixelSize);
            EXPECT_EQ(qt::OpenTypeWeight(widget->font()), reference::kGroupWeight);
        }
    }
    EXPECT_EQ(qt::PixmapOf(*unit<QLabel>("图片框1")).size(), QSize(100, 105));
    const QImage picture(":/vendrasil/bricks.png");
    EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
    EXPECT_EQ(picture.colorCount(), 256);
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
    for (const reference::Unit& expected : reference::kUnits) {
        SCOPED_TRACE(std::string(expected.name));
        const QFont font = unit(expected.name)->font();
        if (expected.parent.empty() && expected.kind != reference::Kind::GroupBox) {
            EXPECT_EQ(font, QApplication::font());
            continue;
        }
        EXPECT_EQ(font.family(), "宋体");
        EXPECT_EQ(font.pixelSize(), 16);
        EXPECT_EQ(qt::OpenTypeWeight(font), 400);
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
        EXPECT_LE(metrics.tightBoundingRect(label->text()).height(), label->height())
            << "the ideographs are not cut";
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

// The characters of `text` that `font` draws with no glyph, fallback faces
// included, each with the face that was asked for it.
QStringList Undrawable(const QString& text, const QFont& font)
{
    QStringList missing;
    for (const char32_t character : text.toUcs4()) {
        const QString one = QString::fromUcs4(&character, 1);
        QTextLayout layout(one, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const auto glyphs = run.glyphIndexes();
            const bool drawn =
                std::all_of(glyphs.begin(), glyphs.end(), [](quint32 glyph) { return glyph != 0; }) &&
                run.rawFont().supportsCharacter(character);
            if (!drawn) missing << QStringLiteral("%1 (%2)").arg(one, run.rawFont().familyName());
        }
    }
    return missing;
}

// Also run under font set-ups without AR PL UMing: every character of every
// text the window shows, the marks and digits of the edit boxes included,
// is drawn by some installed face.
TEST_F(WindowTest, EveryCharacterHasAGlyph)
{
    for (QWidget* widget : window_.findChildren<QWidget*>()) {
        QString text = TextOf(widget);
        if (qobject_cast<QLineEdit*>(widget) != nullptr) text = QStringLiteral("0123456789.-+eE∞非数字");
        SCOPED_TRACE(widget->objectName().toStdString());
        const QStringList missing = Undrawable(text, widget->font());
        EXPECT_TRUE(missing.isEmpty())
            << "no glyph for " << missing.join(u' ').toStdString() << " in the face of "
            << QFontInfo(widget->font()).family().toStdString();
    }
}

// Also run with QT_SCALE_FACTOR 1.5 and 2 (with EveryTextFitsItsUnit): the
// window comes up at that device pixel ratio, and geometry and font metrics,
// as Qt computes them there in logical pixels, still fit. Whether a glyph is
// clipped in device pixels is not seen.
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

// A label beside a field ends next to it; a column heading stands centred
// over its column, as does the line under the buttons.
TEST_F(WindowTest, LabelsEndBesideTheirFieldsAndHeadingsAreCentred)
{
    window_.show();
    for (QLabel* label : window_.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        SCOPED_TRACE(label->objectName().toStdString());
        const std::string name = label->objectName().toStdString();
        const bool heading = label->parentWidget() == &window_ || name == "标签14" || name == "标签15" ||
                             name == "标签16" || name == "标签17"; // the table's columns
        const auto [first, last] = InkColumns(label->grab().toImage());
        ASSERT_LE(first, last) << "no ink";
        if (heading) {
            EXPECT_NEAR((first + last + 1) / 2.0, label->width() / 2.0, 2.0);
        } else {
            // The ink of the last character may stop short of its advance:
            // the full-width colon sits in the left half of its cell.
            const int bearing = std::max(0, QFontMetrics(label->font()).rightBearing(label->text().back()));
            EXPECT_GE(last, label->width() - 3 - bearing) << "ends at its right edge";
            EXPECT_GT(first, 0) << "begins inside the label";
        }
    }
}

} // namespace
} // namespace vendrasil
