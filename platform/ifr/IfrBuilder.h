// Builds form packages from nested calls that read like the form itself, so that every scope is closed:
//
//   using namespace Ifr;
//   FormSet({.Guid = FanGuid, .Title = STR_FAN}, {
//       VarStore(FanStore, FanGuid, "Fan", sizeof(FAN)),
//       Form(1, STR_FAN, {
//           CheckBox({.Prompt = STR_QUIET, .Id = Quiet, .VarStore = FanStore, .Offset = offsetof(FAN, Quiet)}),
//           GrayOutIf(EqIdVal(Quiet, 1), {
//               OneOf({...}, sizeof(UINT8), {Option(STR_SLOW, 0, IsDefault), Option(STR_FAST, 1)}),
//           }),
//       }),
//   });
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/base/ByteWriter.h"
#include "platform/uefi/Ifr.h"

namespace Ifr {

// A run of ops. When memory runs out, or an op is too long, it fails for good, and so does whatever is built from it.
class Ops {
 public:
  Ops() = default;
  Ops(std::initializer_list<Ops> Runs);
  Ops(const Ops& Other) { *this += Other; }
  Ops(Ops&&) = default;
  Ops& operator=(Ops&&) = default;
  ~Ops();

  // Any op, from what follows its header.
  static Ops Single(EFI_IFR_OPCODE Code, std::initializer_list<ByteView> Body, bool OpensScope = false);

  Ops& operator+=(const Ops& More);

  // The same ops, with the first one opening a scope around the others.
  Ops InScopeOfFirst() &&;

  bool Failed() const { return HasFailed; }
  ByteView View() const { return Bytes.Span(); }

 private:
  void Append(ByteView More) { HasFailed = HasFailed || !Bytes.AppendAll(More); }

  ByteBuffer Bytes;
  bool HasFailed = false;
};

// Any op; it opens a scope when something is Inside.
Ops Op(EFI_IFR_OPCODE Code, std::initializer_list<ByteView> Body = {}, const Ops& Inside = {});

// Packages. Both are empty on failure. Others are whole packages, such as strings, without an end package.
ByteBuffer Package(const Ops& FormSet);
ByteBuffer PackageList(const EFI_GUID& ListGuid, const Ops& FormSet, ByteView Others = {});

// Form sets, storage and forms.

struct FORM_SET {
  EFI_GUID Guid;
  EFI_STRING_ID Title = 0;
  EFI_STRING_ID Help = 0;
  UINT16 Class = 0;
  UINT16 SubClass = 0;
  EFI_GUID ClassGuid = EFI_HII_PLATFORM_SETUP_FORMSET_GUID;
};

Ops FormSet(const FORM_SET& Header, const Ops& Inside);
Ops VarStore(EFI_VARSTORE_ID Id, const EFI_GUID& Guid, std::string_view Name, UINT16 Size);
Ops EfiVarStore(EFI_VARSTORE_ID Id, const EFI_GUID& Guid, std::string_view Name, UINT16 Size, UINT32 Attributes);
Ops NameValueStore(EFI_VARSTORE_ID Id, const EFI_GUID& Guid);
Ops Form(EFI_FORM_ID Id, EFI_STRING_ID Title, const Ops& Inside);
Ops FormMap(EFI_FORM_ID Id, std::initializer_list<EFI_IFR_FORM_MAP_METHOD> Methods, const Ops& Inside);

// Statements and questions. A Size is that of the value in bytes: 1, 2, 4 or 8.

struct QUESTION {
  EFI_STRING_ID Prompt = 0;
  EFI_STRING_ID Help = 0;
  EFI_QUESTION_ID Id = 0;
  EFI_VARSTORE_ID VarStore = 0;
  UINTN Offset = 0;  // in a name/value store: the string id of the name
  UINT8 Flags = 0;   // EFI_IFR_FLAG_*
};

struct RANGE {
  UINT64 Minimum = 0;
  UINT64 Maximum = 0;
  UINT64 Step = 1;
  UINT8 Display = EFI_IFR_DISPLAY_UINT_DEC;
};

constexpr UINT8 IsDefault = EFI_IFR_OPTION_DEFAULT | EFI_IFR_OPTION_DEFAULT_MFG;
constexpr UINT8 CheckedByDefault = EFI_IFR_CHECKBOX_DEFAULT | EFI_IFR_CHECKBOX_DEFAULT_MFG;

Ops Subtitle(EFI_STRING_ID Prompt);
Ops Text(EFI_STRING_ID Prompt, EFI_STRING_ID Help, EFI_STRING_ID TextTwo);
Ops ResetButton(EFI_STRING_ID Prompt, EFI_STRING_ID Help, EFI_DEFAULT_ID DefaultId);
Ops Link(const QUESTION& Question, EFI_FORM_ID Target, const Ops& Inside = {});
// As long as its last field that is not zero demands.
Ops FarLink(const QUESTION& Question, const EFI_HII_REF& Target);
Ops Action(const QUESTION& Question, EFI_STRING_ID Config = 0, const Ops& Inside = {});
Ops CheckBox(const QUESTION& Question, UINT8 Defaults = 0, const Ops& Inside = {});
Ops Numeric(const QUESTION& Question, UINTN Size, const RANGE& Range, const Ops& Inside = {});
Ops String(const QUESTION& Question, UINT8 MinLength, UINT8 MaxLength, const Ops& Inside = {});
Ops Password(const QUESTION& Question, UINT16 MinLength, UINT16 MaxLength, const Ops& Inside = {});
Ops Date(const QUESTION& Question, UINT8 Storage, const Ops& Inside = {});
Ops Time(const QUESTION& Question, UINT8 Storage, const Ops& Inside = {});

// These two give the options Inside their own Size.
Ops OneOf(const QUESTION& Question, UINTN Size, const Ops& Inside);
Ops OrderedList(const QUESTION& Question, UINTN Size, UINT8 MaxContainers, const Ops& Inside);

// Inside a question.

Ops Option(EFI_STRING_ID Text, UINT64 Value, UINT8 Flags = 0);
Ops Default(UINT64 Value, EFI_DEFAULT_ID Id = EFI_HII_DEFAULT_CLASS_STANDARD);
Ops TypedDefault(EFI_IFR_TYPE Type, ByteView Value, EFI_DEFAULT_ID Id = EFI_HII_DEFAULT_CLASS_STANDARD);
Ops ComputedDefault(const Ops& Expression, EFI_DEFAULT_ID Id = EFI_HII_DEFAULT_CLASS_STANDARD);
Ops Refresh(UINT8 Seconds);
Ops RefreshOn(const EFI_GUID& EventGroup);
Ops InconsistentIf(EFI_STRING_ID Error, const Ops& Expression);
Ops NoSubmitIf(EFI_STRING_ID Error, const Ops& Expression);

// Conditions and expressions. An expression is postfix, so {Number(1), Number(2), Op(EFI_IFR_ADD_OP)} is one too.

Ops SuppressIf(const Ops& Expression, const Ops& Inside);
Ops GrayOutIf(const Ops& Expression, const Ops& Inside);
Ops DisableIf(const Ops& Expression, const Ops& Inside);
Ops Rule(UINT8 Id, const Ops& Expression);

Ops True();
Ops False();
Ops Number(UINT64 Value);
Ops StringRef(EFI_STRING_ID Id);
Ops QuestionRef(EFI_QUESTION_ID Id);
Ops RuleRef(UINT8 Id);
Ops EqIdVal(EFI_QUESTION_ID Id, UINT16 Value);
Ops EqIdValList(EFI_QUESTION_ID Id, std::initializer_list<UINT16> Values);
Ops Not(const Ops& Operand);
Ops And(const Ops& Left, const Ops& Right);
Ops Or(const Ops& Left, const Ops& Right);

}  // namespace Ifr
