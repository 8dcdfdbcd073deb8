/*
 * Tests the variable cache that setup edits, and its exchange with the firmware's variables. The
 * driver start fills the cache, edits change only the cached bytes, and storing by index writes
 * through to the firmware. The language is the exception, since choosing one stores it
 * immediately. The fixture creates its variables before the driver starts and then clears the
 * write log, so a test sees only its own writes.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/setup/Languages.h"
#include "engine/variables/Variables.h"
#include "platform/ifr/IfrBuilder.h"
#include "platform/services/EngineVariables.h"
#include "platform/services/SetupPassword.h"
#include "platform/services/SetupVariable.h"
#include "tests/host/HiiDatabase.h"
#include "tests/host/Memory.h"
#include "tests/support/Driver.h"

namespace {

using Host::Bytes;

constexpr UINT32 SETUP = VARIABLE_INDEX_SETUP;

Bytes Cached(UINT32 Index) { return Host::ToBytes(CachedBytes(gVariableCache, Index)); }
Bytes StoredSetup() { return Host::VariableBytes(u"Setup", SETUP_VARIABLE_GUID); }

// The array size counts the terminator, so the bytes include it, as a stored language code does.
template <UINTN Size>
Bytes Text(const char (&Characters)[Size]) {
  return {Characters, Characters + Size};
}

class Variables : public testing::Test {
 protected:
  void SetUp() override {
    Host::PutVariable(u"Setup", SETUP_VARIABLE_GUID, Bytes{1, 2, 3, 4}, VARIABLE_NV_BS);
    // The order gives the indices: en-US is 0, zh-Hant 1 and zh-Hans 2.
    Host::PutVariable(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, Text("en-US;zh-Hant;zh-Hans"));
    ASSERT_EQ(Host::StartDriver(), EFI_SUCCESS);
    InitializeLanguageTable();
    Host::VariableWrites().clear();
  }
};

TEST_F(Variables, ReadsAreZeroFilledAndWritesGrowTheCacheOnly) {
  Bytes Buffer(4, 0xFF);
  // Only two of the four bytes exist, and the rest must be overwritten with zeros. A read that
  // starts past the end succeeds too and gives only zeros.
  EXPECT_EQ(GetCachedVariableData(SETUP, 2, 4, Buffer.data()), EFI_SUCCESS);
  EXPECT_EQ(Buffer, (Bytes{3, 4, 0, 0}));
  EXPECT_EQ(GetCachedVariableData(SETUP, 9, 4, Buffer.data()), EFI_SUCCESS);
  EXPECT_EQ(Buffer, Bytes(4));

  // Grows the cached value from four to eight bytes and zeroes the gap at offsets 4 and 5.
  EXPECT_EQ(SetCachedVariableData(SETUP, 6, 2, Bytes{7, 8}.data()), EFI_SUCCESS);
  Host::FailAllocations();
  // This write needs eleven bytes. When the cache can't grow, it must stay at its old eight bytes
  // rather than take part of the data.
  EXPECT_EQ(SetCachedVariableData(SETUP, 7, 4, Buffer.data()), EFI_INVALID_PARAMETER);
  Host::FailAllocations(0, 0);
  EXPECT_EQ(Cached(SETUP), (Bytes{1, 2, 3, 4, 0, 0, 7, 8}));
  EXPECT_EQ(GetCachedVariableCopy(SETUP, 3).Size(), 3u);
  EXPECT_TRUE(Host::VariableWrites().empty());
  EXPECT_EQ(SetCachedVariableData(GetVariableCount(), 0, 4, Buffer.data()), EFI_INVALID_PARAMETER);
}

TEST_F(Variables, AnAbsentVariableIsLoadedWhenItHasAppeared) {
  UINT16 Seconds = 0;
  // A failed read is not remembered: the next one looks for the variable again and loads it into
  // the cache.
  EXPECT_EQ(GetCachedVariableData(VARIABLE_INDEX_TIMEOUT, 0, 2, &Seconds), EFI_INVALID_PARAMETER);
  Host::PutVariable(u"Timeout", EFI_GLOBAL_VARIABLE, Bytes{5, 0});
  EXPECT_EQ(GetCachedVariableData(VARIABLE_INDEX_TIMEOUT, 0, 2, &Seconds), EFI_SUCCESS);
  EXPECT_EQ(Seconds, 5);
}

TEST_F(Variables, OnlyTheUsersEditsCountAsChanges) {
  const UINT8 Value = 1;
  for (const auto& [Index, Counts] :
       {std::pair{0, true}, {4, false}, {9, false}, {16, true}, {30, false}, {31, true}}) {
    // Cleared for each index, because a flag left by the one before would hide a missing change.
    // The write without notification comes first and must not set it.
    gVariablesChanged = false;
    EXPECT_EQ(SetCachedVariableDataNoNotify(Index, 0, 1, &Value), EFI_SUCCESS);
    EXPECT_FALSE(gVariablesChanged);
    EXPECT_EQ(SetCachedVariableData(Index, 0, 1, &Value), EFI_SUCCESS);
    EXPECT_EQ(gVariablesChanged, Counts) << Index;
  }
}

TEST_F(Variables, TheLanguageIsEditedAsAnIndexAndStoredAtOnceAsACode) {
  // Index 3 is one past the last of the three languages. It is refused, and both the stored code
  // and the index shown stay as they were.
  const std::tuple<UINT16, EFI_STATUS, Bytes, UINT32> Steps[] = {{2, EFI_SUCCESS, Text("zh-Hans"), 2},
                                                                 {3, EFI_INVALID_PARAMETER, Text("zh-Hans"), 2},
                                                                 {0, EFI_SUCCESS, Text("en-US"), 0}};
  for (const auto& [Choice, Status, Stored, Shown] : Steps) {
    EXPECT_EQ(SetCachedVariableData(VARIABLE_INDEX_LANGUAGE, 0, sizeof Choice, &Choice), Status);
    EXPECT_EQ(Host::VariableBytes(u"PlatformLang", EFI_GLOBAL_VARIABLE), Stored);
    // Starts with all bits set to show that a four-byte read clears the bytes above the 16-bit
    // index.
    UINT32 Read = ~0u;
    EXPECT_EQ(GetCachedVariableData(VARIABLE_INDEX_LANGUAGE, 0, sizeof Read, &Read), EFI_SUCCESS);
    EXPECT_EQ(Read, Shown);
  }

  // A question one byte wide is neither read nor written beyond that byte.
  UINT8 Narrow = 1;
  EXPECT_EQ(SetCachedVariableData(VARIABLE_INDEX_LANGUAGE, 0, 1, &Narrow), EFI_SUCCESS);
  EXPECT_EQ(GetCachedVariableData(VARIABLE_INDEX_LANGUAGE, 0, 1, &Narrow), EFI_SUCCESS);
  EXPECT_EQ(Narrow, 1);
}

TEST_F(Variables, StoringKeepsTheAttributesAndRefreshesTheCacheUnlessItFails) {
  const Bytes First{5, 6}, Second{7};
  EXPECT_EQ(SetVariableByIndex(SETUP, First.data(), First.size()), EFI_SUCCESS);
  EXPECT_EQ(Host::VariableAttributes(u"Setup", SETUP_VARIABLE_GUID), VARIABLE_NV_BS);
  Host::RefuseVariableWrites(u"Setup");
  // The cache must follow the store, not the attempt, or setup would show a value that was never
  // written.
  EXPECT_EQ(SetVariableByIndex(SETUP, Second.data(), Second.size()), EFI_DEVICE_ERROR);
  EXPECT_EQ(StoredSetup(), First);
  EXPECT_EQ(Cached(SETUP), First);
}

TEST_F(Variables, WhatIsSecretOrNotOursToChangeStaysSo) {
  const UINT8 Value = 1;
  for (const UINT32 Index :
       {VARIABLE_INDEX_SYSTEM_ACCESS, VARIABLE_INDEX_DELETE_BOOT_OPTION, VARIABLE_INDEX_LANGUAGE_CODES}) {
    // Reports success without writing anything, so a caller that stores every index doesn't take
    // these for failures.
    EXPECT_EQ(SetVariableByIndex(Index, &Value, 1), EFI_SUCCESS);
  }
  EXPECT_TRUE(Host::VariableWrites().empty());
  for (const UINT32 Index : {VARIABLE_INDEX_USER_DEFAULTS, VARIABLE_INDEX_SETUP_PASSWORD}) {
    EXPECT_EQ(SetVariableByIndex(Index, &Value, 1), EFI_SUCCESS);
    EXPECT_EQ(Host::VariableAttributes(gVariableList[Index].Name, gVariableList[Index].VendorGuid), VARIABLE_NV_BS);
  }
}

TEST_F(Variables, ReloadingDropsEditsTakesFallbacksAndKeepsThePreservedWord) {
  const Bytes Edit{9, 9, 9};
  Host::PutVariable(DYNAMIC_PAGE_COUNT_VARIABLE.Name, DYNAMIC_PAGE_COUNT_VARIABLE.Guid, Bytes{1, 2, 3});
  VARIABLE_CACHE Fallback;
  // Variables beyond its end simply have no fallback, and the load must not index past it.
  ASSERT_TRUE(Fallback.Resize(VARIABLE_INDEX_TIMEOUT + 1));  // shorter than the list
  ASSERT_TRUE(Fallback[SETUP].Assign(Edit) && Fallback[VARIABLE_INDEX_TIMEOUT].Assign(Bytes{7, 0}));
  for (const UINT32 Index : {VARIABLE_INDEX_SETUP, VARIABLE_INDEX_CHANGE_FLAG, VARIABLE_INDEX_PRESERVED_WORD}) {
    ASSERT_EQ(SetCachedVariableData(Index, 0, Edit.size(), Edit.data()), EFI_SUCCESS);
  }

  ASSERT_EQ(LoadVariableCache(&Fallback), EFI_SUCCESS);
  // The stored value wins over both the edit and the fallback, which counts only where nothing is
  // stored, as for the timeout.
  EXPECT_EQ(Cached(SETUP), StoredSetup());
  EXPECT_EQ(Cached(VARIABLE_INDEX_TIMEOUT), (Bytes{7, 0}));
  EXPECT_EQ(Cached(VARIABLE_INDEX_CHANGE_FLAG), Bytes{});
  // The first two bytes keep the edit and the third comes from the store: 9, 9 and 3.
  EXPECT_EQ(Cached(VARIABLE_INDEX_PRESERVED_WORD), (Bytes{9, 9, 3}));
}

TEST_F(Variables, EachSetupRunGrowsTheListAndGivesItBack) {
  using namespace Ifr;
  const EFI_GUID Guid{0x1234};
  // The question is one byte at offset 1 of a two-byte variable that isn't stored. Its default 7
  // therefore gives the bytes 0 and 7.
  const Ops Forms =
      FormSet({Guid}, {EfiVarStore(1, Guid, "Extra", 2, VARIABLE_NV_BS),
                       Form(1, 0, Numeric({.Id = 1, .VarStore = 1, .Offset = 1}, 1, {0, 9}, Default(7)))});
  Host::AddPackageList(PackageList(Guid, Forms).Span());
  Host::PutVariable(SETUP_PASSWORD_RECORD::Name, SETUP_PASSWORD_RECORD::Guid, Bytes(80, 1), VARIABLE_NV_BS);
  const UINT32 StaticCount = GetVariableCount();

  std::vector<UINTN> BytesLeft;
  for (int Run = 0; Run < 2; ++Run) {
    ASSERT_EQ(LoadSetupValues(), EFI_SUCCESS);
    // If the search fails, 0 lies below the static count and the next check reports it.
    const UINT32 Extra = FindVariableByName(u"Extra", Guid).value_or(0);
    EXPECT_GE(Extra, StaticCount);
    EXPECT_EQ(Cached(Extra), (Bytes{0, 7}));
    // Passes the given status through, so a caller can free everything and return in one step.
    EXPECT_EQ(FreeEngineResources(EFI_ABORTED), EFI_ABORTED);
    EXPECT_EQ(GetVariableCount(), StaticCount);
    BytesLeft.push_back(Host::PoolUsage().Bytes);
  }
  // The runs are compared with each other rather than with the start, so memory that is allocated
  // once and kept doesn't matter, but a leak in each run does.
  EXPECT_EQ(BytesLeft[0], BytesLeft[1]);

  // The 80-byte record is stored again with one zero byte added, and the second run must not
  // lengthen it further.
  Bytes Completed(80, 1);
  Completed.push_back(0);
  EXPECT_EQ(Host::VariableBytes(SETUP_PASSWORD_RECORD::Name, SETUP_PASSWORD_RECORD::Guid), Completed);
}

}  // namespace
