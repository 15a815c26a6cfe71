#pragma once
// Which links may leave the game: http and https only, with a host, and nothing that is not
// part of a URL (spaces, control characters).
#include <string>
#include <string_view>

bool IsBrowserUrl(std::string_view url);
// The URL as it may appear in a log line: control characters shown as \xNN.
std::string PrintableUrl(std::string_view url);
