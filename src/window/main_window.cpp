#include "main_window.h"

#include "decimal_line_edit.h"
#include "edit_box_fields.h"
#include "field_table.h"
#include "field_tips.h"
#include "mix_proportion.h"
#include "qt_text.h"
#include "sheet_window.h"
#include "song_face.h"
#include "unit_table.h"

#include <QContextMenuEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace vendrasil {
namespace {

// The layout is drawn for the Song face's square ideographs and half-width
// Latin letters. A face standing in for it may write "MPa" wider or its
// ideographs taller: such a label gets a smaller size rather than losing
// characters at its edges.
void FitText(QLabel* label)
{
    constexpr int kSmallestPixelSize = 11;
    const auto fits = [label](const QFont& font) {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(label->text()) <= label->width() &&
               metrics.tightBoundingRect(label->text()).height() <= label->height();
    };
    QFont font = label->font();
    while (font.pixelSize() > kSmallestPixelSize && !fits(font))
        font.setPixelSize(font.pixelSize() - 1);
    if (font != label->font()) label->setFont(font);
}

QPixmap LoadPicture()
{
    return QPixmap(QStringLiteral(":/vendrasil/bricks.png"), "PNG");
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      fields_(std::make_unique<EditBoxFields>())
{
    setWindowTitle(ToQString(kWindowCaption));
    const QPixmap picture = LoadPicture();
    setWindowIcon(QIcon(picture));
    setFixedSize(kClientWidth, kClientHeight);
    move(kWindowLeft, kWindowTop);
    createUnits(picture);
    connectLabels();
    orderFocus();
    addShortcuts();
}

MainWindow::~MainWindow() = default;

void MainWindow::createUnits(const QPixmap& picture)
{
    const QFont songFont = SongFont();
    QHash<QString, QWidget*> groups;
    for (const UnitDefinition& unit : kUnits) {
        QWidget* parent = unit.parent.empty() ? this : groups.value(ToQString(unit.parent));
        const QString text = ToQString(unit.text);
        QWidget* widget = nullptr;
        switch (unit.kind) {
        case UnitKind::GroupBox: {
            auto* group = new QGroupBox(text, parent);
            group->setFont(songFont); // inherited by every unit inside
            groups.insert(ToQString(unit.name), group);
            widget = group;
            break;
        }
        case UnitKind::PictureBox: {
            auto* box = new QLabel(parent);
            box->setFrameShape(QFrame::Panel);
            box->setFrameShadow(QFrame::Sunken);
            box->setLineWidth(2);
            // 100 x 105 in a 100 x 100 inside: the bottom rows are cut off.
            box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            box->setPixmap(picture);
            box->setAccessibleName(ToQString(kPictureName));
            widget = box;
            break;
        }
        case UnitKind::PushButton: widget = new QPushButton(text, parent); break;
        case UnitKind::TextLabel: {
            auto* label = new QLabel(text, parent);
            label->setAlignment(IsCentredLabel(unit) ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            widget = label;
            break;
        }
        case UnitKind::EditBox: {
            // Every edit box's name is a field's: checked where the rows are declared.
            const FieldRow& row = RowOf(*FieldNamed(unit.name));
            auto* box = new DecimalLineEdit(parent);
            box->setProgramText(ToQString(row.initialText));
            box->setToolTip(ToQString(FieldTipHtml(row.field)));
            box->setAccessibleDescription(ToQString(FieldDescriptionText(row.field)));
            fields_->attach(row.field, box);
            widget = box;
            break;
        }
        }
        widget->setObjectName(ToQString(unit.name));
        widget->setGeometry(unit.geometry.left, unit.geometry.top, unit.geometry.width, unit.geometry.height);
        if (unit.kind == UnitKind::TextLabel) FitText(static_cast<QLabel*>(widget));
    }

    calculateButton_ = findChild<QPushButton*>(ToQString(kCalculateButton));
    // Drawn with the default button's frame, for Enter in any field clicks
    // it (keyPressEvent): outside a dialog Qt binds no key to the property.
    calculateButton_->setDefault(true);
    // The classic style draws that frame only around a default button that
    // also takes Enter when it has the focus.
    calculateButton_->setAutoDefault(true);
    connect(calculateButton_, &QPushButton::clicked, this, &MainWindow::calculate);
    calculateButton_->setToolTip(ToQString(kCalculateButtonTip));
    auto* exitButton = findChild<QPushButton*>(ToQString(kExitButton));
    // With the focus on it, Enter clicks it, as Space does.
    exitButton->setAutoDefault(true);
    connect(exitButton, &QPushButton::clicked, this, &MainWindow::exitRequested);
}

void MainWindow::connectLabels()
{
    for (const FieldRow& row : kFieldRows) {
        auto* box = findChild<QLineEdit*>(ToQString(row.unitName));
        if (row.columnLabel.empty()) findChild<QLabel*>(ToQString(row.label))->setBuddy(box);
        box->setAccessibleName(ToQString(AccessibleNameOf(row.field)));
    }
}

void MainWindow::orderFocus()
{
    // Typing starts in the first field, and a screen reader starts there.
    findChild<QWidget*>(ToQString(kTabOrder.front()))->setFocus();

    QWidget* previous = nullptr;
    for (std::string_view name : kTabOrder) {
        auto* next = findChild<QWidget*>(ToQString(name));
        if (previous != nullptr) QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

namespace {
// The keys of the two commands, beside their entries in the context menu.
QKeySequence SheetKeys()
{
    return QKeySequence(QStringLiteral("Ctrl+P"));
}
QKeySequence CopyResultKeys()
{
    return QKeySequence(QStringLiteral("Ctrl+Shift+C"));
}
} // namespace

void MainWindow::addShortcuts()
{
    connect(new QShortcut(SheetKeys(), this), &QShortcut::activated, this, &MainWindow::showSheet);
    connect(new QShortcut(CopyResultKeys(), this), &QShortcut::activated, this, &MainWindow::copyResultTable);
}

SheetWindow* MainWindow::openSheet()
{
    if (!sheet_) sheet_ = std::make_unique<SheetWindow>([this] { return fields_->Texts(); });
    sheet_->refresh();
    sheet_->show();
    sheet_->raise();
    sheet_->activateWindow();
    return sheet_.get();
}

void MainWindow::showSheet()
{
    openSheet();
}

void MainWindow::copyResultTable()
{
    CopyDocument(ResultTableDocument(fields_->Texts()));
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* sheet = menu.addAction(ToQString(kOpenSheetAction));
    sheet->setShortcut(SheetKeys());
    connect(sheet, &QAction::triggered, this, &MainWindow::showSheet);
    QAction* copy = menu.addAction(ToQString(kCopyResultAction));
    copy->setShortcut(CopyResultKeys());
    connect(copy, &QAction::triggered, this, &MainWindow::copyResultTable);
    menu.exec(event->globalPos());
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        calculateButton_->click();
    else
        QWidget::keyPressEvent(event);
}

void MainWindow::calculate()
{
    fields_->Show(Click(fields_->Texts()));
    // An open sheet follows the click; a closed one is made again when it opens.
    if (sheet_ && sheet_->isVisible()) sheet_->refresh();
}

} // namespace vendrasil
