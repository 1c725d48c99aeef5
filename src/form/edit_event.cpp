/*
 * Turns keys into actions and edit events into new box states. ClassifyKey names the action; for a
 * delete key, DeletionEvent works out the range and wraps it as an event that BoxEditor::Apply can
 * take. Apply sends undo and redo to the history and other routes through ReplaceInBox, then
 * records the outcome. The history is the one state kept between events, so the caller holds the
 * box state and passes in the current one each time.
 */
#include "edit_event.h"

#include <algorithm>
#include <optional>

namespace vendrasil {
namespace {

bool IsSurrogatePair(std::u16string_view text, std::size_t high)
{
    return high + 1 < text.size() && text[high] >= 0xD800 && text[high] <= 0xDBFF &&
           text[high + 1] >= 0xDC00 && text[high + 1] <= 0xDFFF;
}

bool IsWordCharacter(char16_t c)
{
    // Counting everything above 0x7F makes marks such as "非数字" one word. A sign is no word
    // character, so deleting a word back from the end of "1e-5" leaves "1e-".
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'.' ||
           c > 0x7F;
}

// A letter key's name in lower case: the same key with Shift held.
char16_t LowerKey(std::u16string_view key)
{
    // Named keys such as "Home" give 0, which matches no case in CommandKey.
    if (key.size() != 1) return 0;
    const char16_t c = key.front();
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

std::optional<KeyAction> CommandKey(char16_t key, bool shift)
{
    switch (key) {
    case u'z': return shift ? KeyAction::Redo : KeyAction::Undo;
    case u'y': return KeyAction::Redo;
    case u'x': return KeyAction::Cut;
    case u'v': return KeyAction::Paste;
    default: return std::nullopt;
    }
}

} // namespace

EditKind HistoryKindOf(EditRoute route)
{
    return route == EditRoute::TypedKey || route == EditRoute::DeleteKey ? EditKind::Typed : EditKind::Other;
}

EditBoxState BoxEditor::Apply(const EditBoxState& before, const EditEvent& event)
{
    if (event.route == EditRoute::Undo || event.route == EditRoute::Redo) {
        const std::optional<EditBoxState> state =
            event.route == EditRoute::Undo ? history_.Undo() : history_.Redo();
        return state.value_or(before);
    }
    // Must come before ReplaceInBox, where a blank's empty entry form would delete the selection.
    if (event.route == EditRoute::TypedKey && DropsTypedKey(event.brought)) return before;
    const EditBoxState after = ReplaceInBox(before, event.start, event.end, event.brought);
    // A refused edit comes back with its text unchanged, which Took ignores, so redo steps survive
    // it.
    history_.Took(before, after, HistoryKindOf(event.route));
    return after;
}

KeyAction ClassifyKey(const KeyStroke& stroke)
{
    const std::u16string_view key = stroke.key;
    // Commands are tested before the Shift bindings, so Control+Shift+Delete deletes a word
    // instead of cutting. With Alt also held, the key is left to the toolkit.
    const bool command = (stroke.control || stroke.meta) && !stroke.alt;
    if (command) {
        if (key == u"Backspace") return KeyAction::DeleteWordBackward;
        if (key == u"Delete") return KeyAction::DeleteWordForward;
        if (key == u"Insert") return KeyAction::Toolkit; // copy
        return CommandKey(LowerKey(key), stroke.shift).value_or(KeyAction::Toolkit);
    }
    if (stroke.control || stroke.meta) return KeyAction::Toolkit;
    if (stroke.alt) return key == u"Backspace" && !stroke.shift ? KeyAction::Undo : KeyAction::Toolkit;
    if (stroke.shift && key == u"Delete") return KeyAction::Cut;
    if (stroke.shift && key == u"Insert") return KeyAction::Paste;
    if (key == u"Backspace") return KeyAction::DeleteBackward;
    if (key == u"Delete") return KeyAction::DeleteForward;
    // A character key's name is the character it types: one, or a pair of
    // surrogates.
    if (key.size() == 1 || (key.size() == 2 && IsSurrogatePair(key, 0))) return KeyAction::Typed;
    return KeyAction::Toolkit;
}

TextRange DeletionRange(const EditBoxState& box, KeyAction action)
{
    const std::u16string_view text = box.text;
    const int length = static_cast<int>(text.size());
    const int cursor = std::clamp(box.cursor, 0, length);
    const int anchor = std::clamp(box.anchor, 0, length);
    if (cursor != anchor) return {std::min(cursor, anchor), std::max(cursor, anchor)};
    const auto at = [&text](int i) { return text[static_cast<std::size_t>(i)]; };
    int start = cursor;
    int end = cursor;
    switch (action) {
    case KeyAction::DeleteBackward:
        // At cursor 0 this gives -1, and deleting forward at the end gives length + 1; the clamp
        // on return makes both ranges empty.
        start = cursor - (cursor >= 2 && IsSurrogatePair(text, static_cast<std::size_t>(cursor - 2)) ? 2 : 1);
        break;
    case KeyAction::DeleteForward:
        end = cursor + (IsSurrogatePair(text, static_cast<std::size_t>(cursor)) ? 2 : 1);
        break;
    case KeyAction::DeleteWordBackward:
        // Skips what lies between the cursor and the word first, then takes the word: from the end
        // of "-12.5" it removes "12.5" and keeps the sign.
        while (start > 0 && !IsWordCharacter(at(start - 1)))
            --start;
        while (start > 0 && IsWordCharacter(at(start - 1)))
            --start;
        break;
    case KeyAction::DeleteWordForward:
        while (end < length && !IsWordCharacter(at(end)))
            ++end;
        while (end < length && IsWordCharacter(at(end)))
            ++end;
        break;
    default: break;
    }
    return {std::max(start, 0), std::min(end, length)};
}

EditEvent DeletionEvent(const EditBoxState& box, KeyAction action)
{
    const TextRange range = DeletionRange(box, action);
    // Bringing nothing makes the event a pure deletion, which the number rule can still refuse:
    // "非数字" cannot lose its first character alone.
    return {EditRoute::DeleteKey, range.start, range.end, {}};
}

} // namespace vendrasil
