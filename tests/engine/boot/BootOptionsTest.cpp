#include <gmock/gmock.h>

#include "engine/boot/launch/BootFlow.h"
#include "engine/boot/menus/BootEntries.h"
#include "engine/boot/options/BootOptions.h"
#include "engine/boot/options/BootOrder.h"
#include "engine/boot/options/KeyOptions.h"
#include "engine/boot/options/OrderQuestions.h"
#include "engine/lib/HiiString.h"
#include "engine/variables/Save.h"
#include "engine/variables/Variables.h"
#include "forms/values/Question.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Memory.h"
#include "tests/support/BootOptions.h"
#include "tests/support/Driver.h"

namespace {

using namespace Host;
using testing::ElementsAre;

UINT8 StoredAttributes(const char16_t* Name) { return VariableBytes(Name, EFI_GLOBAL_VARIABLE).at(0); }

// Options 1 to 4 are called A to D, and 2 is inactive.
void PutFourOptions(const Numbers& Order) {
  for (const UINT16 Number : {1, 2, 3, 4})
    PutBootOption(Number, {.Description = {CHAR16(u'A' + Number - 1)}, .Attributes = Number != 2});
  PutOrder(Order);
}

TEST(BootOptions, TheOrderNamesEveryOptionOnceWithTheActiveOnesFirst) {
  PutFourOptions({3, 2, 9, 3, 1});
  PutVariable(u"BOOT0001", BOOT_FLOW_GUID, Bytes{1});
  PutVariable(u"Boot0007", BOOT_FLOW_GUID, LoadOption{}.Value());
  PutVariable(u"BootNext", EFI_GLOBAL_VARIABLE, LoadOption{}.Value());
  PutVariable(std::u16string(100, u'x'), BOOT_FLOW_GUID, Bytes{1});
  PutVariable(u"Driver000A", EFI_GLOBAL_VARIABLE, LoadOption{.Attributes = 0}.Value());
  PutVariable(u"DriverFFFF", EFI_GLOBAL_VARIABLE, LoadOption{}.Value());
  Enumerate();

  EXPECT_THAT(StoredOrder(), ElementsAre(3, 1, 4, 2));
  EXPECT_THAT(CachedNumbers(), ElementsAre(3, 1, 4, DISABLED));
  EXPECT_THAT(StoredOrder(u"DriverOrder"), ElementsAre(0xFFFF, 10));
  EXPECT_THAT(CachedNumbers(VARIABLE_INDEX_DRIVER_ORDER), ElementsAre(0xFFFF, 0xFFFE));
  EXPECT_EQ(VariableAs<UINT16>(u"BootManager", BOOT_MANAGER_GUID), 4);
  EXPECT_EQ(VariableAs<UINT16>(u"BootNowCount", BOOT_NOW_COUNT_GUID), 4);
  EXPECT_EQ(VariableAs<UINT16>(u"DriverManager", DRIVER_MANAGER_GUID), 2);

  std::u16string InList, InOrder;
  for (UINTN Index = 0; Index < 5; ++Index) {
    InList += ViewOf(GetBootEntryName(Index));
    InOrder += ViewOf(GetBootEntryName(Index, true));
    EXPECT_EQ(IsBootEntryDisabled(Index, true), Index == 3);
  }
  EXPECT_EQ(InList, u"ABCD");
  EXPECT_EQ(InOrder, u"CADB");
}

TEST(BootOptions, AValueThatOverrunsItselfIsRefused) {
  const Bytes Whole = LoadOption{}.Value();
  BOOT_OPTION_ENTRY Option;
  for (UINTN Size = 0; Size < Whole.size(); ++Size)
    EXPECT_EQ(ParseLoadOption(Bytes(Whole.begin(), Whole.begin() + Size), Option), EFI_COMPROMISED_DATA) << Size;
  for (const Bytes& Path :
       {Bytes{}, PciRootNode(), Bytes{1, 1, 0, 0, 0x7F, 0xFF, 4, 0}, Bytes{1, 1, 9, 0, 0x7F, 0xFF, 4, 0}})
    EXPECT_EQ(ParseLoadOption(LoadOption{.Path = Path, .Data = Whole}.Value(), Option), EFI_COMPROMISED_DATA);
}

TEST(BootOptions, LackOfMemoryNeverCostsTheUserTheOrder) {
  PutFourOptions({4, 3, 1, 2});
  Enumerate();
  for (UINTN Successes = 0; Successes < 60; ++Successes) {
    FailAllocations(Successes, 1);
    EnumerateBootOptions();
    FailAllocations(0, 0);
    ASSERT_THAT(StoredOrder(), ElementsAre(4, 3, 1, 2)) << Successes;
    SaveBootOrder();
    ASSERT_THAT(StoredOrder(), testing::UnorderedElementsAre(1, 2, 3, 4)) << "saved after " << Successes;
  }
}

TEST(BootOptions, AFastBootLoadsTheFirstOptionAndWritesNothing) {
  PutFourOptions({3, 1});
  PutVariable(u"BootFlow", BOOT_FLOW_GUID, BytesOf(BOOT_FLOW_RETURN_AFTER_BOOT));
  Enumerate();
  ASSERT_EQ(gBootOptions.Size(), 1);
  EXPECT_EQ(gBootOptions[0].OptionNumber, 3);
  EXPECT_THAT(StoredOrder(), ElementsAre(3, 1));
}

TEST(BootOrder, ChoosingForOnePlaceRearrangesTheOthers) {
  const struct {
    Numbers Before;
    UINTN Place;
    UINT16 Choice;
    Numbers After;
  } Cases[] = {
      {{1, 2, 3, 4}, 0, 3, {3, 2, 1, 4}},
      {{1, 2, 3, 4}, 1, DISABLED, {1, 3, 4, DISABLED}},
      {{1, 3, DISABLED, DISABLED}, 3, 2, {1, 3, 2, DISABLED}},
      {{1, 3, 4, DISABLED}, 3, 1, {3, 4, 1, DISABLED}},
      {{DISABLED, 1, 3, 4}, 0, 1, {DISABLED, 3, 4, 1}},
      {{1, 3, 4, DISABLED}, 0, 2, {2, 3, 4, DISABLED}},
      {{1, 3, 4, DISABLED}, 3, DISABLED, {1, 3, 4, DISABLED}},
      {{1, 2}, 3, 4, {1, 2}},
  };
  PutFourOptions({});
  Enumerate();
  for (const auto& [Before, Place, Choice, After] : Cases) {
    ASSERT_TRUE(gVariableCache[VARIABLE_INDEX_BOOT_ORDER].Assign(BytesOfNumbers(Before)));
    ChooseAt(Place, Choice);
    EXPECT_EQ(CachedNumbers(), After);
  }
}

TEST(BootOrder, SavingSwitchesOptionsOnAndOffButLeavesHiddenOnes) {
  PutFourOptions({1, 3, 4});
  PutBootOption(5, {.Attributes = LOAD_OPTION_HIDDEN});
  Enumerate();
  SignalCounter Changes{BOOT_ORDER_CHANGED_SIGNAL};
  EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
  EXPECT_EQ(Changes.Count, 0);

  ChooseAt(0, 2);
  EXPECT_TRUE(IsBootEntryDisabled(0, false, true));
  EXPECT_FALSE(IsBootEntryDisabled(0, false, false));
  EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
  EXPECT_EQ(Changes.Count, 1);
  EXPECT_THAT(StoredOrder(), ElementsAre(2, 3, 4, 1, 5));
  EXPECT_EQ(StoredAttributes(u"Boot0001"), 0);
  EXPECT_EQ(StoredAttributes(u"Boot0002"), LOAD_OPTION_ACTIVE);
  EXPECT_EQ(StoredAttributes(u"Boot0005"), LOAD_OPTION_HIDDEN);

  RefuseVariableWrites(u"Boot0003");
  ChooseAt(0, 4);
  EXPECT_EQ(SaveAllVariables(), EFI_DEVICE_ERROR);
  EXPECT_THAT(StoredOrder(), ElementsAre(4, 3, 2, 1, 5));
}

TEST(BootOrder, AHiddenOptionOutlastsTheDisablingOfItsPlace) {
  PutFourOptions({5, 1, 3, 4});
  PutBootOption(5, {.Attributes = LOAD_OPTION_ACTIVE | LOAD_OPTION_HIDDEN});
  Enumerate();
  ChooseAt(0, DISABLED);
  EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
  EXPECT_THAT(StoredOrder(), ElementsAre(1, 3, 4, 2, 5));
}

TEST(BootOrder, ASaveBeforeTheEnumerationLeavesTheOrderAlone) {
  PutFourOptions({3, 1});
  StartDriver();
  EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
  EXPECT_THAT(StoredOrder(), ElementsAre(3, 1));
}

TEST(BootOrder, ADeletionLastsOnlyOnceItIsSaved) {
  PutFourOptions({4, 3, 1});
  Enumerate();
  const auto Delete = [](UINT16 Number) {
    ScriptKeys({u'\r'});
    DeleteBootOption(Number);
  };
  EXPECT_EQ(DeleteBootOption(9), EFI_NOT_FOUND);
  Delete(4);
  LoadPreviousValues(false);
  EXPECT_THAT(CachedNumbers(), ElementsAre(4, 3, 1, DISABLED));

  Delete(2);
  Delete(3);
  EXPECT_THAT(CachedNumbers(), ElementsAre(4, 1));
  EXPECT_THAT(CachedNumbers(VARIABLE_INDEX_BOOT_OPTION_COUNT), ElementsAre(2));
  EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
  Enumerate();
  EXPECT_THAT(StoredOrder(), ElementsAre(4, 1));

  Delete(4);
  Delete(1);
  EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
  Enumerate();
  EXPECT_TRUE(gBootOptions.Empty());
}

TEST(BootOrder, AQuestionOffersEachOptionAndAddsEachNameOnce) {
  PutFourOptions({});
  Enumerate();
  const auto Offered = [] {
    CONTROL_DESCRIPTOR Control{.HiiHandle = gHiiHandle, .ControlType = CONTROL_TYPE_POPUP_SEL};
    BuildBootOrderOptions(Control);
    CONTROL_OPTIONS Choices;
    GetControlOptions(Control, Choices);
    std::vector<std::tuple<std::u16string, UINT64, EFI_STRING_ID>> Rows;
    for (const auto [Token, Value] : Choices.Options) Rows.emplace_back(ViewOf(GetHiiString(Token)), Value, Token);
    return Rows;
  };
  using testing::_;
  using testing::FieldsAre;
  const auto First = Offered();
  EXPECT_THAT(First, ElementsAre(FieldsAre(u"A", 1, _), FieldsAre(u"B", 2, _), FieldsAre(u"C", 3, _),
                                 FieldsAre(u"D", 4, _), FieldsAre(u"Disabled", DISABLED, _)));
  EXPECT_EQ(Offered(), First);
}

TEST(KeyOptions, OnlyAWholeSingleKeyOfAnUnchangedOptionIsRegistered) {
  PutBootOption(3);
  const Bytes Value = LoadOption{}.Value();
  UINT32 Crc;
  gBS->CalculateCrc32(Value.data(), Value.size(), &Crc);
  const auto PutKey = [](UINT16 Number, EFI_KEY_OPTION Option, UINT32 KeyCount, const Numbers& Keys) {
    Option.KeyData |= KeyCount << KEY_OPTION_KEY_COUNT_SHIFT;
    PutVariable(OptionName(u"Key", Number), EFI_GLOBAL_VARIABLE,
                Join({ToBytes(BytesOf(Option)), BytesOfNumbers(Keys)}));
  };
  PutKey(0, {0, Crc + 1, 3}, 1, {0, u'a'});
  PutKey(1, {KEY_OPTION_CONTROL_PRESSED, Crc, 3}, 1, {0, u'b'});
  PutKey(2, {0, Crc, 3}, 2, {0, u'a', 0, u'b'});
  PutKey(3, {0, Crc, 3}, 1, {0});
  PutKey(4, {0, 0, 4}, 1, {0, u'c'});
  PutVariable(u"BootOptionSupport", EFI_GLOBAL_VARIABLE, BytesOf(UINT32{0x300}), VARIABLE_BS);
  EnumerateKeyOptions();

  ASSERT_EQ(gBootHotKeys.Size(), 1);
  EXPECT_EQ(gBootHotKeys[0].BootOption, 3);
  EXPECT_EQ(gBootHotKeys[0].Key.Key.UnicodeChar, u'b');
  EXPECT_EQ(gBootHotKeys[0].Key.KeyState.KeyShiftState, 0x8000000C);
  EXPECT_EQ(VariableAs<UINT32>(u"BootOptionSupport", EFI_GLOBAL_VARIABLE), 0x301);
}

}  // namespace
