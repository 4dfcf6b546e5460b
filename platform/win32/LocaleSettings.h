#pragma once

#include "platform/core/Formatting.h"

// Reads the user's regional settings for times and numbers.
FormatSettings LoadUserFormatSettings();
