#include "song_face.h"

#include "qt_text.h"
#include "unit_table.h"

#include <QFontInfo>
#include <QStringList>

#include <string_view>

namespace vendrasil {
namespace {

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
