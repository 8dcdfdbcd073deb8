/*
 * Works the setup through simulated keys and tablet reports, and reads it back from the views
 * below the shown page. EnterSetup comes first: it stores the start page, plugs the tablet in,
 * starts the board and waits for the pages. The pointer functions send one report and then run the
 * machine for 20 ms, so the setup handles each report before the next one. The functions that read
 * the page share ForEachText, so they agree on what counts as shown.
 */
#include "tests/support/RunningSetup.h"

#include <list>

#include "board/variables/Defaults.h"
#include "engine/lib/HiiString.h"
#include "gui/core/text/TextLabel.h"
#include "gui/core/time/Timer.h"
#include "screens/advanced/AdvancedMode.h"
#include "tests/support/Driver.h"
#include "tests/support/Tablet.h"

namespace Host {
namespace {

// There is no run-time type information, but all objects of one class start with the same table of methods.
const CTextLabel* AsLabel(const CWidget* Widget) {
  // The sample is built once and lives as long as the process. Only the exact class matches: a
  // derived object has a table of its own and yields null.
  static const CTextLabel* Sample = ::new CTextLabel;
  const bool IsLabel = Widget && SameBytes(BytesAt(Widget, sizeof(void*)), BytesAt(Sample, sizeof(void*)));
  return IsLabel ? static_cast<const CTextLabel*>(Widget) : nullptr;
}

template <class Visitor>
void ForEachText(const CView* View, const Visitor& Visit) {
  // A hidden view ends the descent, so its children are skipped even if they are marked visible
  // themselves.
  if (!View || !View->GetVisible()) return;
  const auto* Label = AsLabel(View->GetOwner());
  if (Label && !Label->GetText().empty()) Visit(Label->GetText(), *View);
  for (const CView& Child : View->Children()) ForEachText(&Child, Visit);
}

const CView* ShownView() { return gShownPage ? gShownPage->GetView() : nullptr; }

void MovePointer(Point Where) {
  MoveTablet(Where.X, Where.Y);
  // Moving the tablet just delivers a report; without this run the setup would not act on it
  // before the next one.
  RunFor(Milliseconds(20));
}

void SetButton(bool Down) {
  SetTabletButtons(Down ? Board::TABLET_LEFT : 0);
  RunFor(Milliseconds(20));
}

}  // namespace

SETUP_DATA StoredSetup() {
  return VariableAs<SETUP_DATA>(SETUP_DATA::Name, SETUP_DATA::Guid).value_or(Board::DEFAULT_SETUP);
}

void EnterSetup(bool InDashboard) {
  SETUP_DATA Setup = StoredSetup();
  Setup.StartInDashboard = InDashboard;
  PutVariable(SETUP_DATA::Name, SETUP_DATA::Guid, BytesOf(Setup));
  // The tablet must be there before the board starts, and the variable above must be stored by
  // then too.
  PlugTablet();
  StartBoard();
  Press(SCAN_DELETE);
  RunUntil([] { return gAdvancedPage && gShownPage; });
  Settle();
}

void InSetup(std::function<void()> Code) {
  // A timer for each call, since an earlier one may still be waiting in its dialog.
  struct Call {
    std::function<void()> Code;
    CTimer Timer{[this] {
      // Stopped first, because Code may wait in a dialog while the loop runs on, and another tick
      // would start it again.
      Timer.Stop();
      Code();
    }};
  };
  // A list never moves its elements, which matters because each timer's callback holds the address
  // of its Call. Calls are not removed, so one that waits in a dialog stays valid.
  static std::list<Call> Calls;
  Calls.emplace_back().Code = std::move(Code);
  Calls.back().Timer.Start(1);
  Settle();
}

void Settle() { RunFor(Milliseconds(500)); }

std::vector<std::u16string> ShownTexts() {
  std::vector<std::u16string> Texts;
  ForEachText(ShownView(), [&](TextView Text, const CView&) { Texts.emplace_back(Text); });
  return Texts;
}

std::vector<const CTextLabel*> ShownLabels() {
  std::vector<const CTextLabel*> Labels;
  ForEachText(ShownView(), [&](TextView, const CView& View) { Labels.push_back(AsLabel(View.GetOwner())); });
  return Labels;
}

bool Shows(std::u16string_view Text) { return std::ranges::count(ShownTexts(), Text) > 0; }

std::vector<std::u16string> MarkedTabs() {
  std::vector<std::u16string> Marked;
  const SetupTreeNode* Bar = gAdvancedPage ? FindNodeById(gAdvancedPage, NODE_ADVANCED_TAB_BAR) : nullptr;
  for (const SetupTreeNode* Tab = Bar ? Bar->FirstChild : nullptr; Tab; Tab = Tab->Next) {
    // A tab for which no widget was built has no view to ask.
    if (Tab->Widget && Tab->GetView()->GetMarked()) Marked.push_back(Tab->Item->GetValue().Text());
  }
  return Marked;
}

Point PlaceOfText(std::u16string_view Wanted) {
  EXPECT_THAT(ShownTexts(), testing::Contains(std::u16string{Wanted}));
  Point Place;
  ForEachText(ShownView(), [&](TextView Text, const CView& View) {
    // Later matches overwrite earlier ones. A view at 100 with a width of 51 gives 125.
    if (Text == Wanted) Place = {View.GetAbsX() + View.GetWidth() / 2, View.GetAbsY() + View.GetHeight() / 2};
  });
  return Place;
}

void Click(Point Where) {
  MovePointer(Where);
  SetButton(true);
  SetButton(false);
}

void Drag(Point From, Point To) {
  constexpr INT32 Steps = 20;
  MovePointer(From);
  SetButton(true);
  // Multiplying before dividing keeps the steps even and ends exactly on To: from 0 to 50 the
  // first step is at 2, the last at 50.
  for (INT32 Step = 1; Step <= Steps; ++Step)
    MovePointer({From.X + (To.X - From.X) * Step / Steps, From.Y + (To.Y - From.Y) * Step / Steps});
  // The pointer has stood still for half a second when the button goes up.
  Settle();
  SetButton(false);
}

const CONTROL_DESCRIPTOR& FindQuestion(std::u16string_view Prompt) {
  static const CONTROL_DESCRIPTOR Blank;
  const CONTROL_DESCRIPTOR* Found = nullptr;
  ForEachLiveControl([&](const CONTROL_DESCRIPTOR& Control) {
    const bool IsQuestion = Control.ControlType != CONTROL_TYPE_TEXT && Control.ControlType != CONTROL_TYPE_SUBTITLE;
    // Only the first match is kept, although the walk goes on to the end.
    if (!Found && IsQuestion && ViewOf(GetHiiString(Control.HiiHandle, Control.Prompt)) == Prompt) Found = &Control;
  });
  EXPECT_TRUE(Found) << "no question " << testing::PrintToString(std::u16string{Prompt});
  return Found ? *Found : Blank;
}

void GoToQuestion(std::u16string_view Prompt) {
  InSetup([Control = &FindQuestion(Prompt)] { OpenAdvancedQuestion(*Control); });
}

}  // namespace Host
