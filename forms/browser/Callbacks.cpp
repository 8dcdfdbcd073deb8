#include "forms/browser/Callbacks.h"

#include <algorithm>
#include <optional>

#include "engine/lib/HiiString.h"
#include "engine/variables/DriverStores.h"
#include "engine/variables/VariableDescriptor.h"
#include "engine/variables/Variables.h"
#include "forms/browser/ActionRequests.h"
#include "forms/browser/CallbackValue.h"
#include "forms/browser/DriverCall.h"
#include "forms/tables/Tables.h"
#include "forms/values/Question.h"
#include "forms/values/Values.h"
#include "platform/base/Scope.h"
#include "platform/base/Vector.h"

namespace {

KeptValue gOldValue;
KeptValue gTypedPassword;

bool HasCallback(const CONTROL_DESCRIPTOR* Control) { return Control && Control->Has(CONTROL_FLAG_CALLBACK); }

bool IsSupportedAction(EFI_BROWSER_ACTION Action) {
  return Action == EFI_BROWSER_ACTION_CHANGING || Action == EFI_BROWSER_ACTION_RETRIEVE ||
         Action == EFI_BROWSER_ACTION_FORM_OPEN || Action == EFI_BROWSER_ACTION_FORM_CLOSE ||
         Action == EFI_BROWSER_ACTION_DEFAULT_STANDARD || Action == EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING;
}

struct CALLBACK_ANSWER {
  EFI_STATUS Status;
  EFI_BROWSER_ACTION_REQUEST Request = EFI_BROWSER_ACTION_REQUEST_NONE;
};

CALLBACK_ANSWER CallConfigAccessCallback(const CONTROL_DESCRIPTOR& Control, EFI_BROWSER_ACTION Action,
                                         CallbackValue& Value) {
  EFI_HII_CONFIG_ACCESS_PROTOCOL* Driver;
  CALLBACK_ANSWER Answer{GetConfigAccess(Control.HiiHandle, &Driver)};
  if (EFI_ERROR(Answer.Status)) return Answer;

  const DriverCall Call{Control.HiiHandle, Control.VariableIndex};
  const ScopedValue InCallback{gInControlCallback, true};
  Answer.Status = Driver->Callback(Driver, Action, Control.QuestionId, Value.Type(), Value.Record(), &Answer.Request);
  if (EFI_ERROR(Answer.Status)) Answer.Request = EFI_BROWSER_ACTION_REQUEST_NONE;
  return Answer;
}

// A driver may refuse a value only once it is in place, by failing CHANGED: the question then takes back what the
// driver holds, or else what it held before the edit, so that neither the field nor a save keeps the refused value.
void TakeBack(const CONTROL_DESCRIPTOR& Control, ByteView OldValue) {
  const ByteBuffer Held = GetVariableByIndex(Control.VariableIndex);
  const UINTN Width = GetQuestionWidth(Control);
  if (Width != 0 && Control.Offset + Width <= Held.Size())
    WriteControlValue(Control, Held.Span().subspan(Control.Offset, Width));
  else if (!OldValue.empty())
    WriteControlValue(Control, OldValue);
}

bool IsBoardsOwn(EFI_HII_HANDLE Handle) { return reinterpret_cast<UINTN>(Handle) == OWN_HII_HANDLE; }

bool IsRefusal(EFI_STATUS Status) { return EFI_ERROR(Status) && Status != EFI_UNSUPPORTED; }

// The value is stored before the driver's request is carried out, so that a submit includes the edit.
EFI_STATUS Converse(const CONTROL_DESCRIPTOR& Control, EFI_BROWSER_ACTION Action, CallbackValue& Value,
                    ByteView OldValue) {
  const bool Changing = Action == EFI_BROWSER_ACTION_CHANGING;
  const auto Kind = Control.IsPageLink() ? UsersCallback::Press::Link : UsersCallback::Press::Edit;
  const std::optional<UsersCallback> Users =
      Changing ? std::optional<UsersCallback>{std::in_place, Control.HiiHandle, Kind} : std::nullopt;
  auto [Status, Request] = CallConfigAccessCallback(Control, Action, Value);
  // This is how a driver says that it has no opinion.
  if (Changing && Status == EFI_UNSUPPORTED) Status = EFI_SUCCESS;

  if ((!EFI_ERROR(Status) || Status == EFI_NOT_FOUND) && !IsDiscardRequest(Request)) RETURN_IF_ERROR(Value.Store());
  RETURN_IF_ERROR(Status);

  ProcessBrowserActionRequest(Request);
  if (Changing && !Control.IsPageLink()) {
    if (auto* Variable = GetVariableDescriptor(Control.VariableIndex)) Variable->Flags |= VARIABLE_FLAG_DRIVER_TOLD;
    const auto [Changed, ChangedRequest] = CallConfigAccessCallback(Control, EFI_BROWSER_ACTION_CHANGED, Value);
    if (IsRefusal(Changed)) {
      TakeBack(Control, OldValue);
      return Changed;
    }
    NoteToldEdit(Control);
    ProcessBrowserActionRequest(ChangedRequest);
  }
  // The driver may have stored values itself, in this callback or in forms that it showed meanwhile.
  if (Changing) FollowDriverStores(Control.HiiHandle);
  return EFI_SUCCESS;
}

}  // namespace

void SaveCallbackOldValue(const CONTROL_DESCRIPTOR* Control) {
  gOldValue = HasCallback(Control) ? KeptValue{GetQuestionWidth(*Control)} : KeptValue{};
  if (gOldValue && EFI_ERROR(ReadControlValue(*Control, gOldValue.Bytes()))) gOldValue = {};
}

void SaveCallbackNewValue(const CONTROL_DESCRIPTOR* Control, TextView TypedPassword) {
  gTypedPassword = HasCallback(Control) ? KeptValue{GetQuestionWidth(*Control)} : KeptValue{};
  if (gTypedPassword) gTypedPassword.SetText(TypedPassword);
}

EFI_STATUS InvokeControlCallback(const CONTROL_DESCRIPTOR& Control, EFI_BROWSER_ACTION Action) {
  const KeptValue OldValue = std::exchange(gOldValue, {});
  KeptValue TypedPassword = std::exchange(gTypedPassword, {});
  if (!IsSupportedAction(Action)) return EFI_UNSUPPORTED;
  if (IsBoardsOwn(Control.HiiHandle)) return EFI_SUCCESS;

  // What the driver requests may rebuild the page that holds the caller's record.
  const CONTROL_DESCRIPTOR Question = Control;
  CallbackValue Value{Question};
  if (Action != EFI_BROWSER_ACTION_FORM_OPEN) {
    const EFI_STATUS Loaded = Value.Load(std::move(TypedPassword));
    if (OldValue) RETURN_IF_ERROR(WriteControlValue(Question, OldValue.Bytes()));
    RETURN_IF_ERROR(Loaded);
  }
  return Converse(Question, Action, Value, OldValue.Bytes());
}

namespace {

// An action that carries no edit of the user's: the form opens or closes, or its driver is asked for the value.
void TellOfForm(const CONTROL_DESCRIPTOR& Control, EFI_BROWSER_ACTION Action) {
  SaveCallbackOldValue(nullptr);
  SaveCallbackNewValue(nullptr, {});
  InvokeControlCallback(Control, Action);
}

}  // namespace

void InvokeAllControlCallbacks(EFI_BROWSER_ACTION Action) {
  const ScopedValue InCallback{gInControlCallback, true};
  ForEachLiveControl([Action](const CONTROL_DESCRIPTOR& Control) {
    if (HasCallback(&Control)) TellOfForm(Control, Action);
  });
}

void InvokeFormOpenCallbacks(UINT32 PageIndex) {
  const PAGE_DESCRIPTOR* Page = GetPageByIndex(PageIndex);
  if (!Page || !Page->IsLive() || IsBoardsOwn(Page->HiiHandle)) return;
  // A driver's answer may rebuild the page, so its questions are gathered first.
  Vector<CONTROL_DESCRIPTOR> Questions;
  for (const CONTROL_DESCRIPTOR& Control : Page->Controls)
    if (HasCallback(&Control)) static_cast<void>(Questions.Append(Control));
  const EFI_HII_HANDLE Handle = Page->HiiHandle;
  const ScopedValue InCallback{gInControlCallback, true};
  for (const CONTROL_DESCRIPTOR& Question : Questions) TellOfForm(Question, EFI_BROWSER_ACTION_FORM_OPEN);
  // The user's own pending edits stay: some drivers answer with what they stored, and forget an edit not yet saved.
  for (const CONTROL_DESCRIPTOR& Question : Questions)
    if (!IsUsersChange(Question)) TellOfForm(Question, EFI_BROWSER_ACTION_RETRIEVE);
  FollowDriverStores(Handle);
}

void InvokeSubmittedCallbacks(EFI_HII_HANDLE Handle) {
  if (!Handle || IsBoardsOwn(Handle)) return;
  // A driver's answer may rebuild the pages, so the questions are gathered first; one on two pages is told once.
  Vector<CONTROL_DESCRIPTOR> Questions;
  ForEachLiveControl([&](const CONTROL_DESCRIPTOR& Control) {
    const auto Same = [&](const CONTROL_DESCRIPTOR& Known) { return Known.QuestionId == Control.QuestionId; };
    if (Control.HiiHandle != Handle || !HasCallback(&Control) || Control.IsPageLink() ||
        std::ranges::any_of(Questions, Same))
      return;
    static_cast<void>(Questions.Append(Control));
  });
  const ScopedValue InCallback{gInControlCallback, true};
  for (const CONTROL_DESCRIPTOR& Question : Questions) {
    CallbackValue Value{Question};
    if (!EFI_ERROR(Value.Load({})))
      static_cast<void>(CallConfigAccessCallback(Question, EFI_BROWSER_ACTION_SUBMITTED, Value));
  }
}

EFI_STATUS InvokeActionCallback(const CONTROL_DESCRIPTOR& Control) {
  CallbackValue Value{Control};
  Value.SetStringId(EFI_IFR_TYPE_OTHER, Control.Prompt);
  const UsersCallback Users{Control.HiiHandle};
  const auto [Status, Request] = CallConfigAccessCallback(Control, EFI_BROWSER_ACTION_CHANGING, Value);
  ProcessBrowserActionRequest(Request);
  FollowDriverStores(Control.HiiHandle);
  return Status;
}

EFI_STATUS InvokeChangedCallback64(EFI_HII_HANDLE Handle, EFI_QUESTION_ID QuestionId, UINT64 Value) {
  EFI_HII_CONFIG_ACCESS_PROTOCOL* Driver;
  RETURN_IF_ERROR(GetConfigAccess(Handle, &Driver));
  EFI_IFR_TYPE_VALUE Record{};
  Record.u64 = Value;
  EFI_BROWSER_ACTION_REQUEST Ignored = EFI_BROWSER_ACTION_REQUEST_NONE;
  const DriverCall Call;
  Driver->Callback(Driver, EFI_BROWSER_ACTION_CHANGED, QuestionId, EFI_IFR_TYPE_NUM_SIZE_64, &Record, &Ignored);
  return EFI_SUCCESS;
}
