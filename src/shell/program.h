// The program's life: start-up, the event loop and the two ways out.
#pragma once

namespace vendrasil {

// Shows the window and runs the event loop until the window is closed or
// "退出" is clicked; returns the process's exit code.
int StartProgram();

// How the application object is to be made: without the desktop's theme,
// scaled to the screen's density. Once, before it is made.
void PrepareApplication();

// What the window needs of the toolkit, process-wide: its own texts in
// Chinese, the Song faces for "宋体", the interfaces screen readers meet, the
// classic style it is drawn in.
// Once, after the application object is made and before the window.
void PrepareToolkit();

// While the application object is made: what the toolkit logs, from any of
// its threads, is held back; a fatal message or an abort tells it (or, for a
// display that cannot be opened, the program's own words) and ends the
// program. Released, it is shown as it would have been.
void HoldStartMessages();
void ReleaseStartMessages();

// Ends the program: the event loop returns at once and the window goes with it.
void ExitProgram();

} // namespace vendrasil
