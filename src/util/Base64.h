#pragma once
// The Base64 coder lives in platform/Base64.h (the settings cipher below
// this level uses it too); these names keep the utilities' spelling.
#include "platform/Base64.h"

namespace orv::util {

using platform::base64Decode;
using platform::base64Encode;

}  // namespace orv::util
