// The driver's board setup protocol.
#pragma once

#include "engine/variables/Variables.h"
#include "platform/services/BoardSetup.h"

extern BOARD_SETUP_PROTOCOL BoardSetupInterface;

// Once the setup data is ready.
void InstallBoardSetupProtocol();

// The value being edited of the variable that T names and lays out, in place; null when there is none or it is short.
template <class T>
T* FindCachedVariable() {
  const auto Index = FindVariableByName(T::Name, T::Guid);
  const ByteSpan Value = Index ? CachedBytes(gVariableCache, *Index) : ByteSpan{};
  return Value.size() < sizeof(T) ? nullptr : reinterpret_cast<T*>(Value.data());
}
