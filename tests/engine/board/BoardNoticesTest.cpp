#include <gmock/gmock.h>

#include "engine/boot/launch/Launch.h"
#include "engine/hooks/Hooks.h"
#include "engine/variables/Save.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/services/BoardNotices.h"
#include "platform/uefi/Console.h"
#include "tests/support/BootOptions.h"

namespace {

using namespace Host;
using testing::ElementsAre;

// The services note their calls among the programs.
template <char Letter, class... Arguments>
EFI_STATUS EFIAPI Note(Arguments...) {
  StartedPrograms().push_back({Letter});
  return EFI_SUCCESS;
}

TEST(BoardNotices, SurroundABootAndCanStartTheBootManagerOfEachFixedDisk) {
  static bool Enabled, Wanted;
  static BOARD_BOOT_NOTICE_PROTOCOL Notice{Note<'<'>, Note<'>'>};
  static DIRECT_START_PROTOCOL Direct{
      .IsWanted = []() EFIAPI -> BOOLEAN { return Wanted; },
      .GetRequest =
          [](DIRECT_START_REQUEST* Request) EFIAPI {
            Request->Enable = Enabled;
            CopyText(Request->Directory, u"Os");
          },
  };
  PublishProtocol(&Notice);
  PublishProtocol(&Direct);
  for (const auto& [Name, IsUsb] : {std::pair{"first", false}, {"stick", true}, {"second", false}})
    AddDrive({.IsUsb = IsUsb}).PutFile(u"\\EFI\\Os\\Boot\\bootmgfw.efi", ProgramFile({Name}));
  const Bytes Path = PutProgram(AddDrive({.IsUsb = false}), {"chosen"});
  Enumerate();

  const auto Boot = [&](bool Enable, bool Want) {
    Enabled = Enable;
    Wanted = Want;
    LaunchBootOption(AsPath(Path), {}, false);
    return std::exchange(StartedPrograms(), {});
  };
  EXPECT_THAT(Boot(true, false), ElementsAre("<", "chosen", ">"));
  EXPECT_THAT(Boot(false, true), ElementsAre("<", "chosen", ">"));
  EXPECT_THAT(Boot(true, true), ElementsAre("<", "first", "second", "chosen", ">"));
}

TEST(BoardNotices, TellOfKeyPollsSetupAndSaves) {
  static BOARD_POST_KEYS_PROTOCOL Keys{.Poll = Note<'k'>};
  static DIRECT_START_PROTOCOL Direct{.NotifySetupEntry = Note<'s'>};
  Enumerate();
  PublishProtocol(&Keys);
  PublishProtocol(&Direct);
  InvokeHooks(ORV_HOOK_POLL_POST_KEYS);
  InvokeHooks(ORV_HOOK_ENTER_SETUP);
  EXPECT_THAT(StartedPrograms(), ElementsAre("k", "s"));

  SaveAllVariables();
  SaveAllVariables();
  EXPECT_EQ(VariableAs<UINT32>(SETUP_UPDATE_COUNT::Name, SETUP_UPDATE_COUNT::Guid), 2);
}

TEST(BoardNotices, TheKeyboardIsAnnouncedOnceWhenItComesLate) {
  static int Signals;
  ScopedEvent Member;
  Member.WatchGroup(CONSOLE_INPUT_READY_GROUP, [](EFI_EVENT, void*) EFIAPI { ++Signals; });
  InvokeHooks(ORV_HOOK_TEXT_POST_SCREEN_DRAWN);
  EXPECT_EQ(Signals, 1);

  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* Keyboard = std::exchange(gST->ConIn, nullptr);
  InvokeHooks(ORV_HOOK_TEXT_POST_SCREEN_DRAWN);
  EXPECT_EQ(Signals, 1);
  PublishProtocol(Keyboard);
  PublishProtocol(Keyboard);
  EXPECT_EQ(Signals, 2);
}

}  // namespace
