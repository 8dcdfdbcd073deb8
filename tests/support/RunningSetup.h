// The graphical setup running on the reference board, worked by keys and pointer and watched by its texts.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/tables/Control.h"
#include "gui/core/base/Point.h"
#include "platform/services/SetupVariable.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Machine.h"
#include "tests/host/Screen.h"
#include "tests/host/Variables.h"

class CTextLabel;

namespace Host {

// Powers the board on, with a tablet, and presses DEL. "Setup" keeps what a test stored, but for the page to start on.
void EnterSetup(bool InDashboard = false);
SETUP_DATA StoredSetup();

// Starts Code in a pass of the loop that runs, and returns when it ends or waits in a dialog.
void InSetup(std::function<void()> Code);
// Lets slides end and the screen catch up.
void Settle();

// The visible labels, buttons and list rows of the shown page.
std::vector<std::u16string> ShownTexts();
std::vector<const CTextLabel*> ShownLabels();
bool Shows(std::u16string_view Text);
// The titles of the tabs that the advanced page's tab bar marks.
std::vector<std::u16string> MarkedTabs();
// Where the last of them with that text is.
Point PlaceOfText(std::u16string_view Text);

void Click(Point Where);
inline void ClickText(std::u16string_view Text) { Click(PlaceOfText(Text)); }
void Drag(Point From, Point To);

// The first question with that prompt; a failure, and a blank one, when there is none.
const CONTROL_DESCRIPTOR& FindQuestion(std::u16string_view Prompt);
// Opens its page of the advanced mode and focuses it.
void GoToQuestion(std::u16string_view Prompt);

}  // namespace Host
