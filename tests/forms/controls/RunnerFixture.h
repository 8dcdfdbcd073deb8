// A text-mode setup on the reference board, 100 by 31: the loop that the driver leaves to a front end.
#pragma once

#include "engine/board/BoardHooks.h"
#include "engine/post/handshake/VersionStrings.h"
#include "engine/text/TextScreen.h"
#include "forms/controls/runner/Application.h"
#include "forms/controls/runner/Page.h"
#include "tests/forms/FormsFixture.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Screen.h"
#include "tests/support/BootOptions.h"

using Host::Press;
using Host::PressKeys;
using Host::ScreenShows;
using Host::Type;

// Runs the setup beside the test. Run loads the forms, makes the application and starts Loop. The
// test then acts through keys or Click and reads the screen, and TearDown stops the loop.
class RunnerFixture : public FormsFixture {
 protected:
  // The last row is included, which gives 25 rows. Prompts take columns 3 to 39 and values 40 to
  // 64.
  static constexpr int FirstRow = 3, LastRow = 27, PromptColumn = 3, ValueColumn = 40, BarColumn = 65;

  void SetUp() override {
    Host::InstallBoard();
    Host::Enumerate();
    InitializeLanguageTable();
    gMaxCols = MAX_SCREEN_COLUMNS;
    gMaxRows = MAX_SCREEN_ROWS;
    SetBootMenuFrameLayout();
  }
  void TearDown() override {
    if (HasFailure()) std::cout << Host::ScreenText();
    // Stop has to be set before Finish, or Loop would never return. The application goes last,
    // because Loop keeps a reference to it.
    Stop = true;
    if (Host::IsRunning()) Host::Finish();
    gApplication.Reset();
  }

  void Run(const EFI_GUID& FormSet, EFI_FORM_ID FormId) {
    ASSERT_EQ(LoadSetupValues(), EFI_SUCCESS);
    AdjustSetupPages();
    UpdateVersionAndDateStrings();
    ASSERT_EQ(CreateApplication(), EFI_SUCCESS);
    // Set before the loop starts, so the first page drawn is the one asked for. The form must
    // exist, as the result is used without a check.
    gApplication->CurrentPage = FindPageByFormSetGuidAndFormId(FormSet, FormId)->PageNumber;
    Host::Start([this] { Loop(); });
  }
  void RunBoardForm(EFI_FORM_ID FormId) { Run(MAIN_FORMSET_GUID, FormId); }
  // For what the board's forms lack. Starts on form 1.
  void RunForms(const Ops& Forms) {
    Driver.Publish(Forms);
    Run(Driver.FormSet.Guid, 1);
  }
  void RunForm(const Ops& Inside) { RunForms(Form(1, 0, Inside)); }

  // Its prompt is "Q" and its id.
  QUESTION Named(EFI_QUESTION_ID Id, UINTN Offset, UINT8 Flags = 0) {
    QUESTION Result = At(Id, Offset, Flags);
    Result.Prompt = Driver.Text(NameOf(Id));
    return Result;
  }
  QUESTION Reported(EFI_QUESTION_ID Id, UINTN Offset) { return Named(Id, Offset, EFI_IFR_FLAG_CALLBACK); }
  static std::u16string NameOf(int Id) {
    const std::string Name = "Q" + std::to_string(Id);
    return {Name.begin(), Name.end()};
  }

  // From now on Changed gets the id of every question whose change the driver is told of.
  void RecordChanges() {
    Driver.OnCallback = [this](const CALL& Call) {
      if (Call.Action == EFI_BROWSER_ACTION_CHANGED) Changed.push_back(Call.QuestionId);
      // Verdict is read at each call, so a test can change its mind between keys.
      return Call.Action == EFI_BROWSER_ACTION_CHANGING ? Verdict : EFI_UNSUPPORTED;
    };
  }

  void Click(int Column, int Row, CLICK_KIND Kind) {
    // Loop picks this up on its next pass. There is room for one click only, so the host runs on
    // at once to have it handled.
    PendingClick = POINTER_EVENT{UINT32(Row), UINT32(Column), Kind};
    Host::RunFor(Host::Milliseconds(200));
  }

  // End is not included. Trailing spaces are cut, and a blank stretch gives an empty string.
  static std::string Cells(int Row, int First, int End) {
    std::u16string Text;
    for (int Column = First; Column < End; ++Column) Text += Host::CellAt(Column, Row).Char;
    return Host::ToUtf8(Text.substr(0, Text.find_last_not_of(u' ') + 1));
  }
  static std::string PromptAt(int Row) { return Cells(Row, PromptColumn, ValueColumn); }
  static std::string ValueAt(int Row) { return Cells(Row, ValueColumn, BarColumn); }
  // The focus is known only by its colours. 0 lies above the first row and means that no row has
  // it.
  static int FocusedRow() {
    for (int Row = FirstRow; Row <= LastRow; ++Row) {
      if (Host::CellAt(PromptColumn, Row).Attribute == EFI_TEXT_ATTR(EFI_WHITE, EFI_LIGHTGRAY)) return Row;
    }
    return 0;
  }
  static std::string Focused() { return FocusedRow() ? PromptAt(FocusedRow()) : ""; }
  static std::string FocusedValue() { return ValueAt(FocusedRow()); }
  static EFI_FORM_ID ShownForm() { return gPageList[gApplication->CurrentPage].FormId; }

  static void GoTo(const std::string& Prompt) {
    // Down wraps at the end of a page, so rows above the focus are reached too. The limit ends the
    // search for a prompt that is not there.
    for (int Steps = 0; Steps < 50 && Focused() != Prompt; ++Steps) Press(SCAN_DOWN);
    ASSERT_EQ(Focused(), Prompt);
  }
  // Closes the box if it is there.
  static bool Acknowledge(std::u16string_view Message) {
    if (!ScreenShows(Message)) return false;
    Press(u'\r');
    return true;
  }

  std::vector<int> Changed;
  // The answer to each changing callback; an error there refuses the change.
  EFI_STATUS Verdict = EFI_SUCCESS;

 private:
  // One event a pass, after any drawing that is due. A changed page is drawn on a cleared screen,
  // so nothing of the old one remains.
  void Loop() {
    ORV_APPLICATION& App = *gApplication;
    for (bool Redraw = true; !Stop;) {
      if (App.PageChanged) ClearTextScreen();
      if (Redraw || App.PageChanged) App.ActivePage()->Draw();
      App.PageChanged = Redraw = false;
      FlushTextScreen();

      ORV_INPUT_EVENT Event{.Kind = ORV_INPUT_EVENT::KIND::Mouse};
      if (PendingClick) {
        // Taking the click also empties the slot, so it is handled once.
        Event.Mouse = *std::exchange(PendingClick, std::nullopt);
      } else if (App.Reader.GetNextAction()) {
        Event = App.Reader;
      } else {
        continue;
      }
      const bool IsTick = Event.IsTick();
      // The application gets an event only if the page has refused it.
      const bool Taken = !EFI_ERROR(App.ActivePage()->HandleAction(Event)) || !EFI_ERROR(App.HandleAction(Event));
      // A tick nobody took changes nothing and needs no drawing; any other event gets a fresh one
      // even when refused.
      Redraw = Taken || !IsTick;
    }
  }

  std::optional<POINTER_EVENT> PendingClick;
  bool Stop = false;
};
