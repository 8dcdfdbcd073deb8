// Values on their way between the cache and storage, and their defaults.
#include "engine/post/screen/PostManager.h"
#include "engine/variables/Defaults.h"
#include "engine/variables/Save.h"
#include "forms/values/ConfigStrings.h"
#include "forms/values/ControlDefaults.h"
#include "forms/values/Submit.h"
#include "platform/services/EngineVariables.h"
#include "tests/forms/FormsFixture.h"

namespace {

using Values = FormsFixture;

constexpr EFI_GUID StoreGuid = "11111111-2222-3333-4444-555555555555"_guid;

TEST_F(Values, DeclaredDefaultsTakeTheirQuestionsStoredForm) {
  LoadForm({
      CheckBox(At(1, 0), EFI_IFR_CHECKBOX_DEFAULT_MFG),
      CheckBox(At(2, 1)),
      OneOf(At(3, 2), 2, {Option(0, 0x102, EFI_IFR_OPTION_DEFAULT), Option(0, 0x304, EFI_IFR_OPTION_DEFAULT_MFG)}),
      Byte(At(4, 4), {Default(5), Default(6, 0x20), Default(7, 2)}),
      String(At(5, 6), 0, 2, TypedDefault(EFI_IFR_TYPE_STRING, BytesOf(Driver.Text(u"a")))),
      OrderedList(At(6, 10), 2, 2, {Option(0, 1), TypedDefault(EFI_IFR_TYPE_BUFFER, Bytes{2, 0, 1, 0})}),
      Byte(At(7, 14), ComputedDefault(Number(8))),
      Byte(At(8, 15), ComputedDefault({Number(8), Number(1), Op(EFI_IFR_ADD_OP)})),
  });
  const std::pair<Bytes, Bytes> Expected[] = {
      {{0}, {1}}, {{}, {}}, {{2, 1}, {4, 3}}, {{5}, {6}}, {{'a', 0, 0, 0}, Bytes(4)}, {{2, 0, 1, 0}, Bytes(4)},
      {{8}, {0}}, {{}, {}}};
  for (EFI_QUESTION_ID Id = 1; const auto& [Standard, Manufacturing] : Expected) {
    SCOPED_TRACE(Id);
    EXPECT_EQ(Host::ToBytes(GetControlDefault(Question(Id), DEFAULT_KIND::Standard).Span()), Standard);
    EXPECT_EQ(Host::ToBytes(GetControlDefault(Question(Id++), DEFAULT_KIND::Manufacturing).Span()), Manufacturing);
  }
}

TEST_F(Values, AResetButtonAppliesItsStoreAndLeavesTheNeighbours) {
  Driver.Data = {1, 1, 1, 1};
  LoadForm({Byte(At(1, 0), {Default(5), Default(6, 0x20)}),
            Byte(At(2, 1), ComputedDefault({QuestionRef(1), Number(1), Op(EFI_IFR_ADD_OP)})),
            Byte(At(3, 2), Default(9)), Numeric(At(4, 0), 4, {})});
  EXPECT_EQ(ApplyDefaultStoreToPage(Question(1), 0x20), EFI_SUCCESS);
  EXPECT_THAT(BytesIn(4), ElementsAre(6, 7, 1, 1));
}

TEST_F(Values, QuestionsWithoutStorageKeepValuesOfTheirOwnThatAreNeverSaved) {
  LoadForm({Byte({.Id = 1}, Default(4)), String({.Id = 2, .VarStore = 77}, 0, 8), Byte({.Id = 3})});
  Edit(2, BytesOf(u"hush"));
  Edit(3, 3);
  EXPECT_THAT((std::array{Value(1), Value(3)}), ElementsAre(4, 3));
  EXPECT_TRUE(CachedBytes(gVariableCache, VARIABLE_INDEX_SETUP).empty());

  Host::VariableWrites().clear();
  EXPECT_EQ(SubmitPage(Page().PageNumber), EFI_SUCCESS);
  EXPECT_THAT(Host::VariableWrites(), ElementsAre());
  EXPECT_EQ(SaveUserDefaults(), EFI_SUCCESS);
  const Bytes Image = Host::VariableBytes(USER_DEFAULTS_VARIABLE.Name, USER_DEFAULTS_VARIABLE.Guid);
  EXPECT_TRUE(std::ranges::search(Image, BytesOf(u"hush")).empty());
}

TEST_F(Values, ADateOrTimeOutOfRangeKeepsTheStoredField) {
  Driver.Data = {0xE7, 0x07, 0x20, 7, 10, 20, 99};
  LoadForm({Date(At(1, 0), EFI_QF_STORAGE_NORMAL), Time(At(2, 4), EFI_QF_STORAGE_NORMAL),
            Time(At(3, 4), EFI_QF_STORAGE_TIME)});
  EXPECT_EQ(SetControlDateTime(Question(1), {2024, 13, 40}), EFI_SUCCESS);
  EXPECT_EQ(SetControlDateTime(Question(2), {.Hour = 25, .Minute = 5, .Second = 61}), EFI_SUCCESS);
  EXPECT_EQ(SetControlDateTime(Question(3), {2030, 1, 1, 17}), EFI_SUCCESS);
  EXPECT_THAT(BytesIn(1), ElementsAre(0xE8, 0x07, 1, 7));
  EXPECT_THAT(BytesIn(2), ElementsAre(10, 5, 0));
  EFI_TIME Clock{};
  EXPECT_EQ(GetControlDateTime(Question(3), Clock), EFI_SUCCESS);
  EXPECT_EQ(Clock.Hour, 17);
}

TEST_F(Values, ReloadTakesStoredBytesAndAsksTheDriverOnlyWhenThereAreNoNewOnes) {
  Host::PutVariable(u"Live", StoreGuid, Bytes{4});
  Load({EfiVarStore(2, StoreGuid, "Live", 1, 0),
        Form(1, 0, {Byte(Interactive(1, 0x1A)), Byte({.Id = 2, .VarStore = 2})})});
  Driver.OnCallback = [](const CALL& Call) {
    Call.Value.u8 = 50;
    return EFI_SUCCESS;
  };
  gVariablesChanged = false;
  Driver.Data[0x1A] = 6;
  Host::PutVariable(u"Live", StoreGuid, {});
  ReloadControlValue(Question(1));
  ReloadControlValue(Question(2));
  EXPECT_EQ(Driver.LastRequest, u"OFFSET=1a&WIDTH=1");
  EXPECT_THAT((std::array{Value(1), Value(2)}), ElementsAre(6, 0));
  EXPECT_FALSE(gVariablesChanged);
  ReloadControlValue(Question(1));
  EXPECT_EQ(Value(1), 50u);
}

TEST_F(Values, ADriversAnswerIsCheckedBeforeItIsBelieved) {
  Load({NameValueStore(2, StoreGuid),
        Form(1, 0, {Byte(At(1, 0)), Numeric({.Id = 2, .VarStore = 2, .Offset = Driver.Text(u"ID")}, 2, {})})});
  const struct {
    EFI_QUESTION_ID Id;
    const CHAR16* Answer;
    std::optional<Bytes> Value;
  } Rows[] = {
      {1, u"OFFSET=4&WIDTH=2&VALUE=0201", Bytes{1, 2}},
      {1, u"OFFSET=4&WIDTH=2&VALUE=1", Bytes{1, 0}},
      {1, u"OFFSET=5&WIDTH=1&VALUE=02&GUID=0&NAME=0&PATH=0&ALTCFG=0000&OFFSET=4&WIDTH=1&VALUE=09", Bytes{0, 2}},
      {1, u"OFFSET=4&WIDTH=2&VALUE=030201", {}},
      {1, u"OFFSET=4&WIDTH=3&VALUE=01", {}},
      {1, u"OFFSET=3&WIDTH=2&VALUE=01", {}},
      {1, u"OFFSET=4&WIDTH=2&VALUE=zz", {}},
      {2, u"UID=7&ID=0010", Bytes{0x10, 0}},
      {2, u"IDS=0010", {}},
  };
  for (const auto& Row : Rows) {
    Driver.Answer = Row.Answer;
    Bytes Value(2, 0xEE);
    const bool Read = !EFI_ERROR(ExtractVariableConfig(gVariableList[Question(Row.Id).VariableIndex], 4, Value));
    EXPECT_EQ(Read ? std::optional{Value} : std::nullopt, Row.Value) << &Row - Rows;
  }
  const VARIABLE_DESCRIPTOR& Store = gVariableList[Question(1).VariableIndex];
  RouteVariableConfig(Store, Bytes{1, 2, 3, 0xA4});
  EXPECT_EQ(Driver.LastWrite, u"OFFSET=0&WIDTH=4&VALUE=A4030201");

  // A driver may take a write and read back less of it.
  for (const auto& [Kept, Status] :
       {std::pair{u"OFFSET=0&WIDTH=4&VALUE=A4030201", EFI_SUCCESS},
        std::pair{u"OFFSET=0&WIDTH=4&VALUE=A4000001", EFI_WARN_WRITE_FAILURE}, std::pair{u"IDS=0010", EFI_SUCCESS}}) {
    Driver.Answer = Kept;
    EXPECT_EQ(RouteVariableConfig(Store, Bytes{1, 2, 3, 0xA4}), Status) << ViewOf(Kept).size();
  }
}

TEST_F(Values, SubmitAndDiscardReachLinkedPagesAndNoOthers) {
  Driver.Data = {0, 0, 0};
  Load({Form(1, 0, Byte(At(1, 0))), Form(2, 0, {Byte(At(2, 1)), Link({}, 3), Link({}, 99)}),
        Form(3, 0, {Link({}, 2), Byte(At(3, 2))})});
  for (const EFI_QUESTION_ID Id : {1, 2, 3}) Edit(Id, 5);
  EXPECT_EQ(SubmitPage(Page(2).PageNumber), EFI_SUCCESS);
  EXPECT_THAT(Driver.Data, ElementsAre(0, 5, 5));
  EXPECT_EQ(Value(1), 5u);

  for (const EFI_QUESTION_ID Id : {1, 2, 3}) Edit(Id, 6);
  EXPECT_EQ(DiscardPage(Page(3).PageNumber), EFI_SUCCESS);
  EXPECT_THAT((std::array{Value(1), Value(2), Value(3)}), ElementsAre(6, 5, 5));
}

TEST_F(Values, ARefusedWriteIsReportedAndLosesNoEdit) {
  Host::PutVariable(u"Live", StoreGuid, Bytes{0});
  Load({EfiVarStore(2, StoreGuid, "Live", 1, 0), Form(1, 0, {Byte(At(1, 0)), Byte({.Id = 2, .VarStore = 2})})});
  Driver.WriteStatus = EFI_DEVICE_ERROR;
  EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS) << "an unedited store is not written";

  Edit(1, 1);
  Edit(2, 2);
  EXPECT_EQ(SubmitPage(Page().PageNumber), EFI_DEVICE_ERROR);
  EXPECT_THAT(Host::VariableBytes(u"Live", StoreGuid), ElementsAre(2));
  EXPECT_EQ(SaveAllVariables(), EFI_DEVICE_ERROR);
  Driver.WriteStatus = EFI_SUCCESS;
  EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
  EXPECT_EQ(Driver.Data[0], 1);
}

TEST_F(Values, AStoreIsReachedByTheNameItsDriverAnswersTo) {
  Driver.OwnName = u"Kept";
  Driver.Data = {7, 0};
  LoadForm(Byte(At(1, 0)));
  EXPECT_EQ(Value(1), 7);
  Edit(1, 3);
  EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
  EXPECT_THAT(Driver.Data, ElementsAre(3, 0));
}

TEST_F(Values, ADriverThatShowsAnEditEarlyIsStillWrittenTo) {
  Driver.Data = {0};
  LoadForm(Byte(Interactive(1, 0)));
  Edit(1, 4);
  Driver.Data = {4};
  EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
  Driver.WriteStatus = EFI_DEVICE_ERROR;
  EXPECT_EQ(SaveAllVariables(), EFI_DEVICE_ERROR);
}

TEST_F(Values, ANoSubmitIfStopsTheSaveAndSaysWhy) {
  static std::u16string Shown;
  PostManagerInterface.DisplayMsgBox = [](const CHAR16* Title, const CHAR16* Message, UINT8, UINT8*) EFIAPI {
    Shown = std::u16string{Title} + u": " + Message;
    return EFI_SUCCESS;
  };
  LoadForm(Byte(At(1, 0), NoSubmitIf(Driver.Text(u"Too hot"), EqIdVal(1, 99))));
  Edit(1, 99);
  EXPECT_EQ(SaveAllVariables(), EFI_ABORTED);
  EXPECT_EQ(Shown, u"Submit error: Too hot");
  EXPECT_EQ(Driver.Data[0], 0);
  EXPECT_EQ(Value(1), 99u);
}

}  // namespace
