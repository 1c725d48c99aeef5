// What the page asks of the program's C++: one click over the field texts,
// what an edit box does with an edit, and its undo and redo. Texts cross as UTF-8; offsets in a
// box are UTF-16, as the browser's are.
#include "edit_box.h"
#include "edit_history.h"
#include "fields.h"
#include "mix_proportion.h"
#include "trial_sheet.h"

#include <emscripten/emscripten.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vendrasil {
namespace {

std::string& Answer()
{
    static std::string answer;
    return answer;
}

const char* Answered(const EditBoxState& state)
{
    Answer() = std::to_string(state.cursor) + ' ' + std::to_string(state.anchor) + ' ' + ToUtf8(state.text);
    return Answer().c_str();
}

// How an edit came in, as the page tells it.
constexpr int kOtherEdit = 0;
constexpr int kTypedCharacter = 1;

// Each box's undo and redo: the window's fields, then the sheet's boxes.
EditHistory* HistoryOf(int field)
{
    constexpr std::size_t kBoxCount = kFieldCount + kSheetBoxCount;
    static std::array<EditHistory, kBoxCount> histories;
    if (field < 0 || field >= static_cast<int>(kBoxCount)) return nullptr;
    return &histories[static_cast<std::size_t>(field)];
}

// The sheet's boxes' texts, each followed by a line end, in the order of
// kSheetBoxes.
SheetTexts SheetTextsFromLines(std::string_view lines)
{
    SheetTexts texts;
    for (std::string& text : texts) {
        const std::size_t end = lines.find('\n');
        if (end == std::string_view::npos) break;
        text = lines.substr(0, end);
        lines.remove_prefix(end + 1);
    }
    return texts;
}

} // namespace
} // namespace vendrasil

using namespace vendrasil;

extern "C" {

// The texts of all fields, in the order of the enumeration, each followed by
// a line end (the page sends every box's); answers the texts the click
// leaves, the same way.
EMSCRIPTEN_KEEPALIVE const char* vendrasil_click(const char* texts)
{
    MemoryFieldTexts fields = MemoryFieldTexts::FromLines(texts);
    CalculateMixProportion(fields);
    Answer() = fields.Lines();
    return Answer().c_str();
}

// A box holding `text` with the cursor and the selection's other end at
// `cursor` and `anchor`, whose characters from `start` to `end` an edit
// replaces by `inserted`: answers "cursor anchor text" after it. `how` is 1
// for a typed character key (TypeInBox's rule), 2 for a delete key, 0 for
// any other edit; the edit goes into the history of the box of field
// number `field` (in the order of the enumeration), or of none where that
// is -1.
EMSCRIPTEN_KEEPALIVE const char* vendrasil_edit(int field, const char* text, int cursor, int anchor,
                                                int start, int end, const char* inserted, int how)
{
    const EditBoxState before{ToUtf16(text), cursor, anchor};
    const std::u16string brought = ToUtf16(inserted);
    const EditBoxState after =
        how == kTypedCharacter && DropsTypedKey(brought) ? before : ReplaceInBox(before, start, end, brought);
    if (EditHistory* history = HistoryOf(field))
        history->Took(before, after, how == kOtherEdit ? EditKind::Other : EditKind::Typed);
    return Answered(after);
}

// The box of field number `field` after undoing its last edit (or redoing,
// where `redo` is not 0): "cursor anchor text", or "" where there is none.
EMSCRIPTEN_KEEPALIVE const char* vendrasil_undo(int field, int redo)
{
    EditHistory* history = HistoryOf(field);
    if (history == nullptr) return "";
    const std::optional<EditBoxState> state = redo != 0 ? history->Redo() : history->Undo();
    return state ? Answered(*state) : "";
}

// The trial sheet for the window's texts (as vendrasil_click takes them) and
// the sheet's boxes' texts (the same way, in the order of the boxes), dated
// that day, in the form `form` names: 0 the HTML of its blocks (for the
// page's section), 1 its tab-separated text, 2 the whole HTML page the
// desktop puts on the clipboard too.
EMSCRIPTEN_KEEPALIVE const char* vendrasil_sheet(const char* windowTexts, const char* boxTexts, int year,
                                                 int month, int day, int form)
{
    const SheetDocument sheet = MakeTrialSheet(MemoryFieldTexts::FromLines(windowTexts).Texts(),
                                               SheetTextsFromLines(boxTexts), DateText(year, month, day));
    Answer() = form == 1 ? SheetTabText(sheet) : form == 2 ? SheetPageHtml(sheet) : SheetBodyHtml(sheet);
    return Answer().c_str();
}

// The program wrote the text of the box of field number `field`.
EMSCRIPTEN_KEEPALIVE void vendrasil_forget(int field)
{
    if (EditHistory* history = HistoryOf(field)) history->Clear();
}

} // extern "C"
