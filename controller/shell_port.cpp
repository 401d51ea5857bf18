/*
 * Defines the one global atomic word of requested view update bits.
 */
#include "controller/shell_port.h"

std::atomic<std::uint32_t> RequestedViewUpdates{0};
