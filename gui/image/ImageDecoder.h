// Chooses the decoder for a picture by the signature at its start.
#pragma once

#include "gui/port/FileStream.h"
#include "platform/canvas/Bitmap.h"

using ImageDecoder = Bitmap (*)(ByteView File);

// JPEG, PNG, and otherwise BMP, whatever the data. Leaves the stream rewound.
ImageDecoder ImageDecoderFactory(FileStream& Stream);

// Empty when the stream is no picture that can be decoded.
Bitmap DecodeImage(FileStream Stream);
