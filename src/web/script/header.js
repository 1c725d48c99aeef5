// The page's side of the program, in small files by job, one after another
// in one script: the edit boxes, the two buttons, Enter, and what a narrow
// screen and a finger need (the buttons above the keyboard, a tap that
// selects, the tips shown, the results brought into view). The calculation,
// what a box does with an edit and what a key does are the program's C++
// (VendrasilModule, through boundary.js and program.js). ECMAScript 2017 at
// most, for the browsers of older PCs.
'use strict';
