// One op of a form package, and the only way in which the engine reads IFR: no read leaves the op or the package.
#pragma once

#include <optional>

#include "platform/base/ByteReader.h"
#include "platform/uefi/Ifr.h"

class IfrRange;

// The null op has no code, reads as zeroes and is followed by itself.
class IfrOp {
 public:
  constexpr IfrOp() = default;
  // The op at the start of Bytes; null when it is cut short or shorter than its header.
  explicit IfrOp(ByteView Bytes);

  explicit operator bool() const { return !Rest.empty(); }
  bool operator==(const IfrOp& Other) const { return Address() == Other.Address(); }
  const UINT8* Address() const { return Rest.data(); }

  EFI_IFR_OPCODE Code() const { return Header().OpCode; }
  UINTN Length() const { return Header().Length; }
  bool OpensScope() const { return Header().Scope; }

  // What follows the header.
  ByteView Body() const { return *this ? Rest.first(Length()).subspan(sizeof(EFI_IFR_OP_HEADER)) : ByteView{}; }

  // The start of the body as a record; the fields that the op is too short for are zero.
  template <class Record>
  Record As() const {
    Record Fields{};
    CopyBytes(WritableBytesOf(Fields), Body());
    return Fields;
  }

  // The variable part that follows Record.
  template <class Record>
  ByteView After() const {
    ByteReader Reader{Body()};
    Reader.Skip(sizeof(Record));
    return Reader.Rest();
  }

  IfrOp Next() const { return IfrOp{Rest.subspan(Length())}; }
  // The first op behind this one's scope.
  IfrOp NextSibling() const;
  // Every op inside the scope, however deep, with the ENDs of the inner scopes.
  IfrRange Scope() const;
  // The first op of Scope() with that code, or null.
  IfrOp FindInScope(EFI_IFR_OPCODE Wanted) const;

 private:
  EFI_IFR_OP_HEADER Header() const { return ByteReader{Rest}.Read<EFI_IFR_OP_HEADER>(); }

  ByteView Rest;  // from this op to the end of the package
};

class IfrRange {
 public:
  class Iterator {
   public:
    explicit Iterator(IfrOp First) : Op(First) {}
    IfrOp operator*() const { return Op; }
    void operator++() {
      if (Op.Code() == EFI_IFR_END_OP) {
        --Depth;
      } else if (Op.OpensScope()) {
        ++Depth;
      }
      Op = Op.Next();
    }
    bool operator==(std::nullptr_t) const { return !Op || (Depth == 0 && Op.Code() == EFI_IFR_END_OP); }

   private:
    IfrOp Op;
    UINTN Depth = 0;
  };

  explicit IfrRange(IfrOp FirstOp) : First(FirstOp) {}
  Iterator begin() const { return Iterator{First}; }
  std::nullptr_t end() const { return nullptr; }

 private:
  IfrOp First;
};

// The ops that start with an EFI_IFR_QUESTION_HEADER.
bool IsQuestionOp(EFI_IFR_OPCODE Code);
// SUPPRESS_IF, GRAY_OUT_IF, DISABLE_IF, INCONSISTENT_IF and NO_SUBMIT_IF.
bool IsConditionOp(EFI_IFR_OPCODE Code);
// The ops of which expressions are made, whether or not an evaluator of ours knows them. Any other op ends an
// expression.
bool IsExpressionOp(EFI_IFR_OPCODE Code);
bool IsFormOp(EFI_IFR_OPCODE Code);
bool IsVarStoreOp(EFI_IFR_OPCODE Code);

// The size of a value of that type as IFR holds it; 0 for the types without a fixed one.
UINTN IfrTypeSize(EFI_IFR_TYPE Type);
// The type of a UINT8, UINT16, UINT32 or UINT64 op.
std::optional<EFI_IFR_TYPE> IntegerConstantType(EFI_IFR_OPCODE Code);
// The integer of that type at the start of Bytes; one byte for a type that is no integer.
UINT64 NumberFromBytes(ByteView Bytes, EFI_IFR_TYPE Type);
