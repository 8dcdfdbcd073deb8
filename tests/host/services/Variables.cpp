/*
 * Keeps the firmware variables in one list in memory, and its order is the order in which
 * GetNextVariableName walks them. Writes through SetVariable pass its checks, the refusals and the
 * failure plan before they are logged and stored. PutVariable stores directly, without those
 * checks or the log; tests can call it, and the language rules use it too.
 */
#include "tests/host/Variables.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "tests/host/services/Services.h"

namespace Host {
namespace {

constexpr UINTN LARGEST_VARIABLE = 32 << 10;  // with its name
constexpr UINTN STORE_SIZE = 256 << 10;

struct Variable {
  std::u16string Name;
  EFI_GUID Guid;
  UINT32 Attributes;
  Bytes Data;
};

// The stock firmware's variable service keeps lists of its own, which no variable shows: the languages, set by any
// variable named "PlatformLangCodes", and three-letter codes at the same positions, which are shorter. Any variable
// named "PlatformLang" sets "Lang" to the code at the position of its language in the first list, read past the
// second into what follows it in memory there: its terminator, then freed pool.
struct FirmwareLanguages {
  std::string Languages = "en;fr;en-US;fr-FR";
  std::string Codes = std::string{"engfraengfra"} + '\0' + std::string(20, '\xAF');
};

struct Store {
  std::vector<Variable> Variables;
  std::vector<std::u16string> Writes;
  std::map<std::u16string, EFI_STATUS> Refusals;
  FailurePlan Failures;
  FirmwareLanguages Languages;
};

// The pointer holds only until the list changes, since adding or erasing a variable can move the
// others.
Variable* Find(std::u16string_view Name, const EFI_GUID& Guid) {
  for (Variable& Each : The<Store>().Variables)
    if (Each.Name == Name && Each.Guid == Guid) return &Each;
  return nullptr;
}

// Compares whole entries: in "en;fr;en-US;fr-FR", "fr" is at position 1 and "en-US" at 2.
std::optional<UINTN> PositionInList(std::string_view List, std::string_view Entry) {
  for (UINTN Position = 0;; ++Position) {
    const UINTN End = List.find(';');
    if (List.substr(0, End) == Entry) return Position;
    if (End == std::string_view::npos) return std::nullopt;
    List.remove_prefix(End + 1);
  }
}

void FollowLanguageNames(std::u16string_view Name, const Bytes& Value) {
  FirmwareLanguages& Own = The<Store>().Languages;
  // Stops at the first zero byte, or takes the whole value when it has none.
  const std::string Text{Value.begin(), std::find(Value.begin(), Value.end(), 0)};
  if (Name == u"PlatformLangCodes") Own.Languages = Text;
  if (Name != u"PlatformLang") return;
  const std::optional<UINTN> Position = PositionInList(Own.Languages, Text);
  // A language that is not in the list leaves "Lang" as it was.
  if (!Position) return;
  // Each code takes three characters, so "fr-FR" at position 3 reads "fra" from offset 9, and
  // position 4 reads the terminator and two bytes behind it. The offset is capped at the end of
  // Codes, and the three extra characters make sure that even there a full code can be read.
  const std::string Code = (Own.Codes + std::string(3, '\xAF')).substr(std::min(3 * *Position, Own.Codes.size()), 3);
  PutVariable(u"Lang", EFI_GLOBAL_VARIABLE, BytesAt(Code.c_str(), Code.size() + 1));
}

EFI_STATUS EFIAPI GetVariable(const CHAR16* Name, const EFI_GUID* Guid, UINT32* Attributes, UINTN* Size, void* Data) {
  if (!Name || !Guid || !Size) return EFI_INVALID_PARAMETER;
  NoteBusyRead();
  const Variable* Found = Find(Name, *Guid);
  if (!Found) return EFI_NOT_FOUND;
  // Set before the copy, so the caller learns the attributes even when its buffer is too small.
  if (Attributes) *Attributes = Found->Attributes;
  return CopyToCaller(Found->Data, Size, Data);
}

EFI_STATUS EFIAPI GetNextVariableName(UINTN* NameSize, CHAR16* Name, EFI_GUID* Guid) {
  if (!NameSize || !Name || !Guid) return EFI_INVALID_PARAMETER;
  const auto& All = The<Store>().Variables;
  UINTN Next = 0;
  // An empty name starts the walk. Any other must name an existing variable, and the one after it
  // is next.
  if (*Name != 0) {
    const Variable* Previous = Find(Name, *Guid);
    if (!Previous) return EFI_INVALID_PARAMETER;
    Next = Previous - All.data() + 1;
  }
  if (Next == All.size()) return EFI_NOT_FOUND;
  // On failure the GUID keeps its old value, so a caller whose buffer was too small can try again
  // from the same variable.
  RETURN_IF_ERROR(CopyToCaller(BytesWithTerminator(All[Next].Name), NameSize, Name));
  *Guid = All[Next].Guid;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetVariable(const CHAR16* Name, const EFI_GUID* Guid, UINT32 Attributes, UINTN Size,
                              const void* Data) {
  if (!Name || *Name == 0 || !Guid || (Size != 0 && !Data)) return EFI_INVALID_PARAMETER;
  const bool Appends = Attributes & EFI_VARIABLE_APPEND_WRITE;
  // Appending is a property of this one write and is not stored or compared.
  Attributes &= ~EFI_VARIABLE_APPEND_WRITE;
  if (Attributes != 0 && !(Attributes & EFI_VARIABLE_BOOTSERVICE_ACCESS)) return EFI_INVALID_PARAMETER;
  // The name counts with its terminator: "Lang" takes 10 bytes and leaves 32758 for the data.
  if (Size > LARGEST_VARIABLE - BytesWithTerminator(std::u16string{Name}).size()) return EFI_INVALID_PARAMETER;
  // A name without a refusal gets a new entry of zero, which is EFI_SUCCESS, and passes. A refused
  // write does not use up a step of the failure plan below.
  RETURN_IF_ERROR(The<Store>().Refusals[Name]);
  if (The<Store>().Failures.FailsNow()) return EFI_DEVICE_ERROR;

  const Variable* Old = Find(Name, *Guid);
  // Zero attributes ask for deletion; any others must equal those the variable already has.
  if (Old && Attributes != 0 && Attributes != Old->Attributes) return EFI_INVALID_PARAMETER;
  Bytes Value = Old && Appends ? Old->Data : Bytes{};
  // Without an append, zero attributes or zero size leave Value empty, and PutVariable takes that
  // as a deletion.
  if (Attributes != 0) std::ranges::copy(BytesAt(Data, Size), std::back_inserter(Value));
  // There is nothing to delete, but appending nothing to a missing variable counts as a success.
  if (Value.empty() && !Old) return Appends ? EFI_SUCCESS : EFI_NOT_FOUND;
  VariableWrites().push_back(Name);
  PutVariable(Name, *Guid, Value, Attributes);
  FollowLanguageNames(Name, Value);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI QueryVariableInfo(UINT32, UINT64* StorageSize, UINT64* RemainingSize, UINT64* MaximumSize) {
  UINTN Used = 0;
  // Counts the data without the names. The cap below keeps the remaining size from wrapping below
  // zero.
  for (const Variable& Each : The<Store>().Variables) Used += Each.Data.size();
  *StorageSize = STORE_SIZE;
  *RemainingSize = STORE_SIZE - std::min(Used, STORE_SIZE);
  *MaximumSize = LARGEST_VARIABLE;
  return EFI_SUCCESS;
}

}  // namespace

void InstallVariableServices(EFI_RUNTIME_SERVICES& Services) {
  Services.GetVariable = GetVariable;
  Services.GetNextVariableName = GetNextVariableName;
  Services.SetVariable = SetVariable;
  Services.QueryVariableInfo = QueryVariableInfo;
}

void PutVariable(std::u16string_view Name, const EFI_GUID& Guid, ByteView Data, UINT32 Attributes) {
  auto& All = The<Store>().Variables;
  Variable* Place = Find(Name, Guid);
  // A new variable goes to the end, while an existing one is overwritten in place and keeps its
  // position in the walk.
  if (!Place) Place = &All.emplace_back();
  *Place = {std::u16string{Name}, Guid, Attributes, ToBytes(Data)};
  // Empty data removes the entry, including one that was added just above, so clearing a missing
  // variable changes nothing.
  if (Data.empty()) All.erase(All.begin() + (Place - All.data()));
}

Bytes VariableBytes(std::u16string_view Name, const EFI_GUID& Guid) {
  const Variable* Found = Find(Name, Guid);
  return Found ? Found->Data : Bytes{};
}

UINT32 VariableAttributes(std::u16string_view Name, const EFI_GUID& Guid) {
  const Variable* Found = Find(Name, Guid);
  return Found ? Found->Attributes : 0;
}

std::vector<std::u16string>& VariableWrites() { return The<Store>().Writes; }

// Applies to the name under any GUID. EFI_SUCCESS as the status lifts an earlier refusal.
void RefuseVariableWrites(std::u16string_view Name, EFI_STATUS Status) {
  The<Store>().Refusals[std::u16string{Name}] = Status;
}

// Replaces the plan before it. With 2 and 1, two writes pass, the third gives EFI_DEVICE_ERROR and
// later ones pass again; writes turned down by earlier checks are not counted.
void FailVariableWrites(UINTN Successes, UINTN Failures) { The<Store>().Failures = {Successes, Failures}; }

}  // namespace Host
