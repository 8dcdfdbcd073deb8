// The sample picture files of tests/platform/canvas/pictures.
#pragma once

#include "tests/host/Volumes.h"

inline Host::Bytes SamplePicture(const std::string& Name) {
  return Host::ReadHostFile(TOVU_SOURCE_DIR "/tests/platform/canvas/pictures/" + Name);
}
