#include "engine/Engine.h"
#include "engine/lib/Glyphs.h"
#include "engine/post/handshake/PostState.h"
#include "engine/variables/Variables.h"
#include "forms/browser/Callbacks.h"
#include "forms/controls/runner/Application.h"
#include "forms/parser/Parser.h"
#include "platform/uefi/Console.h"
#include "platform/uefi/SystemTable.h"

namespace {

// A handshake nested deeper than this shares the application of one that is still running.
constexpr UINTN DeepestOwningHandshake = 2;

}  // namespace

EFI_STATUS FreeEngineResources(EFI_STATUS Status) {
  if (gHandshakeDepth <= DeepestOwningHandshake) gApplication.Reset();
  if (gApplication) gApplication->ExitRequested = false;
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
