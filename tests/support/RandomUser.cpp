#include "tests/support/RandomUser.h"

#include "screens/advanced/AdvancedMode.h"
#include "screens/run/GraphicalSetup.h"
#include "tests/host/Screen.h"
#include "tests/support/ClockDialog.h"
#include "tests/support/Tablet.h"

namespace Host {
namespace {

// Longer than all the time-outs of a network that does not answer.
constexpr Duration KEY_READ_LIMIT = Seconds(600);
constexpr Duration POST_KEY_TIME = Milliseconds(300);

constexpr Key ENTER{u'\r'}, TAB{u'\t'}, BACK_TAB{u'\t', EFI_LEFT_SHIFT_PRESSED};

constexpr Key MOVING_KEYS[] = {SCAN_UP, SCAN_DOWN, SCAN_DOWN, SCAN_LEFT, SCAN_RIGHT, TAB, TAB, ENTER, ENTER, SCAN_ESC};
constexpr Key OTHER_KEYS[] = {BACK_TAB, SCAN_HOME, SCAN_END, SCAN_PAGE_UP, SCAN_PAGE_DOWN, SCAN_INSERT, SCAN_DELETE,
                              u'\b',    u' ',      u'+',     u'-',         u'y',           u'n',        u'7'};
constexpr Key HOT_KEYS[] = {
    SCAN_F1, SCAN_F2, SCAN_F3, SCAN_F4,  SCAN_F5,  SCAN_F6,  SCAN_F7,
    SCAN_F7, SCAN_F8, SCAN_F9, SCAN_F10, SCAN_F11, SCAN_F12, {SCAN_F2, EFI_RIGHT_CONTROL_PRESSED}};
constexpr Key LEAVING_KEYS[] = {SCAN_ESC, SCAN_ESC, ENTER, ENTER, SCAN_F10, TAB, SCAN_DOWN, SCAN_RIGHT, SCAN_LEFT};

// The first is the password.
constexpr std::u16string_view WORDS[] = {u"abc",
                                         u"abc",
                                         u"abc",
                                         u"0",
                                         u"42",
                                         u"-1",
                                         u"1.25",
                                         u"99999999999999999999999",
                                         u"e",
                                         u"boot",
                                         u"auto",
                                         u"%s%d",
                                         u"..\\a",
                                         u"10.0.0.7",
                                         u"\u65E5\u672C\u0416 \uFFF0"};

bool IsOnScreen(Point Where) {
  const auto [Width, Height] = DisplayResolution();
  return Where.X >= 0 && Where.Y >= 0 && Where.X < INT32(Width) && Where.Y < INT32(Height);
}

void GatherTargets(const CView& View, std::vector<const CView*>& Targets) {
  if (!View.GetVisible() || !View.IntersectsScreen()) return;
  if (View.GetOwner() && View.GetFocusable() && View.GetWidth() > 0 && View.GetHeight() > 0) Targets.push_back(&View);
  for (const CView& Child : View.Children()) GatherTargets(Child, Targets);
}

// On the shown page and on whatever floats above it.
std::vector<const CView*> Targets() {
  std::vector<const CView*> Found;
  for (const CView* Layer = gShownPage ? gShownPage->GetView() : nullptr; Layer; Layer = Layer->GetNextSibling())
    GatherTargets(*Layer, Found);
  return Found;
}

bool AsksForPassword() {
  const auto IsField = [](const SetupTreeNode& Node) { return Node.Item->GetValueKind() == VALUE_KIND_PASSWORD; };
  return gShownPage && gShownPage.Get() != gAdvancedPage.Get() && gShownPage->Find(IsField);
}

}  // namespace

void RandomUser::Act() {
  if (AsksForPassword() && Chance.OneIn(2)) return FillPasswordDialog();
  if (!ClockDialogFields().empty() && Chance.OneIn(2)) return FillClockDialog();
  constexpr struct {
    UINT32 Weight;
    void (RandomUser::*Do)();
  } Habits[] = {
      {27, &RandomUser::ClickRareTarget}, {25, &RandomUser::StrikeAnyKey}, {15, &RandomUser::ChooseRow},
      {8, &RandomUser::TypeWord},         {6, &RandomUser::StrikeHotKey},  {5, &RandomUser::DragTarget},
      {5, &RandomUser::ClickAnywhere},    {3, &RandomUser::TurnWheel},     {3, &RandomUser::Hover},
      {3, &RandomUser::ClickIntoSlide},
  };
  UINT32 Percent = Chance.Below(100);
  for (const auto& [Weight, Do] : Habits) {
    if (Percent < Weight) return (this->*Do)();
    Percent -= Weight;
  }
}

bool RandomUser::EnterSetup() {
  constexpr int Tries = 20;
  for (int Try = 0; Try < Tries && IsRunning() && !IsGraphicalSetupRunning(); ++Try) {
    if (Try == 0 && Chance.OneIn(8)) Strike(SCAN_F8);
    Strike(SCAN_DELETE);
    // For a prompt or a notice of POST.
    if (Try % 2 == 1 && !IsGraphicalSetupRunning()) Chance.OneIn(3) ? StrikeAnyKey() : TypeWord();
  }
  return IsRunning() && IsGraphicalSetupRunning();
}

bool RandomUser::LeaveByKeys() {
  constexpr int Patience = 3000;
  for (int Count = 0; Count < Patience; ++Count) {
    if (!IsRunning() || !IsGraphicalSetupRunning()) return true;
    Strike(Chance.OneOf(LEAVING_KEYS));
  }
  return false;
}

void RandomUser::Strike(Key Stroke) {
  if (!IsRunning()) return;
  ++Events;
  if (Narrates) printf("key %#x '%s'\n", Stroke.Data.Key.ScanCode, ToUtf8({&Stroke.Data.Key.UnicodeChar, 1}).c_str());
  BufferKey(Stroke);
  if (!IsGraphicalSetupRunning()) return RunFor(POST_KEY_TIME);
  RunUntil([] { return UnreadKeyCount() == 0 || !IsRunning() || !IsGraphicalSetupRunning(); }, KEY_READ_LIMIT);
  EndEvent();
}

void RandomUser::StrikeAnyKey() { Strike(Chance.OneIn(4) ? Chance.OneOf(OTHER_KEYS) : Chance.OneOf(MOVING_KEYS)); }

void RandomUser::StrikeHotKey() { Strike(Chance.OneOf(HOT_KEYS)); }

void RandomUser::ChooseRow() {
  for (UINT32 Steps = Chance.Below(Chance.OneIn(4) ? 20 : 4); Steps > 0; --Steps) Strike(SCAN_DOWN);
  Strike(ENTER);
}

void RandomUser::TypeWord() {
  const std::u16string_view Word = Chance.OneOf(WORDS);
  for (UINT32 Times = Chance.OneIn(20) ? 10 : 1; Times > 0; --Times)
    for (const CHAR16 Char : Word) Strike(Char);
  if (!Chance.OneIn(4)) Strike(ENTER);
}

// Chance alone would never fill the fields alike. Now and then the new password is left empty.
void RandomUser::FillPasswordDialog() {
  constexpr int MostKeysToOk = 4;
  const int FilledFields = Chance.OneIn(3) ? 1 : MostKeysToOk;
  for (int Field = 0; Field < MostKeysToOk && AsksForPassword(); ++Field) {
    for (const CHAR16 Char : Field < FilledFields ? WORDS[0] : u"") Strike(Char);
    Strike(ENTER);
  }
}

// A field of the clock, a number that it holds or one that it cannot, and a key that leaves or steps.
void RandomUser::FillClockDialog() {
  constexpr std::u16string_view NUMBERS[] = {u"0",  u"1",  u"2",    u"12",   u"13",   u"23",   u"24",   u"25",
                                             u"28", u"29", u"30",   u"31",   u"32",   u"59",   u"60",   u"75",
                                             u"88", u"99", u"1990", u"1998", u"2024", u"2097", u"2150", u"3000"};
  constexpr Key AFTER[] = {ENTER, ENTER, ENTER, SCAN_ESC, SCAN_UP, SCAN_DOWN, SCAN_LEFT, SCAN_RIGHT, TAB, u'+', u'-'};
  const std::vector<SetupTreeNode*> Fields = ClockDialogFields();
  if (Fields.empty()) return;
  const CView* Field = Chance.OneOf(Fields)->GetView();
  if (Field && Chance.OneIn(2)) {
    ClickAt({Field->GetAbsX() + Field->GetWidth() / 2, Field->GetAbsY() + Field->GetHeight() / 2}, Board::TABLET_LEFT);
  } else {
    for (UINT32 Steps = Chance.Below(4); Steps > 0; --Steps) Strike(Chance.OneOf(MOVING_KEYS));
  }
  if (Chance.OneIn(4)) {
    for (UINT32 Count = 1 + Chance.Below(4); Count > 0; --Count) Strike(CHAR16(u'0' + Chance.Below(10)));
  } else {
    for (const CHAR16 Char : Chance.OneOf(NUMBERS)) Strike(Char);
  }
  Strike(Chance.OneOf(AFTER));
}

void RandomUser::Move(Point Where) {
  if (!IsRunning() || !IsOnScreen(Where)) return;
  ++Events;
  if (Narrates) printf("pointer at %d, %d\n", Where.X, Where.Y);
  MoveTablet(Where.X, Where.Y);
  EndEvent();
}

void RandomUser::SetButtons(UINT8 Buttons) {
  if (!IsRunning()) return;
  ++Events;
  if (Narrates) printf("buttons %d\n", Buttons);
  SetTabletButtons(Buttons);
  EndEvent();
}

void RandomUser::ClickAt(Point Where, UINT8 Buttons) {
  Move(Where);
  for (int Times = Chance.OneIn(6) ? 2 : 1; Times > 0; --Times) {
    SetButtons(Buttons);
    SetButtons(0);
  }
}

void RandomUser::ClickRareTarget() { ClickAt(PickTarget(), Board::TABLET_LEFT); }

// A tab, and then clicks, drags and the wheel while its page slides in and the page that was shown fades out.
void RandomUser::ClickIntoSlide() {
  const SetupTreeNode* Bar =
      gShownPage.Get() == gAdvancedPage.Get() ? FindNodeById(gAdvancedPage, NODE_ADVANCED_TAB_BAR) : nullptr;
  std::vector<const CView*> Tabs;
  if (Bar && Bar->Widget) GatherTargets(*Bar->GetView(), Tabs);
  if (Tabs.empty()) return ClickRareTarget();
  const CView* Tab = Chance.OneOf(Tabs);
  ClickAt({Tab->GetAbsX() + Tab->GetWidth() / 2, Tab->GetAbsY() + Tab->GetHeight() / 2}, Board::TABLET_LEFT);
  for (UINT32 Steps = 1 + Chance.Below(3); Steps > 0; --Steps) {
    const UINT32 What = Chance.Below(4);
    What == 0 ? DragTarget() : What == 1 ? TurnWheel() : ClickRareTarget();
  }
}

void RandomUser::ClickAnywhere() {
  constexpr UINT8 Buttons[] = {Board::TABLET_LEFT, Board::TABLET_LEFT, Board::TABLET_RIGHT, Board::TABLET_MIDDLE,
                               Board::TABLET_LEFT | Board::TABLET_RIGHT};
  const Point Where = AnyPoint();
  ClickAt(Where, Chance.OneOf(Buttons));
}

// A key in the middle of it may take the dragged thing away.
void RandomUser::DragTarget() {
  constexpr INT32 Reach = 60;
  Point Where = Chance.OneIn(3) ? AnyPoint() : PickTarget();
  Move(Where);
  SetButtons(Board::TABLET_LEFT);
  for (UINT32 Steps = 1 + Chance.Below(6); Steps > 0; --Steps) {
    Where = {Where.X + INT32(Chance.Below(2 * Reach)) - Reach, Where.Y + INT32(Chance.Below(2 * Reach)) - Reach};
    Move(Chance.OneIn(10) ? AnyPoint() : Where);
    if (Chance.OneIn(8)) Chance.OneIn(2) ? StrikeHotKey() : StrikeAnyKey();
  }
  SetButtons(0);
}

void RandomUser::TurnWheel() {
  const INT8 Step = Chance.OneIn(3) ? 1 : -1;
  for (UINT32 Steps = 1 + Chance.Below(8); Steps > 0 && IsRunning(); --Steps) {
    ++Events;
    if (Narrates) printf("wheel %d\n", Step);
    TurnTabletWheel(Step);
    EndEvent();
  }
}

// Long enough for tooltips and for the timers of live readings.
void RandomUser::Hover() {
  Move(PickTarget());
  RunFor(Milliseconds(Chance.Below(2000)));
}

// The pause is mostly so short that the next event falls into a slide or a fade.
void RandomUser::EndEvent() {
  RunFor(Milliseconds(Chance.OneIn(8) ? 400 : 20 + Chance.Below(40)));
  if (AfterEvent && IsRunning() && IsGraphicalSetupRunning()) AfterEvent();
}

Point RandomUser::AnyPoint() {
  const auto [Width, Height] = DisplayResolution();
  return {INT32(Chance.Below(Width)), INT32(Chance.Below(Height))};
}

Point RandomUser::PickTarget() {
  constexpr int Candidates = 4;
  const std::vector<const CView*> All = Targets();
  if (All.empty()) return AnyPoint();
  const auto ClicksOn = [&](const CView* View) -> UINT32& {
    return Clicks[{gShownPage->Layout, gActiveFormPage, View->GetAbsX(), View->GetAbsY()}];
  };
  const CView* Rarest = Chance.OneOf(All);
  for (int Count = 1; Count < Candidates; ++Count) {
    const CView* Other = Chance.OneOf(All);
    if (ClicksOn(Other) < ClicksOn(Rarest)) Rarest = Other;
  }
  ++ClicksOn(Rarest);
  return {Rarest->GetAbsX() + INT32(Chance.Below(Rarest->GetWidth())),
          Rarest->GetAbsY() + INT32(Chance.Below(Rarest->GetHeight()))};
}

}  // namespace Host
