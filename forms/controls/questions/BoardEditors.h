// The board's variants of the text-mode date, time and numeric editors.
#pragma once

// Puts them into the classes' method tables. The graphical setup draws these questions with widgets of its own.
void AdjustControlClassesForBoard();
