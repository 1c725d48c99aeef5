// The program's life: start-up, the event loop and the two ways out.
#pragma once

namespace vendrasil {

// Shows the window and runs the event loop until the window is closed or
// "退出" is clicked; returns the process's exit code.
int StartProgram();

// Makes the toolkit's own texts (context menus, dialogs) Chinese, whatever
// the locale. Needs the application object.
void InstallToolkitTranslations();

// Ends the program: the event loop returns at once and the window goes with it.
void ExitProgram();

} // namespace vendrasil
