#include "engine/Engine.h"
#include "engine/Variables.h"
#include "engine/lib/Glyphs.h"
#include "forms/browser/Callbacks.h"
#include "forms/parser/Parser.h"
#include "platform/uefi/Console.h"
#include "platform/uefi/SystemTable.h"

EFI_STATUS FreeEngineResources(EFI_STATUS Status) {
  InvokeAllControlCallbacks(EFI_BROWSER_ACTION_FORM_CLOSE);
  gVariableCache.Clear();
  FreeInitialValues();
  FreeHiiParseData();
  FreeGlyphWidthCache();
  if (const auto Console = gST->ConOut) {
    Console->Reset(Console, false);
    Console->ClearScreen(Console);
    Console->EnableCursor(Console, false);
  }
  return Status;
}
