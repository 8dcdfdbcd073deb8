#include "board/strings/TuningTab.h"

#include "board/forms/Tabs.h"

namespace Board {
namespace {

constexpr Alternative AUTO{STR_AUTO, 0};

Ops Delay(EFI_STRING_ID Prompt, MEMORY_TIMING Timing) {
  return Choice({Prompt, STR_TIMINGS_HELP}, SETTING(SETUP_DATA, Tuning.TimingClocks[Timing]),
                {AUTO,
                 {STR_CLOCKS_14, 14},
                 {STR_CLOCKS_15, 15},
                 {STR_CLOCKS_16, 16},
                 {STR_CLOCKS_17, 17},
                 {STR_CLOCKS_18, 18},
                 {STR_CLOCKS_20, 20},
                 {STR_CLOCKS_22, 22}});
}

Ops TimingsPage() {
  return {
      Delay(STR_TIMING_CL, TIMING_CL),
      Delay(STR_TIMING_RCD_READ, TIMING_RCD_READ),
      Delay(STR_TIMING_RCD_WRITE, TIMING_RCD_WRITE),
      Delay(STR_TIMING_RP, TIMING_RP),
      Choice({STR_TIMING_RAS, STR_TIMINGS_HELP}, SETTING(SETUP_DATA, Tuning.TimingClocks[TIMING_RAS]),
             {AUTO,
              {STR_CLOCKS_32, 32},
              {STR_CLOCKS_36, 36},
              {STR_CLOCKS_38, 38},
              {STR_CLOCKS_42, 42},
              {STR_CLOCKS_52, 52}}),
  };
}

Ops Voltage(EFI_STRING_ID Prompt, VOLTAGE_RAIL Rail, UINT16 Lowest, UINT16 Highest) {
  static constexpr Alternative Steps[] = {
      {STR_MILLIVOLTS_1000, 1000}, {STR_MILLIVOLTS_1050, 1050}, {STR_MILLIVOLTS_1100, 1100},
      {STR_MILLIVOLTS_1150, 1150}, {STR_MILLIVOLTS_1200, 1200}, {STR_MILLIVOLTS_1250, 1250},
      {STR_MILLIVOLTS_1300, 1300}, {STR_MILLIVOLTS_1350, 1350}, {STR_MILLIVOLTS_1400, 1400},
  };
  Ops Options = Option(AUTO.Text, AUTO.Value);
  for (const Alternative& Step : Steps) {
    if (Step.Value >= Lowest && Step.Value <= Highest) Options += Option(Step.Text, Step.Value);
  }
  const Setting Millivolts = SETTING(SETUP_DATA, Tuning.RailMillivolts[Rail]);
  return OneOf(QuestionFor({Prompt, STR_VOLTAGE_HELP}, Millivolts), Millivolts.Size, Options);
}

Ops TuningPage() {
  return {
      Subtitle(STR_PROCESSOR_TUNING),
      Switch({STR_BOOST, STR_BOOST_HELP}, SETTING(OVERCLOCKING_SETTINGS, Boost)),
      Switch({STR_ECO, STR_ECO_HELP}, SETTING(OVERCLOCKING_SETTINGS, Eco)),

      Subtitle(STR_MEMORY),
      Choice({STR_MEMORY_PROFILE, STR_MEMORY_PROFILE_HELP}, SETTING(SETUP_DATA, Tuning.MemoryProfile),
             {{STR_OFF, MEMORY_PROFILE::Disabled},
              {STR_PROFILE_1, MEMORY_PROFILE::Profile1},
              {STR_PROFILE_2, MEMORY_PROFILE::Profile2}}),
      Choice({STR_MEMORY_FREQUENCY, STR_MEMORY_FREQUENCY_HELP}, SETTING(SETUP_DATA, Tuning.MemoryMegahertz),
             {AUTO,
              {STR_DDR4_2133, 2133},
              {STR_DDR4_2400, 2400},
              {STR_DDR4_2666, 2666},
              {STR_DDR4_2933, 2933},
              {STR_DDR4_3200, 3200},
              {STR_DDR4_3600, 3600}}),
      SubPage({STR_TIMINGS, STR_TIMINGS_HELP}, FORM_MEMORY_TIMINGS),

      Subtitle(STR_VOLTAGES),
      Voltage(STR_CORE_VOLTAGE, RAIL_CORE, 1100, 1400),
      Voltage(STR_SOC_VOLTAGE, RAIL_SOC, 1000, 1200),
      Voltage(STR_DRAM_VOLTAGE, RAIL_DRAM, 1200, 1400),
  };
}

}  // namespace

Ops TuningTab() {
  return {Form(FORM_TUNING, STR_TUNING_TAB, TuningPage()), Form(FORM_MEMORY_TIMINGS, STR_TIMINGS, TimingsPage())};
}

}  // namespace Board
