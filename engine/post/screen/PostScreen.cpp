#include "engine/post/screen/PostScreen.h"

#include <algorithm>

#include "engine/hooks/Hooks.h"
#include "engine/password/Password.h"
#include "engine/post/handshake/PostKeys.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/logo/Bgrt.h"
#include "engine/post/logo/Pictures.h"
#include "engine/post/logo/ProgressBar.h"
#include "engine/post/screen/PostManager.h"
#include "engine/post/screen/PostMessages.h"
#include "engine/setup/Languages.h"
#include "engine/text/TextScreen.h"
#include "platform/base/Firmware.h"
#include "platform/base/Protocol.h"

CONSOLE_CONTROL_PROTOCOL* gConsoleControl;
POST_SCREEN_FLAGS gPostScreenFlags;

namespace {

constexpr UINT64 KeyPollPeriod = TimerMilliseconds(500);

constexpr CHAR16 PromptText[] = u"Please press DEL or F2 to enter UEFI BIOS setting";
constexpr UINTN PromptMargin = 60;
constexpr UINT32 PromptColor = 0x989898;
constexpr UINT32 PromptBackground = 0x000000;
constexpr PIXEL_SIZE PromptPictureResolution{3840, 2160};

bool gSetUpStarted;

bool ExceedsScreenBuffer(TEXT_MODE_SIZE Mode) { return Mode.Columns > gMaxCols && Mode.Rows > gMaxRows; }

// A console that is narrower or shorter than the buffer in one direction only (80 x 50 at 1920 x 1080) limits it in
// that direction, or each row would run into the next.
void AdoptTextMode() {
  const TEXT_MODE_SIZE Mode = QueryTextMode();
  if (Mode.Columns < gMaxCols || Mode.Rows < gMaxRows) {
    gMaxCols = std::min(Mode.Columns, gMaxCols);
    gMaxRows = std::min(Mode.Rows, gMaxRows);
  } else if (ExceedsScreenBuffer(Mode) && !gQuietBoot) {
    SetScreenTextMode();
  }
}

void DrawQuietBootScreen() {
  gPostStatus = POST_STATUS_QUIET_BOOT;
  SetConsoleMode(CONSOLE_SCREEN_GRAPHICS);
  InvokeHooks(ORV_HOOK_DRAW_QUIET_BOOT_LOGO);
  if (ShowProgressBar()) PostManagerInterface.SetProgressBarPosition();
}

// Tells whether every picture could be drawn.
bool DrawBadges(PictureFit Fit) {
  bool AllDrawn = true;
  for (const EFI_HANDLE Handle : HandlesWith(EFI_OEM_BADGING_PROTOCOL::Guid)) {
    auto* Badging = ProtocolOn<EFI_OEM_BADGING_PROTOCOL>(Handle);
    UINT32 Instance = 0, Format;
    UINT8* File;
    UINTN Size, X, Y;
    PLACEMENT Placement;
    while (!EFI_ERROR(Badging->GetImage(Badging, &Instance, &Format, &File, &Size, &Placement, &X, &Y))) {
      AllDrawn &= !EFI_ERROR(DrawImage({File, Size}, {Placement, INTN(X), INTN(Y)}, Fit));
      FreePool(File);
    }
  }
  return AllDrawn;
}

bool DrawLogos() {
  ByteBuffer Logo;
  if (EFI_ERROR(ReadRawSectionFromVolumes(LOGO_FILE, Logo))) return DrawBadges(PictureFit::AsIs);
  if (GetQuietBootMode() != QUIET_BOOT_SCALED_LOGO) {
    const EFI_STATUS Status = DrawImage(Logo.Span(), {PLACEMENT_CENTER}, PictureFit::ChangeMode);
    return DrawBadges(PictureFit::AsIs) && !EFI_ERROR(Status);
  }

  SetGopModeFromEdid();
  DrawnAreaTracker Tracker;
  const EFI_STATUS Status = DrawImage(Logo.Span(), {PLACEMENT_CENTER_TOP}, PictureFit::ScaleToLogo);
  if (!DrawBadges(PictureFit::ScaleToLogo) || EFI_ERROR(Status)) return false;
  InstallBgrt(Tracker.GetDrawnBounds());
  return true;
}

// In the top left corner of the text area, which the console centres on the screen. Returns the rows that it covers.
// The area is that of the console's own mode, which may hold more rows and fewer columns than the screen buffer.
UINTN DrawTextScreenLogo() {
  ByteBuffer Logo;
  if (!gGop || EFI_ERROR(ReadRawSectionFromVolumes(TEXT_SCREEN_LOGO_FILE, Logo))) return 0;
  const PIXEL_SIZE Screen = GetGopResolution();
  const TEXT_MODE_SIZE Area = QueryTextMode();
  const INTN SpareX = Screen.Width - Area.Columns * TEXT_CELL.Width;
  const INTN SpareY = Screen.Height - Area.Rows * TEXT_CELL.Height;
  PIXEL_SIZE Size;
  DrawImage(Logo.Span(), {PLACEMENT_LEFT_TOP, SpareX / 2, SpareY / 2}, PictureFit::AsIs, &Size);
  return (Size.Height + TEXT_CELL.Height - 1) / TEXT_CELL.Height;
}

}  // namespace

void SetConsoleMode(CONSOLE_SCREEN_MODE Mode) {
  if (gConsoleControl) gConsoleControl->SetMode(gConsoleControl, Mode);
}

TEXT_MODE_SIZE QueryTextMode() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console = gST->ConOut;
  TEXT_MODE_SIZE Mode;
  if (Console && !EFI_ERROR(Console->QueryMode(Console, Console->Mode->Mode, &Mode.Columns, &Mode.Rows))) return Mode;
  UseFallbackTextSize();
  return {gMaxCols, gMaxRows};
}

void InitPostScreen() {
  if (std::exchange(gSetUpStarted, true)) return;
  gConsoleControl = Locate<CONSOLE_CONTROL_PROTOCOL>();
  InitializeLanguageTable();
  gQuietBoot = GetQuietBootMode() != QUIET_BOOT_OFF;
  if (gST->ConOut) AdoptTextMode();

  InvokeHooks(ORV_HOOK_CHECK_POST_PASSWORD);

  if (gGop && gQuietBoot) DrawQuietBootScreen();
  ShowTextScreenUnlessQuiet();
  if (gST->ConOut) InvokeHooks(ORV_HOOK_POST_SCREEN_READY);
  StartPostKeyTimer(KeyPollPeriod);
}

void ShowTextScreenUnlessQuiet() {
  if (!gST->ConOut || (gGop && gQuietBoot)) return;
  ClearGraphicsScreen();
  DrawTextPostScreen();
}

void DrawTextPostScreen() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console = gST->ConOut;
  if (!Console) return;
  if (gPostStatus < POST_STATUS_BOOT_MENU) gPostStatus = POST_STATUS_TEXT_SCREEN;
  SetConsoleMode(CONSOLE_SCREEN_TEXT);
  if (ExceedsScreenBuffer(QueryTextMode())) SetScreenTextMode();

  Console->EnableCursor(Console, false);
  Console->SetAttribute(Console, EFI_TEXT_ATTR(EFI_LIGHTGRAY, EFI_BLACK));
  Console->ClearScreen(Console);
  ForgetFlushedScreen();
  ClearBgrtDisplayedStatus();
  if (gPostStatus != POST_STATUS_TEXT_SCREEN) return;

  ShowPostMessageArea(DrawTextScreenLogo());
  InvokeHooks(ORV_HOOK_TEXT_POST_SCREEN_DRAWN);
}

bool UsesPromptPicture() {
  const PIXEL_SIZE Screen = GetGopResolution();
  return Screen.Width >= PromptPictureResolution.Width || Screen.Height >= PromptPictureResolution.Height;
}

EFI_STATUS DrawPostPromptLine(const CHAR16* Text) {
  return PostManagerInterface.DisplayQuietBootMessage(Text, 0, PromptMargin, PLACEMENT_CENTER_BOTTOM, PromptColor,
                                                      PromptBackground);
}

void DrawPostScreen() {
  if (DrawLogos() && !UsesPromptPicture()) DrawPostPromptLine(PromptText);
  RememberLogoMode();
}

void DrawPostPromptPicture() {
  ByteBuffer Picture;
  if (!UsesPromptPicture() || EFI_ERROR(ReadRawSectionFromVolumes(PROMPT_PICTURE_FILE, Picture))) return;
  DrawImage(Picture.Span(), {PLACEMENT_CENTER_BOTTOM}, PictureFit::ChangeMode);
}
