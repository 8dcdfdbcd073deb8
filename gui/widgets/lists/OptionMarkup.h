// The markup that an option's text may carry. It comes from other drivers: a text that is too short for it is plain,
// and a length is cut at the end of the text.
#pragma once

#include <optional>

#include "gui/widgets/base/QuestionData.h"
#include "platform/canvas/Color.h"

// The text points into the option. A colour of 0 leaves the widget its own.
struct StyledText {
  TextView Text;
  Argb Color = 0, Background = 0;
};

// "[:C 05 FFFF0000 FF000000]Hello" has a length, a colour and a background; any other option is its own text.
StyledText ReadOption(TextView Option);

// The third of exactly three options may be a marker, "[:S 05 R    ]Error", which is never offered.
bool EndsWithMarker(const CQuestionData& List);
// What a drop-down shows in place of its choice. A marker that starts with "[:N" asks for nothing.
std::optional<StyledText> ReadStatus(const CQuestionData& List);
