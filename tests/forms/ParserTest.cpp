// From form packages to pages, controls and variables.
#include "engine/FrontEnd.h"
#include "engine/password/Password.h"
#include "engine/post/screen/PostManager.h"
#include "engine/setup/SetupData.h"
#include "engine/setup/SetupRecords.h"
#include "forms/browser/FormBrowser.h"
#include "forms/conditions/Conditions.h"
#include "forms/parser/Parser.h"
#include "forms/tables/PageHistory.h"
#include "forms/values/ControlDefaults.h"
#include "platform/base/Protocol.h"
#include "platform/base/Scope.h"
#include "tests/forms/FormsFixture.h"
#include "tests/host/Memory.h"
#include "tests/host/Paths.h"

namespace {

using Parser = FormsFixture;

constexpr EFI_GUID StoreGuid = "11111111-2222-3333-4444-555555555555"_guid;

TEST_F(Parser, MakesOneControlOfEachStatementAndCheck) {
  LoadForm({
      Op(EFI_IFR_SUBTITLE_OP, {BytesOf(EFI_IFR_SUBTITLE{})}, Text(2, 3, 4)),
      Byte(At(1, 0, EFI_IFR_FLAG_RESET_REQUIRED), {InconsistentIf(0, False()), NoSubmitIf(0, False()), Refresh(60)}),
      Date({.Id = 2}, EFI_QF_STORAGE_TIME),
      Op(EFI_IFR_MODAL_TAG_OP),
      Op(EFI_IFR_LOCKED_OP),
      CheckBox(At(3, 1), 0, Op(EFI_IFR_GUID_OP, {BytesOf("7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid)})),
  });
  std::vector<CONTROL_TYPE> Types;
  for (const CONTROL_DESCRIPTOR& Control : Page().Controls) {
    EXPECT_EQ(Control.QuestionKey, Types.size());
    Types.push_back(Control.ControlType);
  }
  EXPECT_THAT(Types,
              ElementsAre(CONTROL_TYPE_SUBTITLE, CONTROL_TYPE_TEXT, CONTROL_TYPE_NUMERIC, CONTROL_TYPE_INCONSISTENT,
                          CONTROL_TYPE_NO_SUBMIT, CONTROL_TYPE_DATE, CONTROL_TYPE_GUID_CHECKBOX));
  EXPECT_EQ(Question(1).Flags, CONTROL_FLAG_VALID | CONTROL_FLAG_RESET_REQUIRED);
  EXPECT_EQ(Question(1).RefreshTicks, 255);
  EXPECT_EQ(Question(2).RefreshTicks, 5);
  EXPECT_TRUE(Question(3).Has(CONTROL_FLAG_READ_ONLY));
  EXPECT_TRUE(IsModalPage(Page().PageNumber));
}

TEST_F(Parser, TheLastLinkMakesTheParentAndRingsAreBroken) {
  gFormSetParentPage = 1;
  Load({Form(1, 0, {Link({.Id = 1}, 2), Link({}, 3)}), Form(2, 0, {Link({}, 3), Link({}, 1)}), Form(3, 0, Link({}, 3)),
        Form(4, 0, Link({}, 5)), Form(5, 0, Link({}, 4))});
  EXPECT_EQ(Question(1).DestPage, Page(2).PageNumber);
  EXPECT_EQ(Page(1).Flags, PAGE_FLAG_FORMSET_ROOT | PAGE_FLAG_ATTACH);
  EXPECT_EQ(Page(1).ParentPage, gFormSetParentPage);
  for (const auto& [Child, Parent] : {std::pair{2, 1}, {3, 2}, {4, 1}, {5, 4}}) {
    EXPECT_EQ(Page(Child).ParentPage, Page(Parent).PageNumber) << Child;
  }
}

TEST_F(Parser, ResolvesLinksIntoOtherFormSets) {
  Host::FormDriver Other{2};
  const EFI_GUID Far = Other.FormSet.Guid;
  const Bytes Path = Host::PathOf(Other.Device);
  const PoolString PathText{
      Locate<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>()->ConvertDevicePathToText(Host::AsPath(Path), 0, 0)};
  const auto ByValue = [](EFI_QUESTION_ID Id, EFI_HII_REF Target) {
    return Op(EFI_IFR_REF_OP, {BytesOf(EFI_IFR_QUESTION_HEADER{.QuestionId = Id})},
              TypedDefault(EFI_IFR_TYPE_REF, BytesOf(Target)));
  };
  Other.Publish({Form(7, 0, {}), Form(8, 0, {Byte(At(9, 0)), FarLink({}, {0, 1, Driver.FormSet.Guid})})});
  Driver.Publish(Form(1, 0,
                      {FarLink({.Id = 1}, {9, 8, Far}), FarLink({.Id = 2}, {.DevicePath = Driver.Text(PathText.Get())}),
                       FarLink({.Id = 3}, {.DevicePath = Driver.Text(u"Nowhere()")}), ByValue(4, {9, 8, Far}),
                       ByValue(5, {9, 7, Far})}));
  ASSERT_EQ(ParseHiiFormSets(), EFI_SUCCESS);

  const UINT16 Own = Page().PageNumber, First = PageOf(Other, 7).PageNumber, Second = PageOf(Other, 8).PageNumber;
  for (const auto& [Id, Target] : {std::pair{1, Second}, {2, First}, {3, Own}, {4, Second}, {5, Own}}) {
    EXPECT_EQ(Question(Id).DestPage, Target) << Id;
  }
  EXPECT_EQ(Question(1).RefQuestionId, 9);
  // The two link to each other, but only one can be the parent.
  EXPECT_EQ(Page().ParentPage, Second);
  EXPECT_EQ(PageOf(Other, 8).ParentPage, First);
}

TEST_F(Parser, LeavesOutFormSetsThatAreForeignOrMalformed) {
  const Ops Good = Form(1, 0, Byte(At(1, 0)));
  Ops Deep = Good;
  for (int Level = 0; Level < 100; ++Level) Deep = SuppressIf(False(), Deep);
  Host::FormDriver Foreign{2}, Unclosed{3}, TooDeep{4}, ShortMap{5};
  Foreign.FormSet.ClassGuid = StoreGuid;
  Foreign.Publish(Good);
  Unclosed.Publish({Good, Ops::Single(EFI_IFR_SUPPRESS_IF_OP, {}, true)});
  TooDeep.Publish(Deep);
  ShortMap.Publish(FormMap(1, {}, Byte(At(1, 0))));
  Load(Good);
  for (const Host::FormDriver* Refused : {&Foreign, &Unclosed, &TooDeep, &ShortMap}) {
    EXPECT_EQ(FindPageOfFormSetGuid(Refused->FormSet.Guid), nullptr) << Refused->FormSet.Guid.Data2;
  }
  EXPECT_EQ(Page().Controls.Size(), 1u);
}

TEST_F(Parser, KeepsStoresApartThatOnlyLookAlike) {
  Host::FormDriver Other{2};
  const Ops Buffer = VarStore(2, StoreGuid, "Same", 4);
  Other.Publish({Buffer, Form(1, 0, Byte({.Id = 1, .VarStore = 2}))});
  const auto Named = [&](EFI_QUESTION_ID Id, const CHAR16* Name) {
    return Byte({.Id = Id, .VarStore = 3, .Offset = Driver.Text(Name)});
  };
  Load({Buffer, NameValueStore(3, StoreGuid),
        Form(1, 0, {Byte({.Id = 1, .VarStore = 2, .Offset = 3}), Named(2, u"Speed"), Named(3, u"Mode")})});

  const auto NameOf = [&](EFI_QUESTION_ID Id) {
    return std::u16string{gVariableList[Question(Id).VariableIndex].Name};
  };
  EXPECT_NE(Question(1).VariableIndex, PageOf(Other, 1).Controls[0].VariableIndex);
  EXPECT_THAT((std::array{NameOf(1), NameOf(2), NameOf(3)}), ElementsAre(u"Same", u"Speed", u"Mode"));
  EXPECT_THAT((std::array{Question(1).Offset, Question(2).Offset, Question(3).Offset}), ElementsAre(3, 0, 0));
}

TEST_F(Parser, WarnsAtTheVariableLimitAndGoesOn) {
  static std::vector<std::u16string> Warnings;
  PostManagerInterface.DisplayInfoBox = [](const CHAR16*, const CHAR16* Message, UINTN, EFI_EVENT*) EFIAPI {
    Warnings.push_back(Message);
    return EFI_SUCCESS;
  };
  Ops Stores;
  for (UINT16 Id = 2; Id <= 300; ++Id) Stores += EfiVarStore(Id, StoreGuid, "V" + std::to_string(Id), 1, 0);
  Load({Stores, Form(1, 0, Byte({.Id = 1, .VarStore = 300}))});
  EXPECT_THAT(Warnings, ElementsAre(u"Reached ORV Maximum supported variables"));
  EXPECT_EQ(ViewOf(gVariableList[Question(1).VariableIndex].Name), u"V300");
}

TEST_F(Parser, SendFormParsesOnlyTheCallersFormsAndStartsOnTheWantedSet) {
  Host::FormDriver Wanted{2}, Bystander{3};
  for (Host::FormDriver* Each : {&Driver, &Wanted, &Bystander}) Each->Publish({Form(5, 0, {}), Form(6, 0, {})});
  const EFI_HII_HANDLE Handles[] = {Driver.Handle, Wanted.Handle};
  const SEND_FORM_REQUEST Request{Handles, &Wanted.FormSet.Guid};
  const ScopedValue Serving{gSendFormRequest, &Request};
  ASSERT_EQ(ParseHiiFormSets(), EFI_SUCCESS);
  Bystander.Publish(Form(5, 0, {}));
  ProcessPendingFormChanges();

  EXPECT_EQ(GetSendFormStartPage(), &PageOf(Wanted, 5));
  EXPECT_EQ(PageOf(Wanted, 5).Flags, 0u);
  EXPECT_EQ(Page(5).Flags, PAGE_FLAG_FORMSET_ROOT);
  EXPECT_EQ(FindPageOfFormSetGuid(Bystander.FormSet.Guid), nullptr);
}

TEST_F(Parser, HistoryRetracesTheWayTaken) {
  Load({Form(1, 0, {}), Form(2, 0, {}), Form(3, 0, {})});
  const UINT16 A = Page(1).PageNumber, B = Page(2).PageNumber, C = Page(3).PageNumber;
  for (const auto& [From, To] : {std::pair{UINT16{0}, A}, {A, B}, {B, C}}) RecordPageNavigation(From, To);
  EXPECT_EQ(FindParentPage(C), B);
  EXPECT_EQ(FindParentPage(A), std::nullopt);
  RecordPageNavigation(C, A);
  RecordPageNavigation(A, C);
  EXPECT_EQ(FindParentPage(C), A);
  EXPECT_EQ(FindParentPage(B), std::nullopt);
}

TEST_F(Parser, SurvivesAnyFailedAllocation) {
  Driver.Publish({Form(1, 0, {Link({}, 2), Byte({.Id = 1}, RefreshOn(StoreGuid))}),
                  Form(2, 0, SuppressIf(EqIdVal(1, 0), CheckBox(At(2, 0), CheckedByDefault)))});
  for (UINTN Successes = 0, Injected = 0; Injected == Successes; ++Successes) {
    Host::FailAllocations(Successes, 1);
    ParseHiiFormSets();
    ForEachLiveControl(EvaluateControlCondition);
    Injected = Host::PoolUsage().InjectedFailures;
  }
  Host::FailAllocations(0, 0);
  EXPECT_EQ(EvaluateControlCondition(Question(2)), COND_SUPPRESS);
}

class StaticPages : public FormsFixture {
 protected:
  // Gives the setup data a precompiled form 1 whose only control is the first numeric of the driver's package.
  void Precompile() {
    const Ref<const FormPackage> Package = GetFormPackageOfHandle(Driver.Handle);
    const IfrOp Numeric = Package->FormSet().FindInScope(EFI_IFR_NUMERIC_OP);
    const auto Here = [this] { return static_cast<UINT32>(Blob.Size()); };
    Blob.Bytes(gSetupDataBlob);

    gSetupDataHeader.ControlDataOffset = Here();
    Blob.Write(STATIC_CONTROL{.VariableIndex = VARIABLE_INDEX_TIMEOUT,
                              .QuestionId = 1,
                              .ControlType = CONTROL_TYPE_NUMERIC,
                              .Flags = GrayedForUser,
                              .QuestionOffset = UINT64(Numeric.Address() - Package->OpAt(4).Address() + 4),
                              .DefaultSize = 1});
    Blob.U8(11).U8(22);
    const UINT32 Root = Here();
    Blob.Write(STATIC_PAGE{}).Write(STATIC_PAGE{.PageIdIndex = 1, .FormId = 1, .ControlCount = 1}).U32(0);
    gSetupDataHeader.PageListOffset = Here();
    Blob.U32(2).U32(Root).U32(Root + sizeof(STATIC_PAGE));
    gSetupDataHeader.PageIdListOffset = Here();
    Blob.U32(2).U32(12).U32(32).Write(PAGE_ID_DESCRIPTOR{}).Write(PAGE_ID_DESCRIPTOR{Driver.FormSet.Guid});
    gSetupDataHeader.ParserTableOffset = Here();
    Blob.Write(STATIC_PACKAGE_LENGTH{static_cast<UINT32>(Package->Size())});
    gSetupDataHeader.SpecialGuidListOffset = Here();
    gSetupDataBlob = Blob.U32(0).View();
  }

  static constexpr UINT32 GrayedForUser = 2 << 1;
  ByteWriter Blob;
};

TEST_F(StaticPages, ServeOnlyThePackageThatTheyWereCompiledFrom) {
  const Ops Questions = {SuppressIf(True(), Byte(At(1, 1))), Byte(At(2, 2))};
  Driver.Publish(Form(1, 0, Questions));
  Precompile();
  ASSERT_EQ(LoadSetupValues(), EFI_SUCCESS);
  EXPECT_EQ(Page().Controls.Size(), 1u);
  EXPECT_EQ(Question(1).VariableIndex, VARIABLE_INDEX_TIMEOUT);
  EXPECT_EQ(Question(1).Offset, 1);
  EXPECT_THAT(Host::ToBytes(GetControlDefault(Question(1), DEFAULT_KIND::Standard).Span()), ElementsAre(22));
  EXPECT_EQ(EvaluateControlCondition(Question(1)), COND_NONE);
  gLoginLevel = LOGIN_USER;
  EXPECT_EQ(EvaluateControlCondition(Question(1)), COND_GRAYOUT);

  LoadForm({Questions, Subtitle(0)});
  EXPECT_EQ(gPageList.Size(), 2u);
  EXPECT_EQ(Page().Controls.Size(), 3u);
  EXPECT_EQ(EvaluateControlCondition(Question(1)), COND_SUPPRESS);
}

}  // namespace
