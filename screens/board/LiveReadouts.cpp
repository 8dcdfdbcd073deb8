/*
 * Looks up a question's prompt in constant tables and reads the matching value from the running
 * hardware. GetLiveReadoutModes tells which read-outs a prompt has on this processor, and
 * GetLiveReadoutText then produces one of them. Memory values come from a DCT on processor type 1
 * and from a UMC on types 2 to 5, each with its own tables; voltages come from rail protocols on
 * any type. Several reads go through a select or index register that has to be written first, so
 * the order of the register accesses matters.
 */
#include "screens/board/LiveReadouts.h"

#include <algorithm>

#include "platform/hardware/Hardware.h"
#include "platform/services/BoardInformation.h"
#include "platform/services/MemoryController.h"
#include "screens/board/BoardInfo.h"
#include "screens/board/InfoText.h"
#include "screens/board/Probes.h"

namespace {

// A bit field of a memory controller's register.
struct READOUT_FIELD {
  EFI_STRING_ID PromptId;
  UINT32 Register;
  UINT32 Mask;
  UINT8 Shift;
  UINT8 ChannelBShift = 0;  // further, in a register that holds both channels

  // For the row with mask 0xFF, shift 0 and channel B shift 8, a register value of 0x1234 gives
  // 0x34 for channel 0 and 0x12 for channel 1. Where ChannelBShift is 0, both channels use the
  // same bits, and the caller has to have chosen the channel's own register beforehand.
  UINT32 From(UINT32 Value, UINT32 Channel) const { return Value >> (Shift + Channel * ChannelBShift) & Mask; }
};

constexpr READOUT_FIELD DctTimingRows[] = {
    {0x7EB, 0x200, 0x1F, 0},    {0x7ED, 0x200, 0x1F, 8},   {0x7EF, 0x200, 0x1F, 16},     {0x7F1, 0x200, 0x3F, 24},
    {0x82F, 0x094, 0x1, 20},    {0x7F3, 0x204, 0x7F, 0},   {0x856, 0x204, 0xF, 24},      {0x858, 0x204, 0xF, 8},
    {0x85E, 0x204, 0xF, 12},    {0x7F5, 0x20C, 0xF, 8},    {0x860, 0x20C, 0xF, 12},      {0x854, 0x20C, 0x1F, 0},
    {0x85A, 0x22C, 0x1F, 0},    {0x85C, 0x204, 0x3F, 16},  {0x7F7, 0x2A0, 0x7FF, 0, 16}, {0x86A, 0x218, 0x3, 30},
    {0x86C, 0x218, 0xF, 24},    {0x86E, 0x218, 0xF, 16},   {0x870, 0x218, 0xF, 8},       {0x872, 0x218, 0xF, 0},
    {0x874, 0x21C, 0xF, 28},    {0x876, 0x21C, 0xF, 24},   {0x878, 0x21C, 0x1F, 16},     {0x87A, 0x21C, 0x1F, 8},
    {0x895, 0x214, 0xF, 16},    {0x897, 0x214, 0xF, 8},    {0x899, 0x214, 0xF, 0},       {0x89B, 0x20C, 0x7FF, 20},
    {0x893, 0x094, 0x1, 15},    {0x89D, 0x208, 0x3FF, 20}, {0x89F, 0x208, 0xFFFF, 0},    {0x8A1, 0x220, 0x3F, 8},
    {0x8A3, 0x220, 0xF, 0},     {0x8A5, 0x224, 0xFF, 24},  {0x8A7, 0x224, 0xF, 8},       {0x8A9, 0x224, 0x1F, 0},
    {0x8AB, 0x228, 0xFF, 0, 8}, {0x8AF, 0x22C, 0xFF, 24},
};
constexpr EFI_STRING_ID PROMPT_COMMAND_RATE = 0x82F;  // its field counts from 0

// The register is an index for DCT_EXTRA_INDEX. Drive strengths come first, terminations last.
constexpr READOUT_FIELD DctPhyRows[] = {
    {0x831, 0x3041, 0x3F, 0},  {0x832, 0x209041, 0x3F, 0}, {0x833, 0x4041, 0x3F, 0}, {0x834, 0x102041, 0x3F, 0},
    {0x835, 0x10041, 0x7F, 0}, {0x836, 0x18041, 0x7F, 0},  {0x837, 0x1B04D, 0xF, 0},
};
// Compared by number, so a prompt's id decides which table decodes it: 0x831 to 0x834 are drive
// strengths, 0x835 to 0x837 terminations. A new row has to fit this split.
constexpr EFI_STRING_ID PROMPT_FIRST_TERMINATION = 0x835;
// Counts register reads, not time, as the loop has no delay.
constexpr UINTN DCT_EXTRA_POLL_LIMIT = 1000;

// Some prompts, such as 0x7EB, also stand in DctTimingRows with another register or mask, so the
// processor type must be known before a table is searched. Registers here are offsets from a
// channel's UMC base.
constexpr READOUT_FIELD UmcTimingRows[] = {
    {0x7EB, 0x204, 0x3F, 0},  {0x7EF, 0x208, 0x3F, 16}, {0x7F1, 0x204, 0x7F, 8},   {0x87C, 0x204, 0x3F, 16},
    {0x87E, 0x204, 0x3F, 24}, {0x85E, 0x20C, 0x1F, 8},  {0x858, 0x20C, 0x1F, 0},   {0x8B1, 0x208, 0xFF, 0},
    {0x8B3, 0x20C, 0x1F, 0},  {0x8B5, 0x20C, 0x1F, 8},  {0x8B7, 0x210, 0x7F, 0},   {0x8B9, 0x214, 0x1F, 8},
    {0x8BB, 0x214, 0x7F, 16}, {0x8BD, 0x218, 0x7F, 0},  {0x8BF, 0x21C, 0xFFF, 20}, {0x8C1, 0x220, 0xF, 24},
    {0x8C3, 0x224, 0xF, 24},  {0x8C5, 0x260, 0x7FF, 0}, {0x8C7, 0x260, 0x7FF, 11}, {0x8C9, 0x260, 0x3FF, 22},
    {0x8CB, 0x214, 0x3F, 0},  {0x8CD, 0x20C, 0x1F, 24}, {0x8CF, 0x228, 0x1F, 8},   {0x8D1, 0x228, 0xF, 0},
    {0x8D3, 0x224, 0xF, 16},  {0x8D5, 0x224, 0xF, 8},   {0x8D7, 0x224, 0xF, 0},    {0x8D9, 0x220, 0xF, 16},
    {0x8DB, 0x220, 0xF, 8},   {0x8DD, 0x220, 0xF, 0},   {0x8DF, 0x254, 0x1F, 24},
};

// The texts are padded to five characters, the width that NumberText gives its numbers, so both
// line up.
struct RESISTANCE {
  UINT32 Code;
  const CHAR16* Ohms;
};

constexpr RESISTANCE DRIVE_STRENGTHS[] = {
    {0x01, u"  120"}, {0x03, u"   60"}, {0x07, u"   40"}, {0x0F, u"   30"}, {0x1F, u"   24"}, {0x3F, u"   20"},
};
constexpr RESISTANCE TERMINATIONS[] = {
    {0x01, u"  480"}, {0x04, u"  240"}, {0x05, u"  160"}, {0x0C, u"  120"}, {0x0D, u"   96"}, {0x0F, u"   80"},
    {0x15, u"   68"}, {0x30, u"   60"}, {0x31, u" 53.3"}, {0x34, u"   48"}, {0x35, u" 43.6"}, {0x70, u"   40"},
    {0x71, u" 36.9"}, {0x74, u" 34.3"}, {0x75, u"   32"}, {0x7C, u"   30"}, {0x7D, u" 28.2"}, {0x7F, u" 26.7"},
};

struct RAIL_READOUT {
  EFI_STRING_ID PromptId;
  EFI_GUID Rail;
};

constexpr RAIL_READOUT LiveVoltageRows[] = {
    {0x743, RAIL_VOLTAGE_PROTOCOL::Core},
    {0x75D, RAIL_VOLTAGE_PROTOCOL::Soc},
    {0x7A6, RAIL_VOLTAGE_PROTOCOL::Memory},
    {0x7A9, "D9E31335-3EAE-43A0-927D-353E730E9C02"_guid},
    {0x7AC, "7A820971-026C-4413-8509-D128274A2B7B"_guid},
    {0x7AF, "100B7135-7E0D-4F78-A011-5CBD6839E92A"_guid},
    {0x7B3, "9655D846-8F47-4C1C-BC18-97C1837393AE"_guid},
    {0x7BB, "BA096440-09FB-4703-A9FB-10EF9CA40778"_guid},
    {0x7BD, "B5C460EC-F065-4B46-A46C-57A579B0BDA3"_guid},
};

// Works for any row type with a PromptId. Null when the prompt has no row.
template <class Row, UINTN Count>
const Row* FindRow(const Row (&Rows)[Count], EFI_STRING_ID PromptId) {
  const Row* Found = std::ranges::find(Rows, PromptId, &Row::PromptId);
  return Found == std::end(Rows) ? nullptr : Found;
}

// An allocated text of length zero, which keeps null free to mean that memory ran out.
PoolString EmptyText() { return FormatInfoText(u""); }
PoolString NumberText(UINT32 Value) { return FormatInfoText(u"%5d", Value); }

// Expects DctText to have selected the channel already. The index goes out first, and the data
// register is read only once the done bit is set; if the bit is still clear after the limit, the
// text is empty.
PoolString ResistanceText(const READOUT_FIELD& Field, UINT32 Channel) {
  MmioWrite32(DCT_EXTRA_INDEX, Field.Register);
  for (UINTN Polls = 0; !(MmioRead32(DCT_EXTRA_INDEX) & DCT_EXTRA_DONE); ++Polls) {
    if (Polls == DCT_EXTRA_POLL_LIMIT) return EmptyText();
  }
  using Table = std::span<const RESISTANCE>;
  const Table Known = Field.PromptId < PROMPT_FIRST_TERMINATION ? Table{DRIVE_STRENGTHS} : Table{TERMINATIONS};
  const auto Found = std::ranges::find(Known, Field.From(MmioRead32(DCT_EXTRA_DATA), Channel), &RESISTANCE::Code);
  // A drive strength code of 0x07 shows as 40; a code that the table lacks shows as 0.
  return Found == Known.end() ? NumberText(0) : FormatInfoText(u"%s", Found->Ohms);
}

PoolString DctText(EFI_STRING_ID PromptId, UINT32 Channel) {
  // Comes before all other reads, since they go to the selected channel. The register's other bits
  // are kept.
  MmioWrite32(DCT_SELECT, (MmioRead32(DCT_SELECT) & ~DCT_SELECT_MASK) | Channel);
  // A channel counts as empty when all its chip select registers read zero.
  if (std::ranges::none_of(DCT_CHIP_SELECTS, MmioRead32)) return EmptyText();

  if (const READOUT_FIELD* Field = FindRow(DctTimingRows, PromptId)) {
    const UINT32 Value = Field->From(MmioRead32(DctRegister(Field->Register)), Channel);
    // A command rate field of 0 shows as 1, and 1 as 2.
    return NumberText(PromptId == PROMPT_COMMAND_RATE ? Value + 1 : Value);
  }
  const READOUT_FIELD* Field = FindRow(DctPhyRows, PromptId);
  return Field ? ResistanceText(*Field, Channel) : EmptyText();
}

PoolString UmcText(EFI_STRING_ID PromptId, UINT32 Channel, PROCESSOR_TYPE_CODE Type) {
  // On these two types channel A is read at the second base and channel B at the first.
  const bool AreChannelsCrossed = Type == PROCESSOR_TYPE_2 || Type == PROCESSOR_TYPE_5;
  // Index and data registers work as a pair: the write picks what the next read returns, so
  // nothing may come between them.
  const auto Read = [Base = UMC_BASES[AreChannelsCrossed ? 1 - Channel : Channel]](UINT32 Register) {
    MmioWrite32(SMN_INDEX, Base + Register);
    return MmioRead32(SMN_DATA);
  };
  // A clock field of zero marks a channel without memory.
  if (!(Read(UMC_CLOCK) & UMC_CLOCK_MASK)) return EmptyText();
  const READOUT_FIELD* Field = FindRow(UmcTimingRows, PromptId);
  return NumberText(Field ? Field->From(Read(Field->Register), Channel) : 0);
}

PoolString RailText(EFI_STRING_ID PromptId) {
  const RAIL_READOUT* Row = FindRow(LiveVoltageRows, PromptId);
  const UINT64 Millivolts = Row ? ReadRailMillivolts(Row->Rail) : 0;
  // 1350 mV becomes 1.350V, and the padding keeps 1005 mV from turning into 1.5V. A prompt without
  // a row gives 0.000V.
  return FormatInfoText(u"%d.%03dV", Millivolts / 1000, Millivolts % 1000);
}

// Relies on the order of the enumeration; an unknown type, being 0, falls outside.
bool HasUmc(PROCESSOR_TYPE_CODE Type) { return Type >= PROCESSOR_TYPE_2 && Type <= PROCESSOR_TYPE_5; }

}  // namespace

std::span<const READOUT_MODE> GetLiveReadoutModes(EFI_STRING_ID PromptId) {
  static constexpr READOUT_MODE Channels[] = {READOUT_MODE::ChannelA, READOUT_MODE::ChannelB};
  static constexpr READOUT_MODE Voltage[] = {READOUT_MODE::Voltage};

  // Memory prompts depend on the processor type, voltage prompts do not, so an unknown type still
  // gets its voltages. The arrays are static because the returned span only points at them.
  const PROCESSOR_TYPE_CODE Type = GetProcessorTypeCode();
  if (Type == PROCESSOR_TYPE_1 && (FindRow(DctTimingRows, PromptId) || FindRow(DctPhyRows, PromptId))) return Channels;
  if (HasUmc(Type) && FindRow(UmcTimingRows, PromptId)) return Channels;
  if (FindRow(LiveVoltageRows, PromptId)) return Voltage;
  return {};
}

PoolString GetLiveReadoutText(EFI_STRING_ID PromptId, READOUT_MODE Mode) {
  if (Mode == READOUT_MODE::Voltage) return RailText(PromptId);
  // The comparison yields the channel number: 0 for A, 1 for B.
  const UINT32 Channel = Mode == READOUT_MODE::ChannelB;
  const PROCESSOR_TYPE_CODE Type = GetProcessorTypeCode();
  if (Type == PROCESSOR_TYPE_1) return DctText(PromptId, Channel);
  return HasUmc(Type) ? UmcText(PromptId, Channel, Type) : EmptyText();
}
