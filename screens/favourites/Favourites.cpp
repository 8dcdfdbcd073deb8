/*
 * Keeps the user's favourite questions as a list of records, each made of two question keys and a
 * form id. LoadFavourites reads the list from NVRAM, or builds the default one if none was stored;
 * the other operations change it in memory, and SaveFavourites writes it back. Records are matched
 * with the board's controls each time they are used, so one without a question stays in the list
 * unseen. A flag of its own in NVRAM remembers that the user deleted everything.
 */
#include "screens/favourites/Favourites.h"

#include <algorithm>

#include "forms/conditions/SpecialControls.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Nvram.h"
#include "platform/services/Favourites.h"
#include "screens/questions/FormPages.h"
#include "screens/run/GraphicalSetup.h"

namespace {

// A loaded list of 20 may grow to 120 records.
constexpr UINTN ROOM_FOR_ADDITIONS = 100;

// A board makes a question a default favourite by giving its prompt one of these string ids on that form.
struct DEFAULT_FAVOURITE {
  EFI_STRING_ID Prompt;
  EFI_FORM_ID FormId;

  bool operator==(const DEFAULT_FAVOURITE&) const = default;
};
constexpr DEFAULT_FAVOURITE DEFAULT_FAVOURITES[] = {
    {1995, FORM_TUNING}, {2041, FORM_TUNING},  {1859, FORM_TUNING},           {1863, FORM_TUNING},
    {1862, FORM_TUNING}, {1866, FORM_TUNING},  {1869, FORM_TUNING},           {1958, FORM_TUNING},
    {195, 10037},        {524, FORM_ADVANCED}, {3046, FORM_ADVANCED},         {38, FORM_BOOT},
    {2452, FORM_BOOT},   {1237, FORM_BOOT},    {36, FORM_BOOT_CONFIGURATION}, {1792, FORM_BOOT_CONFIGURATION},
};

Vector<MyFavRecord> gFavourites;
// 0 while there is no list, as when the stored one could not be read: that must not be overwritten.
UINTN gFavouriteLimit;

const AtSetupEnd ForgetFavourites{[] {
  gFavourites.Clear();
  gFavouriteLimit = 0;
}};

bool IsTemplate(const CONTROL_DESCRIPTOR& Control) { return GetSpecialControlValue(Control) == SPECIAL_VALUE_TEMPLATE; }

// A question whose page is not found gets form id 0.
MyFavRecord RecordOf(const CONTROL_DESCRIPTOR& Question) {
  const PAGE_DESCRIPTOR* Page = GetPageByIndex(Question.PageIndex);
  return {Question.QuestionKey, Question.QuestionKey2, Page ? Page->FormId : EFI_FORM_ID{0}};
}

const CONTROL_DESCRIPTOR* FindQuestionOfFavourite(const MyFavRecord& Record) {
  const PAGE_DESCRIPTOR* Page = FindPageByFormId(Record.FormId);
  if (!Page) return nullptr;
  for (const CONTROL_DESCRIPTOR& Control : Page->Controls) {
    // The first control that matches decides: if it is a template, the search ends without a
    // question.
    if (RecordOf(Control) == Record) return IsTemplate(Control) ? nullptr : &Control;
  }
  return nullptr;
}

bool AppendRecord(const MyFavRecord& Record) {
  // Also refuses everything while the limit is 0, which is why LoadFavourites sets the limit
  // before it builds the defaults.
  return gFavourites.Size() < gFavouriteLimit && !gFavourites.Contains(Record) && gFavourites.Append(Record);
}

void BuildDefaultFavourites() {
  ForEachLiveControl([](const CONTROL_DESCRIPTOR& Control) {
    const MyFavRecord Record = RecordOf(Control);
    const bool IsListed = std::ranges::count(DEFAULT_FAVOURITES, DEFAULT_FAVOURITE{Control.Prompt, Record.FormId}) > 0;
    // The record must lead back to this very control, which rules out templates and later controls
    // with the same keys.
    if (IsListed && FindQuestionOfFavourite(Record) == &Control) AppendRecord(Record);
  });
}

void StoreDeletedAll(bool Deleted) {
  WriteNvramValue(FAVOURITES_DELETED::Name, FAVOURITES_DELETED::Guid, VARIABLE_NV_BS, FAVOURITES_DELETED{Deleted});
}

void RemoveShownRecords() {
  // Records whose question is not found on this board are kept.
  gFavourites.RemoveIf([](const MyFavRecord& Record) { return FindQuestionOfFavourite(Record) != nullptr; });
}

}  // namespace

void LoadFavourites() {
  gFavourites.Clear();
  gFavouriteLimit = 0;
  ByteBuffer Stored;
  const EFI_STATUS Status = GetVariableRealloc(MyFavRecord::Name, MyFavRecord::Guid, Stored);
  // A missing variable is an ordinary empty list; after any other error the limit stays 0 and
  // nothing will be saved.
  if (EFI_ERROR(Status) && Status != EFI_NOT_FOUND) return;
  // The division drops an incomplete record at the end.
  if (!gFavourites.Resize(Stored.Size() / sizeof(MyFavRecord))) return;
  ByteReader Records{Stored.Span()};
  for (MyFavRecord& Record : gFavourites) Record = Records.Read<MyFavRecord>();
  gFavouriteLimit = gFavourites.Size() + ROOM_FOR_ADDITIONS;

  const auto Flag = ReadNvramValue<FAVOURITES_DELETED>(FAVOURITES_DELETED::Name, FAVOURITES_DELETED::Guid);
  // A missing variable alone does not tell a first start from a list the user emptied, so the flag
  // is consulted too.
  if (Status == EFI_NOT_FOUND && !(Flag && Flag->DeletedAll)) BuildDefaultFavourites();
}

EFI_STATUS SaveFavourites() {
  if (gFavouriteLimit == 0) return EFI_SUCCESS;
  const EFI_STATUS Status = WriteNvramVariable(MyFavRecord::Name, MyFavRecord::Guid, VARIABLE_NV_BS_RT,
                                               BytesAt(gFavourites.Data(), gFavourites.Span().size_bytes()));
  // Writing no bytes deletes the variable, and there may have been none to delete, so that result
  // counts as success.
  return gFavourites.Empty() && Status == EFI_NOT_FOUND ? EFI_SUCCESS : Status;
}

Vector<const CONTROL_DESCRIPTOR*> GetFavouriteQuestions() {
  Vector<const CONTROL_DESCRIPTOR*> Questions;
  for (const MyFavRecord& Record : gFavourites) {
    const CONTROL_DESCRIPTOR* Question = FindQuestionOfFavourite(Record);
    // Repeated questions are skipped. If memory runs out, the caller gets those found so far.
    if (Question && !Questions.Contains(Question) && !Questions.Append(Question)) break;
  }
  return Questions;
}

bool AddFavourite(const CONTROL_DESCRIPTOR& Question) {
  if (!AppendRecord(RecordOf(Question))) return false;
  // With a favourite added, the list no longer counts as deleted. Only the flag is written here;
  // the list itself waits for SaveFavourites.
  StoreDeletedAll(false);
  return true;
}

bool RemoveFavouriteRecord(const CONTROL_DESCRIPTOR& Question) {
  const UINTN Before = gFavourites.Size();
  gFavourites.RemoveIf([Unwanted = RecordOf(Question)](const MyFavRecord& Record) { return Record == Unwanted; });
  // False if the question was not in the list.
  return gFavourites.Size() < Before;
}

void DeleteAllFavourites() {
  // Without the flag, the next load would find no variable and bring the defaults back.
  StoreDeletedAll(true);
  RemoveShownRecords();
}

void RecoverDefaultFavourites() {
  // Favourites the user added go as well, unless their question is not found on this board.
  RemoveShownRecords();
  BuildDefaultFavourites();
  StoreDeletedAll(false);
}
