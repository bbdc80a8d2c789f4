#pragma once

#include "core/modes.h"

// The store keeps the modes under its own names; they are the puzzle core's.
namespace store {

using core::BoardLayout;
using core::BoardZoomMode;
using core::RotationMode;

}  // namespace store
