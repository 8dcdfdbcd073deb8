// The protocols of the Human Interface Infrastructure (HII): database, strings, fonts, configuration and the browser.
#pragma once

#include "platform/uefi/DevicePath.h"
#include "platform/uefi/GraphicsOutput.h"
#include "platform/uefi/HiiPackage.h"

union EFI_IFR_TYPE_VALUE;

// On an image's handle: the package list that the image carries.
struct [[gnu::packed]] EFI_HII_PACKAGE_LIST_PROTOCOL : EFI_HII_PACKAGE_LIST_HEADER {
  static constexpr EFI_GUID Guid = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;
};

using EFI_HII_DATABASE_NOTIFY_TYPE = UINTN;
constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_NEW_PACK = 0x1;
constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_REMOVE_PACK = 0x2;
constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_EXPORT_PACK = 0x4;
constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_ADD_PACK = 0x8;

using EFI_HII_DATABASE_NOTIFY = EFI_STATUS(EFIAPI*)(UINT8 PackageType, const EFI_GUID* PackageGuid,
                                                    const EFI_HII_PACKAGE_HEADER* Package, EFI_HII_HANDLE Handle,
                                                    EFI_HII_DATABASE_NOTIFY_TYPE NotifyType);

struct EFI_HII_DATABASE_PROTOCOL {
  static constexpr EFI_GUID Guid = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;

  EFI_STATUS(EFIAPI* NewPackageList)
  (const EFI_HII_DATABASE_PROTOCOL* This, const EFI_HII_PACKAGE_LIST_HEADER* PackageList, EFI_HANDLE DriverHandle,
   EFI_HII_HANDLE* Handle);
  EFI_STATUS(EFIAPI* RemovePackageList)(const EFI_HII_DATABASE_PROTOCOL* This, EFI_HII_HANDLE Handle);
  EFI_STATUS(EFIAPI* UpdatePackageList)
  (const EFI_HII_DATABASE_PROTOCOL* This, EFI_HII_HANDLE Handle, const EFI_HII_PACKAGE_LIST_HEADER* PackageList);
  EFI_STATUS(EFIAPI* ListPackageLists)
  (const EFI_HII_DATABASE_PROTOCOL* This, UINT8 PackageType, const EFI_GUID* PackageGuid, UINTN* HandleBufferLength,
   EFI_HII_HANDLE* Handles);
  EFI_STATUS(EFIAPI* ExportPackageLists)
  (const EFI_HII_DATABASE_PROTOCOL* This, EFI_HII_HANDLE Handle, UINTN* BufferSize,
   EFI_HII_PACKAGE_LIST_HEADER* Buffer);
  EFI_STATUS(EFIAPI* RegisterPackageNotify)
  (const EFI_HII_DATABASE_PROTOCOL* This, UINT8 PackageType, const EFI_GUID* PackageGuid,
   EFI_HII_DATABASE_NOTIFY Function, EFI_HII_DATABASE_NOTIFY_TYPE NotifyType, EFI_HANDLE* NotifyHandle);
  EFI_STATUS(EFIAPI* UnregisterPackageNotify)(const EFI_HII_DATABASE_PROTOCOL* This, EFI_HANDLE NotifyHandle);
  void* FindKeyboardLayouts;
  void* GetKeyboardLayout;
  void* SetKeyboardLayout;
  EFI_STATUS(EFIAPI* GetPackageListHandle)
  (const EFI_HII_DATABASE_PROTOCOL* This, EFI_HII_HANDLE Handle, EFI_HANDLE* DriverHandle);
};

struct EFI_FONT_INFO {
  UINT32 FontStyle;
  UINT16 FontSize;
  CHAR16 FontName[1];
};

struct EFI_HII_STRING_PROTOCOL {
  static constexpr EFI_GUID Guid = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;

  EFI_STATUS(EFIAPI* NewString)
  (const EFI_HII_STRING_PROTOCOL* This, EFI_HII_HANDLE PackageList, EFI_STRING_ID* StringId, const CHAR8* Language,
   const CHAR16* LanguageName, const CHAR16* String, const EFI_FONT_INFO* FontInfo);
  EFI_STATUS(EFIAPI* GetString)
  (const EFI_HII_STRING_PROTOCOL* This, const CHAR8* Language, EFI_HII_HANDLE PackageList, EFI_STRING_ID StringId,
   CHAR16* String, UINTN* StringSize, EFI_FONT_INFO** FontInfo);
  EFI_STATUS(EFIAPI* SetString)
  (const EFI_HII_STRING_PROTOCOL* This, EFI_HII_HANDLE PackageList, EFI_STRING_ID StringId, const CHAR8* Language,
   const CHAR16* String, const EFI_FONT_INFO* FontInfo);
  EFI_STATUS(EFIAPI* GetLanguages)
  (const EFI_HII_STRING_PROTOCOL* This, EFI_HII_HANDLE PackageList, CHAR8* Languages, UINTN* LanguagesSize);
  void* GetSecondaryLanguages;
};

using EFI_HII_OUT_FLAGS = UINT32;
constexpr EFI_HII_OUT_FLAGS EFI_HII_OUT_FLAG_CLIP = 0x01;
constexpr EFI_HII_OUT_FLAGS EFI_HII_OUT_FLAG_WRAP = 0x02;
constexpr EFI_HII_OUT_FLAGS EFI_HII_OUT_FLAG_CLIP_CLEAN_Y = 0x04;
constexpr EFI_HII_OUT_FLAGS EFI_HII_OUT_FLAG_CLIP_CLEAN_X = 0x08;
constexpr EFI_HII_OUT_FLAGS EFI_HII_OUT_FLAG_TRANSPARENT = 0x10;
constexpr EFI_HII_OUT_FLAGS EFI_HII_IGNORE_IF_NO_GLYPH = 0x20;
constexpr EFI_HII_OUT_FLAGS EFI_HII_IGNORE_LINE_BREAK = 0x40;
constexpr EFI_HII_OUT_FLAGS EFI_HII_DIRECT_TO_SCREEN = 0x80;

constexpr UINT32 EFI_FONT_INFO_SYS_FONT = 0x1;
constexpr UINT32 EFI_FONT_INFO_SYS_SIZE = 0x2;
constexpr UINT32 EFI_FONT_INFO_SYS_STYLE = 0x4;

struct EFI_FONT_DISPLAY_INFO {
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL ForegroundColor;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL BackgroundColor;
  UINT32 FontInfoMask;
  EFI_FONT_INFO FontInfo;
};

struct EFI_IMAGE_OUTPUT {
  UINT16 Width;
  UINT16 Height;
  union {
    EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Bitmap;
    EFI_GRAPHICS_OUTPUT_PROTOCOL* Screen;  // with EFI_HII_DIRECT_TO_SCREEN
  } Image;
};
static_assert(sizeof(EFI_IMAGE_OUTPUT) == 16);

struct EFI_HII_ROW_INFO {
  UINTN StartIndex;
  UINTN EndIndex;
  UINTN LineHeight;
  UINTN LineWidth;
  UINTN BaselineOffset;
};

// What these functions allocate (an image, its bitmap, the rows) is pool memory that the caller frees.
struct EFI_HII_FONT_PROTOCOL {
  static constexpr EFI_GUID Guid = "E9CA4775-8657-47FC-97E7-7ED65A084324"_guid;

  EFI_STATUS(EFIAPI* StringToImage)
  (const EFI_HII_FONT_PROTOCOL* This, EFI_HII_OUT_FLAGS Flags, const CHAR16* String,
   const EFI_FONT_DISPLAY_INFO* StringInfo, EFI_IMAGE_OUTPUT** Blt, UINTN BltX, UINTN BltY, EFI_HII_ROW_INFO** Rows,
   UINTN* RowCount, UINTN* ColumnInfo);
  void* StringIdToImage;
  EFI_STATUS(EFIAPI* GetGlyph)
  (const EFI_HII_FONT_PROTOCOL* This, CHAR16 Char, const EFI_FONT_DISPLAY_INFO* StringInfo, EFI_IMAGE_OUTPUT** Blt,
   UINTN* Baseline);
  void* GetFontInfo;
};

struct EFI_HII_IMAGE_PROTOCOL {
  static constexpr EFI_GUID Guid = "31A6406A-6BDF-4E46-B2A2-EBAA89C40920"_guid;

  void* NewImage;
  void* GetImage;
  void* SetImage;
  void* DrawImage;
  void* DrawImageId;
};

// Progress points into the request; Results and Config are pool memory that the caller frees.
struct EFI_HII_CONFIG_ROUTING_PROTOCOL {
  static constexpr EFI_GUID Guid = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;

  EFI_STATUS(EFIAPI* ExtractConfig)
  (const EFI_HII_CONFIG_ROUTING_PROTOCOL* This, const CHAR16* Request, EFI_STRING* Progress, EFI_STRING* Results);
  void* ExportConfig;
  EFI_STATUS(EFIAPI* RouteConfig)
  (const EFI_HII_CONFIG_ROUTING_PROTOCOL* This, const CHAR16* Configuration, EFI_STRING* Progress);
  EFI_STATUS(EFIAPI* BlockToConfig)
  (const EFI_HII_CONFIG_ROUTING_PROTOCOL* This, const CHAR16* ConfigRequest, const UINT8* Block, UINTN BlockSize,
   EFI_STRING* Config, EFI_STRING* Progress);
  EFI_STATUS(EFIAPI* ConfigToBlock)
  (const EFI_HII_CONFIG_ROUTING_PROTOCOL* This, const CHAR16* ConfigResp, UINT8* Block, UINTN* BlockSize,
   EFI_STRING* Progress);
  void* GetAltConfig;
};

using EFI_BROWSER_ACTION = UINTN;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_CHANGING = 0;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_CHANGED = 1;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_RETRIEVE = 2;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_FORM_OPEN = 3;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_FORM_CLOSE = 4;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_SUBMITTED = 5;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_STANDARD = 0x1000;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING = 0x1001;
constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_SAFE = 0x1002;

using EFI_BROWSER_ACTION_REQUEST = UINTN;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_NONE = 0;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_RESET = 1;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_SUBMIT = 2;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_EXIT = 3;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT = 4;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT = 5;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_APPLY = 6;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD = 7;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_RECONNECT = 8;
constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_QUESTION_APPLY = 9;

struct EFI_HII_CONFIG_ACCESS_PROTOCOL {
  static constexpr EFI_GUID Guid = "330D4706-F2A0-4E4F-A369-B66FA8D54385"_guid;

  EFI_STATUS(EFIAPI* ExtractConfig)
  (const EFI_HII_CONFIG_ACCESS_PROTOCOL* This, const CHAR16* Request, EFI_STRING* Progress, EFI_STRING* Results);
  EFI_STATUS(EFIAPI* RouteConfig)
  (const EFI_HII_CONFIG_ACCESS_PROTOCOL* This, const CHAR16* Configuration, EFI_STRING* Progress);
  EFI_STATUS(EFIAPI* Callback)
  (const EFI_HII_CONFIG_ACCESS_PROTOCOL* This, EFI_BROWSER_ACTION Action, EFI_QUESTION_ID QuestionId, UINT8 Type,
   EFI_IFR_TYPE_VALUE* Value, EFI_BROWSER_ACTION_REQUEST* ActionRequest);
};

struct EFI_SCREEN_DESCRIPTOR {
  UINTN LeftColumn;
  UINTN RightColumn;
  UINTN TopRow;
  UINTN BottomRow;
};

struct EFI_FORM_BROWSER2_PROTOCOL {
  static constexpr EFI_GUID Guid = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;

  EFI_STATUS(EFIAPI* SendForm)
  (const EFI_FORM_BROWSER2_PROTOCOL* This, EFI_HII_HANDLE* Handles, UINTN HandleCount, const EFI_GUID* FormSetGuid,
   EFI_FORM_ID FormId, const EFI_SCREEN_DESCRIPTOR* ScreenDimensions, EFI_BROWSER_ACTION_REQUEST* ActionRequest);
  EFI_STATUS(EFIAPI* BrowserCallback)
  (const EFI_FORM_BROWSER2_PROTOCOL* This, UINTN* ResultsDataSize, EFI_STRING ResultsData, BOOLEAN RetrieveData,
   const EFI_GUID* VariableGuid, const CHAR16* VariableName);
};
