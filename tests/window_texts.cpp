// Prints, in UTF-8, the texts a Windows user sees in the visible top-level
// windows whose caption is the given one (blanks at its end aside), and in every control inside them
// (a message box's message and buttons, an installer page's texts), one a
// line; exit code 1 where no such window is shown. Run beside the program
// under test in the same Wine prefix, so that the tests read what a window
// says from the window itself.
//   window_texts.exe CAPTION
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    std::wstring caption;
    bool found = false;
};

std::wstring TextOf(HWND window)
{
    // Sent, not read from the window's own store: edit and rich-edit
    // controls answer with what they show.
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

void PrintLine(const std::wstring& text)
{
    if (text.empty()) return;
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr,
                        nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
}

BOOL CALLBACK PrintControl(HWND control, LPARAM)
{
    if (IsWindowVisible(control)) PrintLine(TextOf(control));
    return TRUE;
}

// Without the blanks that end it: an installer's own window has one, its
// message boxes none.
std::wstring Trimmed(std::wstring text)
{
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
    return text;
}

BOOL CALLBACK PrintWindowWithCaption(HWND window, LPARAM searchAddress)
{
    auto* search = reinterpret_cast<Search*>(searchAddress);
    if (!IsWindowVisible(window) || Trimmed(TextOf(window)) != search->caption) return TRUE;
    search->found = true;
    PrintLine(search->caption);
    EnumChildWindows(window, PrintControl, 0);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: window_texts CAPTION\n", stderr);
        return 2;
    }
    Search search{Trimmed(argv[1])};
    EnumWindows(PrintWindowWithCaption, reinterpret_cast<LPARAM>(&search));
    return search.found ? 0 : 1;
}
