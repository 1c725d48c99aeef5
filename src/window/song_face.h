// The Song (Ming) face of the window's groups: "宋体", 16 pixels, normal
// weight, drawn by whichever Song face the system has.
#pragma once

#include <QFont>

namespace vendrasil {

// Lets the Song faces a system may have stand in for "宋体"; once per
// process, before the window is made.
void InstallSongFaceSubstitutes();

// The font of the three groups and of everything inside them.
QFont SongFont();

} // namespace vendrasil
