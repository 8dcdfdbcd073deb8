// The running driver, and one other driver whose forms the test writes.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/setup/Languages.h"
#include "engine/variables/Variables.h"
#include "forms/browser/Callbacks.h"
#include "forms/parser/DynamicPages.h"
#include "forms/tables/Lookups.h"
#include "forms/values/Question.h"
#include "forms/values/Values.h"
#include "tests/support/Driver.h"
#include "tests/support/FormDriver.h"

using namespace Ifr;
using Host::Bytes;
using testing::ElementsAre;
using CALL = Host::FormDriver::CALL;

// Gives a test a started engine, one form driver and short ways to publish, edit and read
// questions. Driver.Data is filled first, then Load publishes the forms and builds the tables that
// the lookups and edits need. Value and BytesIn read what the engine holds, which may differ from
// Driver.Data until a save.
class FormsFixture : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Host::StartDriver(), EFI_SUCCESS);
    InitializeLanguageTable();
  }

  // Publishes the forms and prepares the engine as for a run of setup.
  void Load(const Ops& Forms) {
    Driver.Publish(Forms);
    // A failure here leaves Load but not the test that called it.
    ASSERT_EQ(LoadSetupValues(), EFI_SUCCESS);
  }
  void LoadForm(const Ops& Inside) { Load(Form(1, 0, Inside)); }

  static QUESTION At(EFI_QUESTION_ID Id, UINTN Offset, UINT8 Flags = 0) {
    return Host::FormDriver::Question(Id, Offset, Flags);
  }
  static QUESTION Interactive(EFI_QUESTION_ID Id, UINTN Offset) { return At(Id, Offset, EFI_IFR_FLAG_CALLBACK); }
  static Ops Byte(const QUESTION& Question, const Ops& Inside = {}) { return Numeric(Question, 1, {0, 255}, Inside); }

  // These two end the test when there is no such thing.
  static PAGE_DESCRIPTOR& PageOf(const Host::FormDriver& Owner, EFI_FORM_ID FormId) {
    return Required(FindPageByFormSetGuidAndFormId(Owner.FormSet.Guid, FormId));
  }
  // Looked up anew on each call, because a reference kept across a form change may point to a
  // retired record.
  const CONTROL_DESCRIPTOR& Question(EFI_QUESTION_ID Id) {
    return Required(FindQuestion(Required(FindPageOfFormSetGuid(Driver.FormSet.Guid)).PageNumber, Id));
  }
  PAGE_DESCRIPTOR& Page(EFI_FORM_ID FormId = 1) { return PageOf(Driver, FormId); }

  Bytes BytesIn(EFI_QUESTION_ID Id) {
    Bytes Value(GetQuestionWidth(Question(Id)));
    EXPECT_EQ(ReadControlValue(Question(Id), Value), EFI_SUCCESS);
    return Value;
  }
  UINT64 Value(EFI_QUESTION_ID Id) {
    // Zeroed first, since a narrow question fills just the low bytes.
    UINT64 Number = 0;
    CopyBytes(WritableBytesOf(Number), BytesIn(Id));
    return Number;
  }

  // As a widget commits an edit.
  EFI_STATUS Edit(EFI_QUESTION_ID Id, ByteView NewValue) {
    // Has to come before the write, which replaces the old value that a refused edit goes back to.
    SaveCallbackOldValue(&Question(Id));
    RETURN_IF_ERROR(WriteControlValue(Question(Id), NewValue));
    // CHANGED is not sent from here; it follows from within InvokeControlCallback.
    return Question(Id).Has(CONTROL_FLAG_CALLBACK) ? InvokeControlCallback(Question(Id), EFI_BROWSER_ACTION_CHANGING)
                                                   : EFI_SUCCESS;
  }
  EFI_STATUS Edit(EFI_QUESTION_ID Id, UINT64 Number) {
    // Keeps the low bytes, so 0x0200 for two bytes becomes 00 02. The question may be at most
    // eight bytes wide.
    return Edit(Id, BytesOf(Number).first(GetQuestionWidth(Question(Id))));
  }

  Host::FormDriver Driver;

 private:
  template <class T>
  static T& Required(T* Found) {
    // A function that returns a reference cannot use ASSERT, and GoogleTest reports the exception
    // as a failure.
    if (!Found) throw std::out_of_range{"no such page or question"};
    return *Found;
  }
};
