// Defaults, saving and discarding, on the reference board's forms.
#include <gmock/gmock.h>

#include "board/variables/Defaults.h"
#include "engine/board/BoardSetup.h"
#include "engine/variables/Defaults.h"
#include "engine/variables/Save.h"
#include "forms/values/Values.h"
#include "platform/services/BootVariables.h"
#include "platform/services/EngineVariables.h"
#include "platform/services/SetupDefaults.h"
#include "tests/host/Keyboard.h"
#include "tests/support/BootOptions.h"
#include "tests/support/Driver.h"
#include "tests/support/FormDriver.h"

namespace {

using namespace Host;
using testing::ElementsAre;

// A failed ASSERT leaves only this function, and the calling test carries on.
void OpenSetup() {
  InstallBoard();
  Enumerate();
  ASSERT_EQ(LoadSetupValues(), EFI_SUCCESS);
}

// Refers straight into the cache, so an edit bypasses SetCachedVariableData. OpenSetup must have
// run, as the result of the search is dereferenced unchecked.
SETUP_DATA& CachedSetup() { return *FindCachedVariable<SETUP_DATA>(); }
AIRVANE_DATA& CachedFans() { return *FindCachedVariable<AIRVANE_DATA>(); }

// Reads the stored variable, not the cache, which lets a test tell an edit from a save.
template <class T>
T Stored() {
  return VariableAs<T>(T::Name, T::Guid).value();
}

TEST(Defaults, EveryQuestionGetsTheBoardsDefaultButLanguageAndPasswordsStay) {
  OpenSetup();
  CachedSetup().NumLock = false;
  CachedSetup().TuningMode = TUNING_MODE::Customized;
  CachedSetup().NoticeCode = 11;                                  // has no question
  CachedFans().Fans[FAN_CHASSIS_2].LowerDuty[FAN_DRIVE_DC] = 65;  // below its middle duty, as a curve keeps it
  ChooseAt(0, 20, VARIABLE_INDEX_TIMEOUT);
  ChooseAt(0, 1, VARIABLE_INDEX_LANGUAGE);
  // Saving and loading again makes the edits the stored values, so the defaults have something to
  // replace. It also shows that loading leaves the unusual duty as it was.
  ASSERT_EQ(SaveAllVariables(), EFI_SUCCESS);
  ASSERT_EQ(LoadSetupValues(), EFI_SUCCESS);
  EXPECT_EQ(CachedFans().Fans[FAN_CHASSIS_2].LowerDuty[FAN_DRIVE_DC], 65);
  *FindCachedVariable<SETUP_PASSWORD_RECORD>() = {{1}, {2}, QUIET_BOOT_OFF};

  const SignalCounter Loaded{DEFAULTS_LOADED_SIGNAL};
  LoadDefaultValues(gStdDefaultCache, nullptr);
  EXPECT_EQ(Loaded.Count, 1);
  EXPECT_TRUE(gResetRequired);
  // Defaults go into the cache only; the store keeps the old value until the save below.
  EXPECT_FALSE(Stored<SETUP_DATA>().NumLock);
  ASSERT_EQ(SaveAllVariables(), EFI_SUCCESS);

  SETUP_DATA Expected = Board::DEFAULT_SETUP;
  Expected.NoticeCode = 11;
  // The quiet boot setting shares a record with the passwords. It takes its default while the two
  // passwords beside it must survive, so the record can't be replaced as a whole.
  const SETUP_PASSWORD_RECORD Passwords{{1}, {2}, QUIET_BOOT_SCALED_LOGO};
  EXPECT_EQ(VariableBytes(Expected.Name, Expected.Guid), ToBytes(BytesOf(Expected)));
  EXPECT_EQ(VariableBytes(AIRVANE_DATA::Name, AIRVANE_DATA::Guid), ToBytes(BytesOf(Board::DEFAULT_FANS)));
  EXPECT_EQ(VariableBytes(Passwords.Name, Passwords.Guid), ToBytes(BytesOf(Passwords)));
  EXPECT_THAT(CachedNumbers(VARIABLE_INDEX_TIMEOUT), ElementsAre(3));
  // Still French, the choice made with index 1 above.
  EXPECT_EQ(CachedBytes(gVariableCache, VARIABLE_INDEX_LANGUAGE)[0], 'f');
  EXPECT_THAT(CachedNumbers(VARIABLE_INDEX_CHANGE_FLAG), ElementsAre(1));
}

TEST(Defaults, ADriverHasTheFirstSayAndItsFormTheSecond) {
  using namespace Ifr;
  // Each question owns one byte of Data, at its number minus one. Question 1 gets 5 from the
  // callback, although its form says 1. Question 2 is refused by the callback and falls back to
  // the form's 2. Question 3 has no callback flag and takes 3, and question 4 has no default at
  // all and keeps 9.
  static FormDriver Driver;
  Driver.Data = {9, 9, 9, 9};
  Driver.OnCallback = [](const FormDriver::CALL& Call) {
    if (Call.Action != EFI_BROWSER_ACTION_DEFAULT_STANDARD || Call.QuestionId != 1) return EFI_UNSUPPORTED;
    *reinterpret_cast<UINT8*>(&Call.Value) = 5;
    return EFI_SUCCESS;
  };
  const auto Row = [](EFI_QUESTION_ID Id, UINT8 Flags, const Ops& Inside) {
    return Numeric(FormDriver::Question(Id, Id - 1, Flags), sizeof(UINT8), {0, 9}, Inside);
  };
  Driver.Publish(Form(1, 0,
                      {Row(1, EFI_IFR_FLAG_CALLBACK, Default(1)), Row(2, EFI_IFR_FLAG_CALLBACK, Default(2)),
                       Row(3, 0, Default(3)), Row(4, 0, {})}));
  OpenSetup();
  LoadDefaultValues(gStdDefaultCache, nullptr);
  ASSERT_EQ(SaveAllVariables(), EFI_SUCCESS);
  EXPECT_THAT(Driver.Data, ElementsAre(5, 2, 3, 9));
}

TEST(Defaults, ADefaultOrderIsFittedToTheOptionsPresent) {
  // The lowest attribute bit marks an option as active, so 1 and 3 are active, 2 and 4 are not.
  for (const UINT16 Number : {1, 2, 3, 4}) PutBootOption(Number, {.Attributes = Number % 2u});
  PutVariable(u"DefaultBootOrder", DEFAULT_BOOT_ORDER_GUID, BytesOfNumbers({4, 9, 3, 4, 8, 7}));
  OpenSetup();
  LoadDefaultValues(gStdDefaultCache, nullptr);
  ASSERT_EQ(SaveAllVariables(), EFI_SUCCESS);
  // From 4, 9, 3, 4, 8, 7 the absent options and the second 4 drop out, and the options not named
  // follow. Option 4 is shown although it was inactive, because the default order names it. Option
  // 2 is inactive and not named, so it shows as disabled, yet it keeps its place in the stored
  // order.
  EXPECT_THAT(CachedNumbers(), ElementsAre(4, 3, 1, DISABLED));
  EXPECT_THAT(StoredOrder(), ElementsAre(4, 3, 1, 2));
}

TEST(UserDefaults, ComeBackFromAnImageThatIsMovedOrCutShort) {
  OpenSetup();
  CachedSetup().NoPageSlide = true;
  CachedFans().Fans[FAN_CPU].Profile = FAN_PROFILE::Turbo;
  ASSERT_EQ(SaveUserDefaults(), EFI_SUCCESS);
  Bytes Image = VariableBytes(USER_DEFAULTS_VARIABLE.Name, USER_DEFAULTS_VARIABLE.Guid);
  EXPECT_EQ(VariableAttributes(USER_DEFAULTS_VARIABLE.Name, USER_DEFAULTS_VARIABLE.Guid), VARIABLE_NV_BS);
  const auto Restored = [&](UINTN Size) {
    // Goes back to the stored values first, so that a true result can only come from the image.
    LoadPreviousValues(false);
    EXPECT_TRUE(gVariableCache[VARIABLE_INDEX_USER_DEFAULTS].Assign(ByteView{Image}.first(Size)));
    RestoreUserDefaults();
    EXPECT_TRUE(gResetRequired);
    return std::pair<bool, bool>{CachedSetup().NoPageSlide, CachedFans().Fans[FAN_CPU].Profile == FAN_PROFILE::Turbo};
  };
  // An image ending exactly here still restores the setup record but not the fans after it. With
  // one byte less, the first record is incomplete and must not be applied in part.
  constexpr UINTN FirstRecordEnd = 4 + 102 + sizeof(SETUP_DATA);
  EXPECT_EQ(Restored(Image.size()), std::pair(true, true));
  EXPECT_EQ(Restored(FirstRecordEnd), std::pair(true, false));
  EXPECT_EQ(Restored(FirstRecordEnd - 1), std::pair(false, false));
  // Both numbers become far too large. The restore must therefore stop at the end of the image and
  // recognise the record by something other than its index.
  Image[3] = Image[7] = 0xFF;  // the count, and the first record's index
  EXPECT_EQ(Restored(Image.size()), std::pair(true, true));
}

TEST(UserDefaults, BringBackTheLanguageWhateverTheLengthOfItsCode) {
  OpenSetup();
  // The codes differ in length, so a longer one replaces a shorter one and the reverse.
  const struct {
    UINT16 Saved, Over;
    std::string Code;
  } Cases[] = {{1, 4, "fr-FR"}, {2, 0, "zh-Hant"}, {0, 2, "en-US"}, {4, 2, "ja-JP"}};
  for (const auto& [Saved, Over, Code] : Cases) {
    ASSERT_EQ(ChooseAt(0, Saved, VARIABLE_INDEX_LANGUAGE), EFI_SUCCESS);
    ASSERT_EQ(SaveUserDefaults(), EFI_SUCCESS);
    ASSERT_EQ(ChooseAt(0, Over, VARIABLE_INDEX_LANGUAGE), EFI_SUCCESS);
    RestoreUserDefaults();
    // Starts as an index that no language has, so a read that leaves it untouched is noticed.
    UINT16 Index = 0xFFFF;
    EXPECT_EQ(GetCachedVariableData(VARIABLE_INDEX_LANGUAGE, 0, sizeof Index, &Index), EFI_SUCCESS);
    EXPECT_EQ(Index, Saved) << Code;
    ASSERT_EQ(SaveAllVariables(), EFI_SUCCESS);
    const ByteBuffer Stored = GetVariableByIndex(VARIABLE_INDEX_LANGUAGE);
    EXPECT_EQ(std::string(Stored.begin(), std::ranges::find(Stored, 0)), Code) << "as stored";
  }
}

TEST(Save, PasswordsNeverGoIntoAVariableThatAnOperatingSystemCanRead) {
  const VARIABLE_ID Secrets[] = {USER_DEFAULTS_VARIABLE, {SETUP_PASSWORD_RECORD::Name, SETUP_PASSWORD_RECORD::Guid}};
  const SETUP_PASSWORD_RECORD Zeros{};
  // The variables exist with runtime access before setup opens. UEFI does not let a write change
  // the attributes of an existing variable, so saving has to delete it first to get rid of that
  // access.
  for (const auto& [Name, Guid] : Secrets)
    ASSERT_EQ(gRT->SetVariable(Name, &Guid, VARIABLE_NV_BS_RT, sizeof Zeros, &Zeros), EFI_SUCCESS);
  OpenSetup();
  EXPECT_EQ(SaveUserDefaults(), EFI_SUCCESS);
  EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
  for (const auto& [Name, Guid] : Secrets) EXPECT_EQ(VariableAttributes(Name, Guid), VARIABLE_NV_BS);
}

TEST(Save, ARefusedWriteIsReportedAndCostsNothingElse) {
  OpenSetup();
  CachedSetup().NumLock = false;
  CachedFans().Fans[FAN_CPU].SpeedLowLimit = 4;
  RefuseVariableWrites(SETUP_DATA::Name, EFI_WRITE_PROTECTED);
  ScriptKeys({u'\r'});
  // The single key answers one prompt. A failed save must set neither flag, or setup would go on
  // as if the values had been stored.
  EXPECT_FALSE(SaveAndReset());
  EXPECT_FALSE(gResetRequired || gChangesSaved);
  EXPECT_EQ(SaveAllVariables(), EFI_WRITE_PROTECTED);
  // The fans are written even though the setup variable was refused: one failure doesn't end the
  // loop over the others.
  EXPECT_EQ(Stored<AIRVANE_DATA>().Fans[FAN_CPU].SpeedLowLimit, 4);

  // A status of success lifts the refusal. The edit is still in the cache, so the second attempt
  // stores it without being made again.
  RefuseVariableWrites(SETUP_DATA::Name, EFI_SUCCESS);
  ScriptKeys({u'\r'});
  EXPECT_TRUE(SaveAndReset());
  EXPECT_TRUE(gResetRequired && gChangesSaved);
  EXPECT_FALSE(Stored<SETUP_DATA>().NumLock);
}

TEST(Save, DiscardingTakesBackEditsLanguageAndAResetThatNoSaveNeeds) {
  OpenSetup();
  // A reset stays required only if something was saved earlier, since discarding can't undo that
  // save.
  for (const bool SavedEarlier : {false, true}) {
    CachedSetup().NumLock = false;
    ChooseAt(0, 1, VARIABLE_INDEX_LANGUAGE);
    gResetRequired = true;
    gChangesSaved = SavedEarlier;
    // Escape declines the prompt, and the edits must still be there afterwards.
    ScriptKeys({SCAN_ESC});
    EXPECT_FALSE(ExitWithoutSaving());
    EXPECT_FALSE(CachedSetup().NumLock);

    ScriptKeys({u'\r'});
    EXPECT_TRUE(ExitWithoutSaving());
    EXPECT_TRUE(CachedSetup().NumLock);
    // Choosing a language stores it at once, so discarding has to put the earlier one back as well
    // as reload the cache.
    EXPECT_EQ(GetVariableByIndex(VARIABLE_INDEX_LANGUAGE)[0], 'e');
    EXPECT_EQ(gResetRequired, SavedEarlier);
  }
}

}  // namespace
