#pragma once

// Base64 is the app core's: the photo decoding there and the account screens share one.
#include "core/base64.h"
