#include "screens/dialogs/MessageBox.h"

#include <optional>

#include "engine/lib/HiiString.h"
#include "gui/core/render/Display.h"
#include "screens/dialogs/Dialog.h"
#include "strings/Boxes.h"

namespace {

// Of a message box, or else of a confirmation page.
class AnswerButton final : public SetupItem {
 public:
  void OnActivated(WidgetEvent& Event) override {
    if (Answer) {
      *Answer = Meaning;
      return EndDialog();
    }
    ReturnToCurrentPage();
    SetupItem::OnActivated(Event);
  }

  explicit AnswerButton(MESSAGE_BOX_ANSWER Given) : Meaning(Given) {}

  UINT8* Answer = nullptr;

 private:
  const MESSAGE_BOX_ANSWER Meaning;
};

enum : NODE_ID { NODE_TITLE = 1, NODE_MESSAGE, NODE_ACCEPT, NODE_DECLINE };

constexpr MenuItemTemplate MessageBoxRows[] = {
    {NODE_TITLE, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_MESSAGE, NO_PARENT, WIDGET_TYPE_LABEL},
    {NODE_ACCEPT, NO_PARENT, WIDGET_TYPE_BUTTON, ItemOf<AnswerButton, MESSAGE_BOX_ACCEPTED>(STR_OK)},
    {NODE_DECLINE, NO_PARENT, WIDGET_TYPE_BUTTON, ItemOf<AnswerButton, MESSAGE_BOX_DECLINED>(STR_CANCEL)},
};

constexpr LayoutRun MessageBoxLayout[] = {
    {NODE_TITLE, Theme::DialogTitle, At(225, 0), Width(600), FitHeight()},
    {NODE_MESSAGE, Theme::Small, At(225, 0), Width(600), FitHeight()},
    {NODE_ACCEPT, Theme::DialogOkButton, At(520, 0)},
    {NODE_DECLINE, Theme::DialogButton, At(660, 0)},
};

constexpr INT32 LONE_BUTTON_X = 480;
constexpr INT32 TITLE_MARGIN = 10, TITLE_ROOM = 40, TEXT_GAP = 12, BUTTON_ROOM = 45;

SetupPage gConfirmationPage;

// The band grows, about its middle, for texts that it could not hold.
bool BuildMessageBoxTree(SetupPage& Box, TextView Title, TextView Text) {
  DIALOG_BAND Band;
  if (!BuildDialog(Box, Band, MessageBoxRows, MessageBoxLayout)) return false;
  const INT32 MessageTop = TITLE_MARGIN + std::max(TITLE_ROOM, FillDialogLabel(Box, NODE_TITLE, Title) + TEXT_GAP);
  const INT32 Needed = MessageTop + FillDialogLabel(Box, NODE_MESSAGE, Text) + TEXT_GAP + BUTTON_ROOM;
  const INT32 Height = std::clamp(Needed, Band.Height, DESIGN_HEIGHT);
  Band = {std::min(Band.Top - (Height - Band.Height) / 2, DESIGN_HEIGHT - Height), Height};

  PlaceDialogBand(Box, Band);
  PlaceDialogNode(Box, NODE_TITLE, Band.Top + TITLE_MARGIN);
  PlaceDialogNode(Box, NODE_MESSAGE, Band.Top + MessageTop);
  for (const NODE_ID Button : {NODE_ACCEPT, NODE_DECLINE})
    PlaceDialogNode(Box, Button, Band.Top + Height - BUTTON_ROOM);
  return true;
}

bool HoldsText(SetupPage& Box, NODE_ID Id, TextView Text) {
  const SetupTreeNode* Label = FindNodeById(Box, Id);
  return Label && (Text.empty() || ViewOf(Label->Item->GetOwnText()) == Text);
}

// Each box has a tree and an answer of its own, since one may open over another. Nothing when the box cannot be shown
// with its texts.
std::optional<UINT8> RunMessageBox(TextView Title, TextView Text, UINT8 Kind) {
  UINT8 Answer = MESSAGE_BOX_DECLINED;
  SetupPage Box;
  if (!BuildMessageBoxTree(Box, Title, Text)) return std::nullopt;
  if (!HoldsText(Box, NODE_TITLE, Title) || !HoldsText(Box, NODE_MESSAGE, Text)) return std::nullopt;
  AnswerButton &Accept = *FindItemById<AnswerButton>(Box, NODE_ACCEPT),
               &Decline = *FindItemById<AnswerButton>(Box, NODE_DECLINE);
  Accept.Answer = Decline.Answer = &Answer;
  if (Kind == MESSAGE_BOX_OK) {
    Accept.Node->AddLayout(With(Attribute::X, LONE_BUTTON_X));
    FreeSetupSubtree(Decline.Node);
  } else if (Kind == MESSAGE_BOX_YES_NO) {
    Accept.SetStringId(STR_YES);
    Decline.SetStringId(STR_NO);
  }
  RunDialog(Box);
  return Answer;
}

}  // namespace

UINT8 ShowMessageBox(const MESSAGE_BOX_PARAMS& Params, UINT8 Kind) {
  return RunMessageBox(ViewOf(GetHiiString(Params.TitleToken)), ViewOf(GetHiiString(Params.TextToken)), Kind)
      .value_or(MESSAGE_BOX_DECLINED);
}

EFI_STATUS EFIAPI ShowMessageBoxTexts(const CHAR16* Title, const CHAR16* Text, UINT8 Kind, UINT8* Choice) {
  const std::optional<UINT8> Answer = RunMessageBox(ViewOf(Title), ViewOf(Text), Kind);
  if (Choice) *Choice = Answer.value_or(MESSAGE_BOX_DECLINED);
  return Answer ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS ShowMessageBoxWithText(EFI_STRING_ID Title, const CHAR16* Text, UINT8 Kind, UINT8* Choice) {
  return ShowMessageBoxTexts(GetHiiString(Title).Get(), Text, Kind, Choice);
}

EFI_STATUS ShowMessageBoxById(EFI_STRING_ID Title, EFI_STRING_ID Text, UINT8 Kind, UINT8* Choice) {
  return ShowMessageBoxWithText(Title, GetHiiString(Text).Get(), Kind, Choice);
}

void ShowConfirmDialog(EFI_STRING_ID Title, EFI_STRING_ID Text, DIALOG_ACTION Action) {
  if (!BuildMessageBoxTree(gConfirmationPage, ViewOf(GetHiiString(Title)), ViewOf(GetHiiString(Text)))) return;
  FindItemById(gConfirmationPage, NODE_ACCEPT)->Command = Action.Accept;
  FindItemById(gConfirmationPage, NODE_DECLINE)->Command = Action.Decline;
  ShowSetupPage(gConfirmationPage);
}
