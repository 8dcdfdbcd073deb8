// The rows that stand for boot options and programs.
#include "engine/lib/HiiString.h"
#include "engine/variables/Save.h"
#include "platform/services/EngineVariables.h"
#include "screens/advanced/AdvancedMode.h"
#include "strings/Boot.h"
#include "tests/support/BootOptions.h"
#include "tests/support/FormDriver.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;
using testing::ElementsAre;

constexpr CHAR16 LAUNCH_SHELL[] = u"Launch EFI Shell from a Drive";

// Three options, of which the first is disabled. Option N starts the program "N".
void OpenBootTab() {
  Drive& Disk = AddDrive({.IsUsb = false});
  for (const UINT16 Number : {1, 2, 3}) {
    // With no attributes set, option 1 is not active, but it still has a program and a place in
    // the order.
    const UINT32 Attributes = Number == 1 ? 0 : LOAD_OPTION_ACTIVE;
    PutBootOption(Number, {OptionName(u"System ", Number), PutProgram(Disk, {std::to_string(Number)}), Attributes});
  }
  PutOrder({1, 2, 3});
  EnterSetup();
  GoToQuestion(u"Boot Configuration");
}

// A row starts its program at once as long as no reset is pending. "driver" heads each list
// because the setup driver itself counts as started. With `gResetRequired` set, the same key asks
// about saving first, and the unchanged list shows that program 2 did not start again.
TEST(SpecialRows, BootOverrideStartsItsOwnEntryUnlessAResetIsDue) {
  OpenBootTab();
  PressKeys({SCAN_END, u'\r'});
  Settle();
  EXPECT_THAT(StartedPrograms(), ElementsAre("driver", "3"));
  PressKeys({SCAN_UP, u'\r'});
  Settle();
  EXPECT_THAT(StartedPrograms(), ElementsAre("driver", "3", "2"));

  gResetRequired = true;
  Press(u'\r');
  EXPECT_TRUE(Shows(u"Save configuration and reset?"));
  Press(u'\r');
  EXPECT_EQ(Finish(), RunState::Reset);
  EXPECT_THAT(StartedPrograms(), ElementsAre("driver", "3", "2"));
}

TEST(SpecialRows, TheShellRowTriesEachFileAndWarnsWhenNoneStarts) {
  Drive& Stick = AddDrive();
  EnterSetup();
  GoToQuestion(LAUNCH_SHELL);
  const std::u16string Warning{ViewOf(GetHiiString(STR_SHELL_LAUNCH_FAILED))};
  Press(u'\r');
  Settle();
  EXPECT_TRUE(Shows(Warning));
  Press(u'\r');

  // The file appears while setup is already open, so the second attempt succeeds only if the row
  // searches the drives each time it is chosen.
  Stick.PutFile(u"\\Shellx64.efi", ProgramFile({"shell"}));
  ClickText(LAUNCH_SHELL);
  Settle();
  EXPECT_THAT(StartedPrograms(), ElementsAre("driver", "shell"));
  EXPECT_TRUE(Shows(LAUNCH_SHELL));
}

// The first numeric field takes the option's number and loses its own formatting only there: in
// "%s %g #%d %d %s" the first %d becomes 2, while %s, %g and the second %d stay as text. A width
// as large as 99999 is not accepted as a field, and a lone % is kept.
TEST(SpecialRows, ANumberedPromptTakesOneNumberAndTheRestAsItStands) {
  OpenBootTab();
  const CONTROL_DESCRIPTOR& Template = FindQuestion(u"Boot Option #%d");
  const std::pair<const CHAR16*, const CHAR16*> Cases[] = {
      {u"%s %g #%d %d %s", u"%s %g #2 %d %s"},
      {u"100% of %02x%", u"100% of 02%"},
      {u"%99999d %", u"%99999d %"},
      {u"No field", u"No field"},
  };
  for (const auto& [Prompt, Shown] : Cases) {
    InSetup([&Template, Text = Prompt] {
      SetHiiStringAllLanguages(Template.HiiHandle, Template.Prompt, Text);
      RefreshAfterValueChange();
    });
    EXPECT_THAT(ShownTexts(), testing::Contains(Shown));
  }
}

// The question is bound to the deletion variable by GUID and name, and its value is the option
// number, with 0xFFFF for no choice. Picking 2 deletes Boot0002, after which the question returns
// to "None".
TEST(SpecialRows, AChoiceInTheDeletionVariableDeletesThatOption) {
  constexpr EFI_VARSTORE_ID Store = 2;
  FormDriver Driver;
  const Ifr::QUESTION Delete{.Prompt = Driver.Text(u"Delete"), .Id = 1, .VarStore = Store};
  const Ifr::Ops Choices{Ifr::Option(Driver.Text(u"None"), 0xFFFF), Ifr::Option(Driver.Text(u"Second"), 2)};
  Driver.Publish({Ifr::VarStore(Store, DELETE_BOOT_OPTION_VARIABLE.Guid, "DeleteBootOption", sizeof(UINT16)),
                  Ifr::Form(1, 0, Ifr::OneOf(Delete, sizeof(UINT16), Choices))});
  // The form has to be published before this call, which enters setup.
  OpenBootTab();
  GoToQuestion(u"Delete");
  Press(u'+');
  EXPECT_TRUE(Shows(u"Boot Option Deleted Successfully"));
  Press(u'\r');
  EXPECT_TRUE(Shows(u"None"));
  PressKeys({SCAN_F10, u'\r'});
  EXPECT_EQ(Finish(), RunState::Reset);
  EXPECT_THAT(StoredOrder(), testing::UnorderedElementsAre(1, 3));
}

}  // namespace
