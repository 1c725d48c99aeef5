// What the page asks of the program's C++, as boundary.json declares it:
// each box's editor and the key classifier, the window's store of texts and
// its click, and the trial sheet. Texts cross as UTF-8; offsets in a box
// are UTF-16, as the browser's are.
#include "boundary.h"

#include "click.h"
#include "edit_box.h"
#include "edit_event.h"
#include "fields.h"
#include "trial_sheet.h"

#include <array>
#include <string>

namespace vendrasil {
namespace {

// Each box's editor: the window's fields, then the sheet's boxes.
constexpr std::size_t kBoxCount = kFieldCount + kSheetBoxCount;

BoxEditor* EditorOf(int box)
{
    static std::array<BoxEditor, kBoxCount> editors;
    if (box < 0 || box >= static_cast<int>(kBoxCount)) return nullptr;
    return &editors[static_cast<std::size_t>(box)];
}

// The answer of the last edit, and the texts the page reads back.
struct Answers {
    EditBoxState box;
    std::string boxText;
    FieldTextArray window;
    std::array<bool, kFieldCount> written{};
    SheetTexts sheet;
    std::string text;
};

Answers& Kept()
{
    static Answers answers;
    return answers;
}

template <typename Array> auto* At(Array& array, int index)
{
    return index >= 0 && index < static_cast<int>(array.size()) ? &array[static_cast<std::size_t>(index)]
                                                                : nullptr;
}

} // namespace
} // namespace vendrasil

using namespace vendrasil;

extern "C" {

int vendrasil_key_action(const char* key, int control, int shift, int alt, int meta)
{
    return static_cast<int>(ClassifyKey({ToUtf16(key), control != 0, shift != 0, alt != 0, meta != 0}));
}

// An edit of no box's (`box` out of range) is answered by the rule alone
// and kept in no history.
void vendrasil_apply_edit(int box, const char* text, int cursor, int anchor, int route, int start, int end,
                          const char* brought)
{
    const EditBoxState before{ToUtf16(text), cursor, anchor};
    const EditEvent event{static_cast<EditRoute>(route), start, end, ToUtf16(brought)};
    BoxEditor scratch;
    BoxEditor* editor = EditorOf(box);
    Kept().box = (editor != nullptr ? *editor : scratch).Apply(before, event);
    Kept().boxText = ToUtf8(Kept().box.text);
}

void vendrasil_forget_edits(int box)
{
    if (BoxEditor* editor = EditorOf(box)) editor->Wrote();
}

const char* vendrasil_answer_text()
{
    return Kept().boxText.c_str();
}

int vendrasil_answer_cursor()
{
    return Kept().box.cursor;
}

int vendrasil_answer_anchor()
{
    return Kept().box.anchor;
}

void vendrasil_set_window_text(int field, const char* text)
{
    if (std::string* kept = At(Kept().window, field)) *kept = text;
}

void vendrasil_set_sheet_text(int box, const char* text)
{
    if (std::string* kept = At(Kept().sheet, box)) *kept = text;
}

void vendrasil_click()
{
    const ClickAnswer answer = Click(Kept().window);
    Kept().window = answer.texts;
    Kept().written = answer.written;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (answer.written[i]) EditorOf(static_cast<int>(i))->Wrote();
}

const char* vendrasil_window_text(int field)
{
    const std::string* kept = At(Kept().window, field);
    return kept != nullptr ? kept->c_str() : "";
}

int vendrasil_written(int field)
{
    const bool* written = At(Kept().written, field);
    return written != nullptr && *written ? 1 : 0;
}

const char* vendrasil_sheet(int year, int month, int day, int form)
{
    const SheetDocument sheet = MakeTrialSheet(Kept().window, Kept().sheet, DateText(year, month, day));
    Kept().text = SheetText(sheet, static_cast<SheetForm>(form));
    return Kept().text.c_str();
}

} // extern "C"
