// What an edit box of the window does with an edit, whatever brings it in:
// keys, an input method, paste, drop, a screen reader. The desktop's box is
// tested against it, and the page's box runs on it.
//
// Texts and offsets are UTF-16, as the toolkit's and the browser's are.
#pragma once

#include <string>
#include <string_view>

namespace vendrasil {

struct EditBoxState {
    std::u16string text;
    int cursor = 0;
    int anchor = 0; // the selection's other end; the cursor where none
    friend bool operator==(const EditBoxState&, const EditBoxState&) = default;
};

// The box after the characters from `start` to `end` are replaced by
// `inserted` in its entry form (offsets past either end mean that end; either
// order will do): the cursor after what came in, nothing selected. Where the
// number rule refuses the result, the box stays as it was, cursor and
// selection included.
EditBoxState ReplaceInBox(const EditBoxState& before, int start, int end, std::u16string_view inserted);

// Whether a typed key is dropped, and the key with it, leaving text, cursor
// and selection as they were: one whose entry form is empty (a blank), so
// that a blank typed over a selection does not delete it.
bool DropsTypedKey(std::u16string_view typed);

// The box after a key typed over its selection, or at its cursor.
EditBoxState TypeInBox(const EditBoxState& before, std::u16string_view typed);

// UTF-8 and UTF-16 for each other; what is not a character becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);

} // namespace vendrasil
