/*
 * Encodes HII forms as runs of IFR ops and wraps them in packages. Each builder lays out its
 * fields as byte views, which Ops::Single copies behind an op header; Op and Scope add the nested
 * ops and the closing end op. Arguments are built before the call that encloses them, so a form
 * grows from the inside out. Failure is carried in the Ops value through each step, and only
 * Package and PackageList turn it into an empty buffer.
 */
#include "platform/ifr/IfrBuilder.h"

#include <bit>

#include "platform/base/ByteReader.h"

namespace Ifr {
namespace {

// Names the class and subclass extension ops; browsers do not look at it.
constexpr EFI_GUID ExtensionGuid = "5C0E1B7A-42D9-4F36-9A68-D3B7C21E84F0"_guid;

// Sizes 1, 2, 4 and 8 give types 0, 1, 2 and 3. The mask holds any other size within that range
// too, so LowBytes never reads beyond its eight bytes.
EFI_IFR_TYPE TypeOfSize(UINTN Size) { return static_cast<EFI_IFR_TYPE>(std::countr_zero(Size) & EFI_IFR_NUMERIC_SIZE); }

// Relies on little-endian order, in which the low bytes come first. The view points into Value, so
// a temporary passed here must be used up within the same full expression, as it is when Single
// copies it.
ByteView LowBytes(const UINT64& Value, UINTN Size) { return BytesAt(&Value, UINTN{1} << TypeOfSize(Size)); }

ByteView AsciiBytes(std::string_view Name) { return BytesAt(Name.data(), Name.size()); }

template <class T>
ByteView ListBytes(std::initializer_list<T> Values) {
  return BytesAt(Values.begin(), Values.size() * sizeof(T));
}

EFI_IFR_QUESTION_HEADER HeaderOf(const QUESTION& Question) {
  // Offset must fit in 16 bits, the width of this field.
  return {Question.Prompt, Question.Help, Question.Id, Question.VarStore, static_cast<UINT16>(Question.Offset),
          Question.Flags};
}

// Unlike Op, this opens and closes a scope even when Inside is empty, for ops that are always
// written with one.
Ops Scope(EFI_IFR_OPCODE Code, std::initializer_list<ByteView> Body, const Ops& Inside) {
  Ops Result = Ops::Single(Code, Body);
  Result += Inside;
  return std::move(Result).InScopeOfFirst();
}

// Option() does not know its question, and writes 64 bits.
Ops WithOptionSize(const Ops& Inside, UINTN Size) {
  if (Inside.Failed()) return Inside;
  Ops Result;
  // Scopes are only flags and end ops in a flat run, so this walk also reaches options nested in
  // conditions. The options must hold the eight-byte value that Option() writes, because U64 reads
  // exactly that.
  for (ByteReader Reader{Inside.View()}; !Reader.Empty();) {
    const auto Header = Reader.Read<EFI_IFR_OP_HEADER>();
    ByteReader Body = Reader.Sub(Header.Length - sizeof(Header));
    if (Header.OpCode != EFI_IFR_ONE_OF_OPTION_OP) {
      // Other ops are copied with their scope flag, which keeps them paired with their end ops. A
      // Default is among them and stays 64 bits wide.
      Result += Ops::Single(Header.OpCode, {Body.Rest()}, Header.Scope);
      continue;
    }
    auto Fields = Body.Read<EFI_IFR_ONE_OF_OPTION>();
    Fields.Type = TypeOfSize(Size);
    // The size is recorded in the flags as well as in Type, and the value is cut to match: at Size
    // 1, the value 5 shrinks from eight bytes to one.
    Fields.Flags |= Fields.Type;
    Result += Ops::Single(Header.OpCode, {BytesOf(Fields), LowBytes(Body.U64(), Size)}, Header.Scope);
  }
  return Result;
}

Ops RangedQuestion(EFI_IFR_OPCODE Code, const QUESTION& Question, UINTN Size, const RANGE& Range, const Ops& Inside) {
  // One flags byte holds both the size and the display format. The size also tells the reader how
  // wide the three values after it are.
  const EFI_IFR_NUMERIC Fields{HeaderOf(Question), static_cast<UINT8>(TypeOfSize(Size) | Range.Display)};
  return Op(Code,
            {BytesOf(Fields), LowBytes(Range.Minimum, Size), LowBytes(Range.Maximum, Size), LowBytes(Range.Step, Size)},
            Inside);
}

Ops Extension(UINT8 Code, UINT16 Value) {
  return Op(EFI_IFR_GUID_OP, {BytesOf(EFI_IFR_GUID_CLASS{ExtensionGuid, Code, Value})});
}

void WritePackage(ByteWriter& Writer, UINT8 Type, ByteView Body) {
  EFI_HII_PACKAGE_HEADER Header{};
  // The length counts the header itself: a body of 100 bytes gives 104, and the empty end package
  // gives 4.
  Header.Length = sizeof(Header) + Body.size();
  Header.Type = Type;
  Writer.Write(Header).Bytes(Body);
}

}  // namespace

Ops::Ops(std::initializer_list<Ops> Runs) {
  for (const Ops& Run : Runs) *this += Run;
}

Ops::~Ops() = default;

Ops Ops::Single(EFI_IFR_OPCODE Code, std::initializer_list<ByteView> Body, bool OpensScope) {
  UINTN Length = sizeof(EFI_IFR_OP_HEADER);
  for (const ByteView Field : Body) Length += Field.size();
  Ops Result;
  // The op header has only seven bits for the length. This must be settled before the first
  // Append, which writes nothing once HasFailed is set, so a truncated length never reaches the
  // buffer.
  Result.HasFailed = Length > EFI_IFR_MAX_LENGTH || !Result.Bytes.Reserve(Length);
  Result.Append(BytesOf(EFI_IFR_OP_HEADER{Code, static_cast<UINT8>(Length), OpensScope}));
  for (const ByteView Field : Body) Result.Append(Field);
  return Result;
}

Ops& Ops::operator+=(const Ops& More) {
  HasFailed = HasFailed || More.HasFailed;
  Append(More.View());
  return *this;
}

Ops Ops::InScopeOfFirst() && {
  // A failed run may hold no bytes, and then there is no header to mark. The flag and the end op
  // belong together: one without the other would shift the nesting of all that follows.
  if (!Bytes.Empty()) reinterpret_cast<EFI_IFR_OP_HEADER*>(Bytes.Data())->Scope = true;
  Append(BytesOf(EFI_IFR_OP_HEADER{EFI_IFR_END_OP, sizeof(EFI_IFR_OP_HEADER), false}));
  return std::move(*this);
}

Ops Op(EFI_IFR_OPCODE Code, std::initializer_list<ByteView> Body, const Ops& Inside) {
  // A failed Inside can look empty. It goes to Scope all the same, so that its failure is passed
  // on instead of being taken for nothing to enclose.
  return Inside.View().empty() && !Inside.Failed() ? Ops::Single(Code, Body) : Scope(Code, Body, Inside);
}

ByteBuffer Package(const Ops& FormSet) {
  if (FormSet.Failed()) return {};
  ByteWriter Writer;
  WritePackage(Writer, EFI_HII_PACKAGE_FORMS, FormSet.View());
  return Writer.Finish();
}

ByteBuffer PackageList(const EFI_GUID& ListGuid, const Ops& FormSet, ByteView Others) {
  if (FormSet.Failed()) return {};
  ByteWriter Writer;
  // The length is unknown until all packages are written, so 0 holds its place. The patch comes
  // after the end package because the total includes it.
  Writer.Write(EFI_HII_PACKAGE_LIST_HEADER{ListGuid, 0});
  WritePackage(Writer, EFI_HII_PACKAGE_FORMS, FormSet.View());
  Writer.Bytes(Others);
  WritePackage(Writer, EFI_HII_PACKAGE_END, {});
  Writer.Patch(offsetof(EFI_HII_PACKAGE_LIST_HEADER, PackageLength), static_cast<UINT32>(Writer.Size()));
  return Writer.Finish();
}

Ops FormSet(const FORM_SET& Header, const Ops& Inside) {
  // Tells the reader how many class GUIDs follow the fixed fields; it must match the single
  // ClassGuid written below.
  constexpr UINT8 ClassGuidCount = 1;
  return Scope(
      EFI_IFR_FORM_SET_OP,
      {BytesOf(EFI_IFR_FORM_SET{Header.Guid, Header.Title, Header.Help, ClassGuidCount}), BytesOf(Header.ClassGuid)},
      {Extension(EFI_IFR_EXTEND_OP_CLASS, Header.Class), Extension(EFI_IFR_EXTEND_OP_SUBCLASS, Header.SubClass),
       Inside});
}

Ops VarStore(EFI_VARSTORE_ID Id, const EFI_GUID& Guid, std::string_view Name, UINT16 Size) {
  // The name is stored with a terminator, which a string_view does not promise to have, so it is
  // added here. A name too long for one op makes the run fail.
  return Op(EFI_IFR_VARSTORE_OP, {BytesOf(EFI_IFR_VARSTORE{Guid, Id, Size}), AsciiBytes(Name), BytesOf('\0')});
}

Ops EfiVarStore(EFI_VARSTORE_ID Id, const EFI_GUID& Guid, std::string_view Name, UINT16 Size, UINT32 Attributes) {
  return Op(EFI_IFR_VARSTORE_EFI_OP,
            {BytesOf(EFI_IFR_VARSTORE_EFI{Id, Guid, Attributes, Size}), AsciiBytes(Name), BytesOf('\0')});
}

Ops NameValueStore(EFI_VARSTORE_ID Id, const EFI_GUID& Guid) {
  return Op(EFI_IFR_VARSTORE_NAME_VALUE_OP, {BytesOf(EFI_IFR_VARSTORE_NAME_VALUE{Id, Guid})});
}

Ops Form(EFI_FORM_ID Id, EFI_STRING_ID Title, const Ops& Inside) {
  return Scope(EFI_IFR_FORM_OP, {BytesOf(EFI_IFR_FORM{Id, Title})}, Inside);
}

Ops FormMap(EFI_FORM_ID Id, std::initializer_list<EFI_IFR_FORM_MAP_METHOD> Methods, const Ops& Inside) {
  // No count of methods is stored; it follows from the length of the op.
  return Scope(EFI_IFR_FORM_MAP_OP, {BytesOf(Id), ListBytes(Methods)}, Inside);
}

Ops Subtitle(EFI_STRING_ID Prompt) { return Op(EFI_IFR_SUBTITLE_OP, {BytesOf(EFI_IFR_SUBTITLE{{Prompt, 0}, 0})}); }

Ops Text(EFI_STRING_ID Prompt, EFI_STRING_ID Help, EFI_STRING_ID TextTwo) {
  return Op(EFI_IFR_TEXT_OP, {BytesOf(EFI_IFR_TEXT{{Prompt, Help}, TextTwo})});
}

Ops ResetButton(EFI_STRING_ID Prompt, EFI_STRING_ID Help, EFI_DEFAULT_ID DefaultId) {
  return Op(EFI_IFR_RESET_BUTTON_OP, {BytesOf(EFI_IFR_RESET_BUTTON{{Prompt, Help}, DefaultId})});
}

Ops Link(const QUESTION& Question, EFI_FORM_ID Target, const Ops& Inside) {
  return Op(EFI_IFR_REF_OP, {BytesOf(HeaderOf(Question)), BytesOf(Target)}, Inside);
}

Ops FarLink(const QUESTION& Question, const EFI_HII_REF& Target) {
  const EFI_IFR_REF Fields{HeaderOf(Question), Target.FormId, Target.QuestionId, Target.FormSetGuid, Target.DevicePath};
  // Readers tell the forms of this op apart by its length. The later test wins, so a device path
  // without a form set GUID still gives the full length, with the zero GUID in its place.
  UINTN Length = offsetof(EFI_IFR_REF, FormSetId);
  if (Target.FormSetGuid != EFI_GUID{}) Length = offsetof(EFI_IFR_REF, DevicePath);
  if (Target.DevicePath != 0) Length = sizeof(Fields);
  return Op(EFI_IFR_REF_OP, {BytesOf(Fields).first(Length)});
}

Ops Action(const QUESTION& Question, EFI_STRING_ID Config, const Ops& Inside) {
  return Op(EFI_IFR_ACTION_OP, {BytesOf(EFI_IFR_ACTION{HeaderOf(Question), Config})}, Inside);
}

Ops CheckBox(const QUESTION& Question, UINT8 Defaults, const Ops& Inside) {
  return Op(EFI_IFR_CHECKBOX_OP, {BytesOf(EFI_IFR_CHECKBOX{HeaderOf(Question), Defaults})}, Inside);
}

Ops Numeric(const QUESTION& Question, UINTN Size, const RANGE& Range, const Ops& Inside) {
  return RangedQuestion(EFI_IFR_NUMERIC_OP, Question, Size, Range, Inside);
}

Ops String(const QUESTION& Question, UINT8 MinLength, UINT8 MaxLength, const Ops& Inside) {
  return Op(EFI_IFR_STRING_OP, {BytesOf(EFI_IFR_STRING{HeaderOf(Question), MinLength, MaxLength, 0})}, Inside);
}

Ops Password(const QUESTION& Question, UINT16 MinLength, UINT16 MaxLength, const Ops& Inside) {
  return Op(EFI_IFR_PASSWORD_OP, {BytesOf(EFI_IFR_PASSWORD{HeaderOf(Question), MinLength, MaxLength})}, Inside);
}

Ops Date(const QUESTION& Question, UINT8 Storage, const Ops& Inside) {
  return Op(EFI_IFR_DATE_OP, {BytesOf(EFI_IFR_DATE{HeaderOf(Question), Storage})}, Inside);
}

Ops Time(const QUESTION& Question, UINT8 Storage, const Ops& Inside) {
  // Date and time ops have the same layout, a question header and a flags byte, so one struct
  // serves both.
  return Op(EFI_IFR_TIME_OP, {BytesOf(EFI_IFR_DATE{HeaderOf(Question), Storage})}, Inside);
}

Ops OneOf(const QUESTION& Question, UINTN Size, const Ops& Inside) {
  // The maximum is cut to Size bytes, so it is the largest value of that width: 0xFF for Size 1.
  return RangedQuestion(EFI_IFR_ONE_OF_OP, Question, Size, {.Maximum = ~UINT64{0}, .Step = 0},
                        WithOptionSize(Inside, Size));
}

Ops OrderedList(const QUESTION& Question, UINTN Size, UINT8 MaxContainers, const Ops& Inside) {
  return Op(EFI_IFR_ORDERED_LIST_OP, {BytesOf(EFI_IFR_ORDERED_LIST{HeaderOf(Question), MaxContainers, 0})},
            WithOptionSize(Inside, Size));
}

Ops Option(EFI_STRING_ID Text, UINT64 Value, UINT8 Flags) {
  return Op(EFI_IFR_ONE_OF_OPTION_OP,
            {BytesOf(EFI_IFR_ONE_OF_OPTION{Text, Flags, EFI_IFR_TYPE_NUM_SIZE_64}), BytesOf(Value)});
}

// The value keeps its 64-bit type whatever the size of the question around it.
Ops Default(UINT64 Value, EFI_DEFAULT_ID Id) { return TypedDefault(EFI_IFR_TYPE_NUM_SIZE_64, BytesOf(Value), Id); }

Ops TypedDefault(EFI_IFR_TYPE Type, ByteView Value, EFI_DEFAULT_ID Id) {
  return Op(EFI_IFR_DEFAULT_OP, {BytesOf(EFI_IFR_DEFAULT{Id, Type}), Value});
}

Ops ComputedDefault(const Ops& Expression, EFI_DEFAULT_ID Id) {
  // EFI_IFR_TYPE_OTHER says that the value is not in the op but comes from the nested value op.
  // The run is default, value, expression, end, end.
  return Scope(EFI_IFR_DEFAULT_OP, {BytesOf(EFI_IFR_DEFAULT{Id, EFI_IFR_TYPE_OTHER})},
               Scope(EFI_IFR_VALUE_OP, {}, Expression));
}

Ops Refresh(UINT8 Seconds) { return Op(EFI_IFR_REFRESH_OP, {BytesOf(Seconds)}); }
Ops RefreshOn(const EFI_GUID& EventGroup) { return Op(EFI_IFR_REFRESH_ID_OP, {BytesOf(EventGroup)}); }

Ops InconsistentIf(EFI_STRING_ID Error, const Ops& Expression) {
  return Scope(EFI_IFR_INCONSISTENT_IF_OP, {BytesOf(Error)}, Expression);
}

Ops NoSubmitIf(EFI_STRING_ID Error, const Ops& Expression) {
  return Scope(EFI_IFR_NO_SUBMIT_IF_OP, {BytesOf(Error)}, Expression);
}

Ops SuppressIf(const Ops& Expression, const Ops& Inside) {
  // The condition has to come first, since the reader takes the expression at the start of the
  // scope as the test and the rest as what it governs. GrayOutIf and DisableIf use the same order.
  return Scope(EFI_IFR_SUPPRESS_IF_OP, {}, {Expression, Inside});
}
Ops GrayOutIf(const Ops& Expression, const Ops& Inside) {
  return Scope(EFI_IFR_GRAY_OUT_IF_OP, {}, {Expression, Inside});
}
Ops DisableIf(const Ops& Expression, const Ops& Inside) {
  return Scope(EFI_IFR_DISABLE_IF_OP, {}, {Expression, Inside});
}
Ops Rule(UINT8 Id, const Ops& Expression) { return Scope(EFI_IFR_RULE_OP, {BytesOf(Id)}, Expression); }

Ops True() { return Op(EFI_IFR_TRUE_OP); }
Ops False() { return Op(EFI_IFR_FALSE_OP); }
Ops Number(UINT64 Value) { return Op(EFI_IFR_UINT64_OP, {BytesOf(Value)}); }
Ops StringRef(EFI_STRING_ID Id) { return Op(EFI_IFR_STRING_REF1_OP, {BytesOf(Id)}); }
// The id is part of the op, so nothing has to be pushed before it.
Ops QuestionRef(EFI_QUESTION_ID Id) { return Op(EFI_IFR_QUESTION_REF1_OP, {BytesOf(Id)}); }
Ops RuleRef(UINT8 Id) { return Op(EFI_IFR_RULE_REF_OP, {BytesOf(Id)}); }
Ops EqIdVal(EFI_QUESTION_ID Id, UINT16 Value) {
  return Op(EFI_IFR_EQ_ID_VAL_OP, {BytesOf(EFI_IFR_EQ_ID_VAL{Id, Value})});
}

Ops EqIdValList(EFI_QUESTION_ID Id, std::initializer_list<UINT16> Values) {
  // The count must agree with the values that follow. A list too long for one op fails and is not
  // split.
  return Op(EFI_IFR_EQ_ID_VAL_LIST_OP,
            {BytesOf(EFI_IFR_EQ_ID_VAL_LIST{Id, static_cast<UINT16>(Values.size())}), ListBytes(Values)});
}

Ops Not(const Ops& Operand) { return {Operand, Op(EFI_IFR_NOT_OP)}; }
// Operands come before their operator, so And(A, Or(B, C)) is written as A, B, C, or, and.
Ops And(const Ops& Left, const Ops& Right) { return {Left, Right, Op(EFI_IFR_AND_OP)}; }
Ops Or(const Ops& Left, const Ops& Right) { return {Left, Right, Op(EFI_IFR_OR_OP)}; }

}  // namespace Ifr
