#pragma once

#include <string>

namespace iplug
{
namespace igraphics
{

// True for http:// and https:// addresses (scheme in any case) without control characters.
bool IsWebAddress(const std::string& url);

// Starts xdg-open with the address as its one argument, no shell; does not wait for the browser.
bool SpawnURLOpener(const std::string& url);

} // namespace igraphics
} // namespace iplug
