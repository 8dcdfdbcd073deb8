// The controls of the forms as rows of a vertical list: a prompt, and the widget that edits the value.
#pragma once

#include "forms/tables/Tables.h"
#include "screens/tree/SetupTree.h"

// In design units. The list that holds the rows should be QUESTION_LIST_WIDTH wide, to leave room for its thumb.
constexpr INT32 QUESTION_ROW_WIDTH = 816, QUESTION_LIST_WIDTH = 837;

struct ROW_OPTIONS {
  bool WithHelp = true;   // the row fills the help panel of the advanced page
  bool WithMarks = true;  // and has the live read-outs that its question may have
};

// Makes List hold the rows of these engine records, with one for each item where a control stands for a list. The rows
// that are there are kept if they still fit; the answer is true when they were replaced. Other children stay, before
// them.
bool SetControlRows(SetupTreeNode* List, std::span<const CONTROL_DESCRIPTOR* const> Controls, ROW_OPTIONS Options);

// A row that leads back from Page, which Leave then does.
SetupTreeNode* AddParentPageLink(SetupTreeNode* List, const PAGE_DESCRIPTOR& Page, void (*Leave)());

// The node that takes the focus in the row of that control, somewhere under Root; or null.
SetupTreeNode* FindQuestionNode(SetupTreeNode* Root, const CONTROL_DESCRIPTOR& Control);
// The first node under Root that can take the focus now; or null.
SetupTreeNode* FindFocusableNode(SetupTreeNode* Root);

// One second has passed: rereads the questions under Node that are due.
void RefreshTimedQuestions(SetupTreeNode* Node);
