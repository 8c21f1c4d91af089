// The one request that the game makes of the web.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace engine {

// See Host::FetchHeader.
std::optional<std::string> FetchHttpHeader(const std::string& url, const std::string& header,
                                           std::chrono::milliseconds timeout);

}  // namespace engine
