/*
 * Defines the shared atomic word of requested view-update bits, starting at zero.
 */
#include "show_data/view_updates.h"

std::atomic<std::uint32_t> RequestedViewUpdates{0};
