// The console's message texts, one per MessageCode.
#pragma once

#include <cstddef>

#include "platform/kelvo_types.h"

constexpr std::size_t kMessageCount = 148;

// '\n' breaks a line of the message area. Codes 21, 57, 63, 80 and 136 share one
// empty text.
extern const char* const MessageTable[kMessageCount];

// The text of a code; codes past the table (148 keeps the current message) give
// the empty text, never a stray pointer.
const char* MessageText(MessageCode code);
