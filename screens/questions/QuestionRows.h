// The controls of the forms as rows of a vertical list: a prompt, and the widget that edits the value.
#pragma once

#include "forms/tables/Tables.h"
#include "screens/tree/SetupTree.h"

// In design units. The list that holds the rows should be QUESTION_LIST_WIDTH wide, to leave room for its thumb.
constexpr INT32 QUESTION_ROW_WIDTH = 816, QUESTION_LIST_WIDTH = 837;

struct ROW_OPTIONS {
  EFI_FORM_ID FormId = 0;  // of the page on which the row appears
  bool WithHelp = true;    // the row fills the help panel of the advanced page
  bool WithMarks = true;   // and has the live read-outs that its question may have
};

// Control is a record of the engine's tables. The row comes with its layout. Null without memory, and for a control
// that shows nothing.
SetupTreeNode* BuildControlRow(SetupTreeNode* List, const CONTROL_DESCRIPTOR& Control, ROW_OPTIONS Options);
// Makes List hold the rows of these controls, with one for each item where a control stands for a list. The rows that
// are there are kept if they still fit; the answer is true when they were replaced. Other children stay, before them.
bool SetControlRows(SetupTreeNode* List, std::span<const CONTROL_DESCRIPTOR* const> Controls, ROW_OPTIONS Options);

// A row that leads back from Page, which Leave then does.
SetupTreeNode* AddParentPageLink(SetupTreeNode* List, const PAGE_DESCRIPTOR& Page, void (*Leave)());

// The node that takes the focus in the row of that control, somewhere under Root; or null.
SetupTreeNode* FindQuestionNode(SetupTreeNode* Root, const CONTROL_DESCRIPTOR& Control);
// The first node under Root that can take the focus now; or null.
SetupTreeNode* FindFocusableNode(SetupTreeNode* Root);

// One second has passed: rereads the questions under Node that are due.
void RefreshTimedQuestions(SetupTreeNode* Node);
