// Fails the test for a text that lacks a glyph, breaks inside a word, is cut off, or lies over another.
#pragma once

#include "tests/support/RunningSetup.h"

namespace Host {

// Answers the part of the screen that the text takes.
Rect CheckLabel(const CTextLabel& Label);
// Whether the label shows its text whole on one line.
bool FitsOneLine(const CTextLabel& Label);
// All texts of the shown page, once it has settled. Name is for the messages.
void CheckShownPage(const std::string& Name);

}  // namespace Host
