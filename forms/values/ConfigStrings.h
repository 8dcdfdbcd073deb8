// Reads and writes the variables that belong to a driver, through HII configuration strings.
#pragma once

#include "forms/tables/Control.h"
#include "platform/base/Text.h"

struct VARIABLE_DESCRIPTOR;

// Fills all of Value, with zeroes where the driver's answer is short, from Offset on.
EFI_STATUS ExtractVariableConfig(const VARIABLE_DESCRIPTOR& Variable, UINTN Offset, ByteSpan Value);
// EFI_WARN_WRITE_FAILURE when the driver takes the value but reads back other bytes.
EFI_STATUS RouteVariableConfig(const VARIABLE_DESCRIPTOR& Variable, ByteView Value);

// "GUID=...&NAME=...&PATH=..."
EFI_STATUS GetConfigHeader(const VARIABLE_DESCRIPTOR& Variable, PoolString& Header);

// The "OFFSET=...&WIDTH=...&VALUE=..." that stands for all of Block, without a header.
EFI_STATUS DescribeConfigBlock(const VARIABLE_DESCRIPTOR& Variable, ByteView Block, PoolString& Elements);

// Stores every OFFSET, WIDTH and VALUE element of Config in Block. Fails when there is none or one does not fit.
EFI_STATUS ApplyConfigElements(const CHAR16* Config, ByteSpan Block);

// Sends the configuration string of an action question, if it has one, to its driver.
EFI_STATUS RouteActionQuestionConfig(const CONTROL_DESCRIPTOR& Control);
