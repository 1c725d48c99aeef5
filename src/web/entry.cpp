// What the page asks of the program's C++: one click over the field texts,
// and what an edit box does with an edit. Texts cross as UTF-8; offsets in a
// box are UTF-16, as the browser's are.
#include "edit_box.h"
#include "fields.h"
#include "mix_proportion.h"

#include <emscripten/emscripten.h>

#include <array>
#include <string>
#include <string_view>

namespace vendrasil {
namespace {

std::string& Answer()
{
    static std::string answer;
    return answer;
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
// replaces by `inserted` (a typed key where `typed` is not 0): answers
// "cursor anchor text" after it.
EMSCRIPTEN_KEEPALIVE const char* vendrasil_edit(const char* text, int cursor, int anchor, int start, int end,
                                                const char* inserted, int typed)
{
    const EditBoxState before{ToUtf16(text), cursor, anchor};
    const std::u16string brought = ToUtf16(inserted);
    const EditBoxState after =
        typed != 0 && DropsTypedKey(brought) ? before : ReplaceInBox(before, start, end, brought);
    Answer() = std::to_string(after.cursor) + ' ' + std::to_string(after.anchor) + ' ' + ToUtf8(after.text);
    return Answer().c_str();
}

} // extern "C"
