// What a driver hears of its questions, and what it can do to the browser meanwhile.
#include "engine/FrontEnd.h"
#include "engine/password/Password.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/screen/PostManager.h"
#include "engine/variables/Save.h"
#include "forms/browser/FormBrowser.h"
#include "platform/base/Protocol.h"
#include "platform/services/SetupPassword.h"
#include "tests/forms/FormsFixture.h"

namespace {

// Plays both sides of the talk between the engine and a driver. A test typically publishes
// questions through the fixture, sets Driver.OnCallback, and then edits, saves, opens or sends a
// form. The callback records the actions and values it gets and may answer with a status, a
// request or another value. The expectations then compare three places: the record of calls, the
// engine's cache and the driver's own Data. WriteBrowser and ReadBrowser act as the driver
// reaching back into the cache, which is why most of their uses sit inside a callback.
constexpr EFI_BROWSER_ACTION Changing = EFI_BROWSER_ACTION_CHANGING, Changed = EFI_BROWSER_ACTION_CHANGED;

using Callbacks = FormsFixture;

// RetrieveData is false, so the elements are written to the browser. When Guid and Name stay null,
// the engine has to take the store from the question whose callback is running.
EFI_STATUS WriteBrowser(std::u16string Elements, const EFI_GUID* Guid = nullptr, const CHAR16* Name = nullptr) {
  const auto* Browser = Locate<EFI_FORM_BROWSER2_PROTOCOL>();
  UINTN Size = TextSize(Elements.c_str());
  return Browser->BrowserCallback(Browser, &Size, Elements.data(), false, Guid, Name);
}

// Asks twice. The first call has no buffer and must fail with EFI_BUFFER_TOO_SMALL, leaving the
// needed size in bytes, and the second fills a buffer of that size. A first answer of another kind
// gives "refused", which matches no element string that a test expects.
std::u16string ReadBrowser(const EFI_GUID* Guid = nullptr, const CHAR16* Name = nullptr) {
  const auto* Browser = Locate<EFI_FORM_BROWSER2_PROTOCOL>();
  UINTN Size = 0;
  if (Browser->BrowserCallback(Browser, &Size, nullptr, true, Guid, Name) != EFI_BUFFER_TOO_SMALL) return u"refused";
  std::vector<CHAR16> Elements(Size / sizeof(CHAR16));
  EXPECT_EQ(Browser->BrowserCallback(Browser, &Size, Elements.data(), true, Guid, Name), EFI_SUCCESS);
  // Built from the pointer, so the string ends at the first null and does not count the
  // terminator, which would make it differ from a literal.
  return Elements.data();
}

// Data {1, 0} is the 16-bit number 1. While CHANGING runs, the call carries 0x0200 but the browser
// still reads 0001. The answer 0x0300 replaces the edit, and CHANGED finds it both in the call and
// in the browser.
TEST_F(Callbacks, ChangingSeesTheOldValueInTheBrowserAndChangedTheAcceptedOne) {
  Driver.Data = {1, 0};
  LoadForm(Numeric(Interactive(1, 0), 2, {}));
  std::vector<std::tuple<EFI_BROWSER_ACTION, UINT16, std::u16string>> Heard;
  Driver.OnCallback = [&](const CALL& Call) {
    EXPECT_EQ(Call.Type, EFI_IFR_TYPE_NUM_SIZE_16);
    Heard.emplace_back(Call.Action, UINT16{Call.Value.u16}, ReadBrowser());
    // Set after the value was recorded, so Heard keeps what the call brought and not this answer.
    Call.Value.u16 = 0x0300;
    return EFI_SUCCESS;
  };
  EXPECT_EQ(Edit(1, 0x0200), EFI_SUCCESS);
  EXPECT_THAT(Heard, ElementsAre(std::tuple{Changing, 0x0200, u"OFFSET=0&WIDTH=2&VALUE=0001"},
                                 std::tuple{Changed, 0x0300, u"OFFSET=0&WIDTH=2&VALUE=0300"}));
}

// The byte starts at 1 and is edited to 9, so a cached 1 means the edit was taken back.
// EFI_UNSUPPORTED counts as consent. EFI_ACCESS_DENIED restores 1, and its apply request has no
// effect. Another error is passed on but leaves 9 in the cache. On success, discard restores 1
// while apply stores 9 at once, and CHANGED follows in both cases.
TEST_F(Callbacks, TheDriversAnswerDecidesTheEdit) {
  const struct {
    EFI_STATUS Answer;
    EFI_BROWSER_ACTION_REQUEST Request;
    EFI_STATUS Result;
    UINT64 Cached, Stored;
    bool HearsChanged;
  } Rows[] = {
      {EFI_UNSUPPORTED, 0, EFI_SUCCESS, 9, 1, true},
      {EFI_ACCESS_DENIED, EFI_BROWSER_ACTION_REQUEST_FORM_APPLY, EFI_ACCESS_DENIED, 1, 1, false},
      {EFI_NOT_FOUND, 0, EFI_NOT_FOUND, 9, 1, false},
      {EFI_SUCCESS, EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD, EFI_SUCCESS, 1, 1, true},
      {EFI_SUCCESS, EFI_BROWSER_ACTION_REQUEST_FORM_APPLY, EFI_SUCCESS, 9, 9, true},
  };
  for (const auto& Row : Rows) {
    // Row must stay a reference into Rows, or this difference would not be its index.
    SCOPED_TRACE(&Row - Rows);
    bool HeardChanged = false;
    Driver.OnCallback = [&](const CALL& Call) {
      HeardChanged |= Call.Action == Changed;
      if (Call.Action != Changing) return EFI_UNSUPPORTED;
      // Set even when the answer is an error, since the EFI_ACCESS_DENIED row has to show that a
      // refused edit is not applied.
      Call.Request = Row.Request;
      return Row.Answer;
    };
    // Comes before LoadForm, which brings this 1 into the cache and has to replace a 9 that the
    // previous row left there.
    Driver.Data = {1};
    LoadForm(Byte(Interactive(1, 0)));
    // No page is opened here, so the form that the requests refer to is set by hand, and after the
    // load because that is what numbers the page.
    gActiveFormPage = Page().PageNumber;
    EXPECT_EQ(Edit(1, 9), Row.Result);
    EXPECT_EQ(Value(1), Row.Cached);
    EXPECT_EQ(Driver.Data[0], Row.Stored);
    EXPECT_EQ(HeardChanged, Row.HearsChanged);
  }
}

// A driver may store values itself while it is called, or take a submitted value, act on it and clear it. The cache
// then holds what the driver holds, except for an edit of the user's that the driver left alone; a save writes those
// edits over what the driver holds now, and never an untouched question's stale copy.
TEST_F(Callbacks, AfterItsDriverActsTheCacheHoldsWhatTheDriverHolds) {
  // Offsets into Driver.Data. A question's id is its offset plus one, because 0 is no valid
  // question id.
  constexpr UINTN TURBO = 0, LEVEL = 1, CERT = 2, COMMIT = 3;
  enum DRIVER { STORES_LEVEL, STORES_THE_EDIT, LEAVES_ALL, TAKES_AND_CLEARS_CERT };
  const struct {
    const char* Name;
    DRIVER Driver;
    // Empty where the user leaves that question alone.
    std::optional<UINT8> EditedLevel, EditedCert;
    // The bytes of TURBO, LEVEL and CERT, in that order. COMMIT is left out of both comparisons.
    Bytes Cached, Saved;
  } Rows[] = {
      {"stores another question", STORES_LEVEL, {}, {}, {1, 9, 0}, {1, 9, 0}},
      {"stores the edit itself", STORES_THE_EDIT, {}, {}, {1, 5, 0}, {1, 5, 0}},
      {"leaves an earlier edit alone", LEAVES_ALL, 7, {}, {1, 7, 0}, {1, 7, 0}},
      {"changes a question the user edited", STORES_LEVEL, 7, {}, {1, 9, 0}, {1, 9, 0}},
      {"takes a submitted value and clears it", TAKES_AND_CLEARS_CERT, {}, 4, {1, 5, 0}, {1, 5, 0}},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    Driver.Data = {0, 5, 0, 0};
    Driver.Drops = Row.Driver == TAKES_AND_CLEARS_CERT ? std::vector<UINTN>{CERT} : std::vector<UINTN>{};
    Driver.OnCallback = [&](const CALL& Call) {
      if (Call.Action != Changing) return EFI_UNSUPPORTED;
      // Asked for whichever way the box changes, so checking and unchecking it both submit the
      // form.
      if (Call.QuestionId == COMMIT + 1) Call.Request = EFI_BROWSER_ACTION_REQUEST_FORM_APPLY;
      if (Call.QuestionId != TURBO + 1) return EFI_SUCCESS;
      if (Row.Driver == STORES_LEVEL) Driver.Data[LEVEL] = 9;
      if (Row.Driver == STORES_THE_EDIT) Driver.Data[TURBO] = Call.Value.b;
      return EFI_SUCCESS;
    };
    LoadForm({CheckBox(Interactive(TURBO + 1, TURBO)), Byte(At(LEVEL + 1, LEVEL)), Byte(At(CERT + 1, CERT)),
              CheckBox(Interactive(COMMIT + 1, COMMIT))});
    gActiveFormPage = Page().PageNumber;
    if (Row.EditedLevel) {
      ASSERT_EQ(Edit(LEVEL + 1, *Row.EditedLevel), EFI_SUCCESS);
    }
    if (Row.EditedCert) {
      ASSERT_EQ(Edit(CERT + 1, *Row.EditedCert), EFI_SUCCESS);
      // Checking COMMIT submits the 4 in CERT, which the driver takes and clears. Unchecking it
      // submits once more, and that must not bring the 4 back.
      ASSERT_EQ(Edit(COMMIT + 1, 1), EFI_SUCCESS);
      ASSERT_EQ(Edit(COMMIT + 1, 0), EFI_SUCCESS);
    }
    // Comes last so that earlier edits are still pending when the driver acts. A pending 7 in
    // LEVEL gives way to the 9 that the driver stores, but outlives a driver that stores nothing,
    // whose own byte is still 5.
    ASSERT_EQ(Edit(TURBO + 1, 1), EFI_SUCCESS);
    EXPECT_EQ((Bytes{BytesIn(TURBO + 1)[0], BytesIn(LEVEL + 1)[0], BytesIn(CERT + 1)[0]}), Row.Cached);

    // TURBO is saved as 1 in each row, though one driver alone stores it itself. Elsewhere the 1
    // gets there as the user's pending edit.
    EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
    EXPECT_EQ(Bytes(Driver.Data.begin(), Driver.Data.begin() + 3), Row.Saved);
  }
}

// A driver may bring a form up to date only as it opens, as the secure boot driver says whether secure boot is on now:
// each time the user comes to the form, its interactive questions hear FORM_OPEN, and those without an edit of the
// user's RETRIEVE. The cache takes what the driver then holds, but keeps the user's edit, which some drivers would
// answer with what they stored before it.
TEST_F(Callbacks, AFormThatOpensHearsSoAndShowsWhatItsDriverHoldsThen) {
  constexpr UINTN STATE = 0, EDITED = 1;
  Driver.Data = {0, 0};
  std::vector<std::pair<EFI_BROWSER_ACTION, EFI_QUESTION_ID>> Heard;
  Driver.OnCallback = [&](const CALL& Call) {
    Heard.emplace_back(Call.Action, Call.QuestionId);
    if (Call.Action == EFI_BROWSER_ACTION_FORM_OPEN) Driver.Data[STATE] = 1;
    // As the secure boot driver answers for its mode, which it keeps nowhere until the save.
    if (Call.Action == EFI_BROWSER_ACTION_RETRIEVE && Call.QuestionId == EDITED + 1) Call.Value.u8 = 0;
    return EFI_SUCCESS;
  };
  // The third question has no callback flag, so it must not turn up in Heard.
  LoadForm({Byte(Interactive(STATE + 1, STATE)), Byte(Interactive(EDITED + 1, EDITED)), Byte(At(3, 2))});
  ASSERT_EQ(Edit(EDITED + 1, 7), EFI_SUCCESS);
  // The edit has already called the driver, so the byte and the record are put back before the
  // opening that counts.
  Driver.Data[STATE] = 0;
  Heard.clear();

  InvokeFormOpenCallbacks(Page().PageNumber);
  constexpr auto Open = EFI_BROWSER_ACTION_FORM_OPEN, Retrieve = EFI_BROWSER_ACTION_RETRIEVE;
  // Both questions hear FORM_OPEN before the first RETRIEVE. EDITED gets no RETRIEVE, to which the
  // callback would have answered 0 in place of the user's 7.
  EXPECT_THAT(Heard,
              ElementsAre(std::pair{Open, STATE + 1}, std::pair{Open, EDITED + 1}, std::pair{Retrieve, STATE + 1}));
  // The callback leaves the value alone when it is asked to RETRIEVE this question, so the 1 comes
  // from the byte that FORM_OPEN changed.
  EXPECT_EQ(Value(STATE + 1), 1u);
  EXPECT_EQ(Value(EDITED + 1), 7u);
}

// As a form browser does, a driver hears once that its stores were written, with each interactive question's value;
// some apply a setting only then. A driver whose stores the save left alone hears nothing.
TEST_F(Callbacks, ADriverHearsOfTheSubmitOnceItsStoresAreWritten) {
  for (const bool Edited : {true, false}) {
    SCOPED_TRACE(Edited);
    // Put back for the second round, because the first one saved 7 here.
    Driver.Data = {0, 5};
    std::vector<std::pair<EFI_QUESTION_ID, UINT8>> Heard;
    Driver.OnCallback = [&](const CALL& Call) {
      if (Call.Action == EFI_BROWSER_ACTION_SUBMITTED) Heard.emplace_back(Call.QuestionId, Call.Value.u8);
      return EFI_SUCCESS;
    };
    // Questions 2 and 3 share the byte at offset 1. The edit goes through 2, which has no
    // callback, and 3 must then report the 7.
    LoadForm({CheckBox(Interactive(1, 0)), Byte(At(2, 1)), Byte(Interactive(3, 1))});
    if (Edited) {
      ASSERT_EQ(Edit(2, 7), EFI_SUCCESS);
    }
    EXPECT_EQ(SaveAllVariables(), EFI_SUCCESS);
    using HEARD = std::vector<std::pair<EFI_QUESTION_ID, UINT8>>;
    const HEARD Told = Edited ? HEARD{{1, 0}, {3, 7}} : HEARD{};
    EXPECT_EQ(Heard, Told);
  }
}

// The list fills 40 bytes, so index 39 is its last byte. An edit to all sevens, raised by one
// there during CHANGING, must end as 8 in the cache, so the tail has to reach the driver and come
// back.
TEST_F(Callbacks, AnOrderedListLongerThanTheValueRecordIsPassedWhole) {
  LoadForm(OrderedList(Interactive(1, 0), 4, 10, Option(0, 1)));
  Driver.OnCallback = [](const CALL& Call) {
    if (Call.Action == Changing) reinterpret_cast<UINT8*>(&Call.Value)[39] += 1;
    return EFI_SUCCESS;
  };
  Edit(1, Bytes(40, 7));
  EXPECT_EQ(BytesIn(1).back(), 8);
}

TEST_F(Callbacks, APasswordIsEncodedOnceAndLeavesNoTextBehind) {
  Load({VarStore(2, SETUP_PASSWORD_RECORD::Guid, "VOKORVSetup", sizeof(SETUP_PASSWORD_RECORD)),
        Form(1, 0, Password({.Id = 1, .VarStore = 2, .Flags = EFI_IFR_FLAG_CALLBACK}, 0, 20))});
  std::vector<std::u16string> Heard;
  EFI_STRING_ID Carrier = 0;
  Driver.OnCallback = [&](const CALL& Call) {
    Heard.push_back(Host::HiiString(Driver.Handle, Carrier = Call.Value.string));
    return EFI_SUCCESS;
  };
  // Sets the text aside as the new value instead of writing it to the cache as Edit does.
  // InvokeControlCallback then hands it to the driver.
  SaveCallbackNewValue(&Question(1), u"secret");
  EXPECT_EQ(InvokeControlCallback(Question(1), Changing), EFI_SUCCESS);
  // Heard once for CHANGING and once for CHANGED, both times as plain text.
  EXPECT_THAT(Heard, ElementsAre(u"secret", u"secret"));
  // The string that carried the password to the driver must be blank once the calls are over.
  EXPECT_EQ(Host::HiiString(Driver.Handle, Carrier), u"");

  const Bytes Encoded = Host::ToBytes(BytesAt(DuplicateEncodedPassword(u"secret", 40).Get(), 40));
  EXPECT_EQ(BytesIn(1), Encoded);
  // The question now holds encoded bytes, and another round of callbacks must not encode them
  // again.
  InvokeAllControlCallbacks(EFI_BROWSER_ACTION_RETRIEVE);
  EXPECT_EQ(BytesIn(1), Encoded);
  EXPECT_TRUE(IsPasswordSet(Question(1)));
}

TEST_F(Callbacks, APlainPasswordThatItsDriverCutShortIsNotSet) {
  // The text ends at its first character while the rest of an older one lies behind it. Looking
  // for a nonzero byte would wrongly report a password.
  CopyBytes(Driver.Data, BytesOf(u"\0ld"));
  LoadForm(Password(At(1, 0), 0, 8));
  EXPECT_FALSE(IsPasswordSet(Question(1)));
}

TEST_F(Callbacks, BrowserCallbackWritesEveryElementOrNone) {
  Driver.Data = {0, 0, 0, 0};
  LoadForm({Action({.Id = 1, .Flags = EFI_IFR_FLAG_CALLBACK}), Numeric(At(2, 0), 4, {})});
  // No callback is running and no store is named, so there is nothing to write to.
  EXPECT_EQ(WriteBrowser(u"OFFSET=0&WIDTH=1&VALUE=01"), EFI_UNSUPPORTED);

  Driver.OnCallback = [&](const CALL&) {
    // The action has no storage, so a call without a name means the form set's first store.
    EXPECT_EQ(WriteBrowser(u"OFFSET=3&WIDTH=1&VALUE=aa&OFFSET=0001&WIDTH=0002&VALUE=b"), EFI_SUCCESS);
    // In the first text a good element comes before one that ends at 3 + 2 = 5, past the four
    // bytes, so the 11 must not be stored either. The third has an offset that wraps round to 1
    // when its width is added. The others have a value too long for its width, no value, and no
    // element.
    for (const CHAR16* Bad : {u"OFFSET=0&WIDTH=1&VALUE=11&OFFSET=3&WIDTH=2&VALUE=1", u"OFFSET=0&WIDTH=1&VALUE=1122",
                              u"OFFSET=ffffffffffffffff&WIDTH=2&VALUE=1", u"OFFSET=0&WIDTH=1", u""}) {
      EXPECT_TRUE(EFI_ERROR(WriteBrowser(Bad, &Driver.FormSet.Guid, u"Data")));
    }
    // The start of a store's name must not pass for the whole name.
    EXPECT_EQ(WriteBrowser(u"OFFSET=0&WIDTH=1&VALUE=11", &Driver.FormSet.Guid, u"Dat"), EFI_NOT_FOUND);
    return EFI_SUCCESS;
  };
  InvokeControlCallback(Question(1), Changing);
  // The value b is widened to two bytes, 0B 00, at offset 1, and aa lands at offset 3. Byte 0
  // would be 0x11 if a refused text had been stored in part.
  EXPECT_THAT(BytesIn(2), ElementsAre(0, 0x0B, 0, 0xAA));
}

TEST_F(Callbacks, BrowserCallbackPrefersTheStoreOfTheDriverBeingCalled) {
  Host::FormDriver Twin{2};
  // Both drivers now have the same form set GUID and a store of the same name, so these alone
  // cannot tell whose byte is meant.
  Twin.FormSet.Guid = Driver.FormSet.Guid;
  Driver.Data = {1};
  Twin.Data = {2};
  Driver.Publish(Form(1, 0, Byte(Interactive(1, 0))));
  Twin.Publish(Form(1, 0, {}));
  // Load would prepare the engine after one driver, and here both must have published first.
  ASSERT_EQ(LoadSetupValues(), EFI_SUCCESS);
  std::u16string Seen;
  Driver.OnCallback = [&](const CALL&) {
    Seen = ReadBrowser(&Driver.FormSet.Guid, u"Data");
    return EFI_SUCCESS;
  };
  InvokeAllControlCallbacks(EFI_BROWSER_ACTION_RETRIEVE);
  EXPECT_EQ(Seen, u"OFFSET=0&WIDTH=1&VALUE=01");
}

TEST_F(Callbacks, SendFormRefusesWhatItCannotShow) {
  // Static because the message box function is a plain function pointer, and a lambda with
  // captures does not convert to one.
  static std::u16string Shown;
  PostManagerInterface.DisplayMsgBox = [](const CHAR16* Title, const CHAR16*, UINT8, UINT8*) EFIAPI {
    Shown = Title;
    return EFI_SUCCESS;
  };
  const auto Send = [](EFI_HII_HANDLE Handle, UINTN Count) {
    return gFormBrowser2Protocol.SendForm(&gFormBrowser2Protocol, &Handle, Count, nullptr, 0, nullptr, nullptr);
  };
  Driver.Publish(Form(1, 0, {}));
  EXPECT_EQ(Send(Driver.Handle, 0), EFI_INVALID_PARAMETER);
  // This handle is valid, but its package list holds strings and no form.
  EXPECT_EQ(Send(Host::AddPackageList(Host::MakePackageList({}, {Host::StringPackage("en-US", {{1, u"a"}})})), 1),
            EFI_NOT_FOUND);
  // The same form set would be a proper one to show, but while setup runs it is refused, and the
  // user is told so in a message box.
  gInSetup = true;
  EXPECT_EQ(Send(Driver.Handle, 1), EFI_UNSUPPORTED);
  EXPECT_EQ(Shown, u"SendForm Unsupported");
}

}  // namespace
