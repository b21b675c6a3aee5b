#pragma once
// The record values live in util so the tracer decoder below can read them.
#include "util/VcaTags.h"

namespace orv::formats::vca {
using util::crc16Ccitt;
using util::VQ_GetIGCTag;
using util::VQ_GETVCACRC;
using util::VQ_GETVCATAG;
}  // namespace orv::formats::vca
