#include "song_face.h"

#include "qt_text.h"
#include "unit_table.h"

#include <QFontInfo>
#include <QStringList>

#include <array>
#include <string_view>

namespace vendrasil {
namespace {

// Installed Song (Ming) faces that draw "宋体", in order of preference:
// Windows' own SimSun, then AR PL UMing, which has its metrics (square
// 16-pixel ideographs, half-width Latin letters), then the Song faces of
// Noto and Source Han.
constexpr std::array kSongFaces = std::to_array<std::string_view>({
    "SimSun",
    "AR PL UMing CN",
    "Noto Serif CJK SC",
    "Source Han Serif SC",
    "Source Han Serif CN",
});

QStringList SongFaces()
{
    QStringList faces;
    for (std::string_view face : kSongFaces)
        faces << ToQString(face);
    return faces;
}

} // namespace

void InstallSongFaceSubstitutes()
{
    QFont::insertSubstitutions(ToQString(kSongFace), SongFaces());
}

QFont SongFont()
{
    QFont font(ToQString(kSongFace));
    font.setPixelSize(kSongPixelSize);
    font.setWeight(QFont::Normal);
    // A Song face has every character the window shows ("∞" and "："
    // included), so no fallback faces need to be looked up for it. Any other
    // face that stands in for it falls back for what it lacks.
    const QString resolved = QFontInfo(font).family();
    if (resolved == ToQString(kSongFace) || SongFaces().contains(resolved))
        font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace vendrasil
