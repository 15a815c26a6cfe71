#pragma once
// The JSON form of the saved data, shared by --saved and the headless dump: one object, key ->
// value, integers as JSON integers, reals with a decimal point (exponent form beyond 1e15),
// texts as strings. Saved texts are bytes as typed; dump with error_handler_t::replace so that
// invalid UTF-8 prints as U+FFFD instead of throwing.
#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsValue.h"

nlohmann::ordered_json SavedJson(const PrefsSnapshot& snapshot);
