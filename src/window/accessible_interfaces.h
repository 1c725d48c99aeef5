// What screen readers meet: the window as a frame with its title, and the
// edit boxes as number entries whose edits follow the number rule.
#pragma once

namespace vendrasil {

// Registers the window's accessible interfaces with the toolkit; once per
// process, after the application object is made and before the window.
void InstallAccessibleInterfaces();

} // namespace vendrasil
