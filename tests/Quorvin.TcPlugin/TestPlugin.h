#pragma once

#include <string>

#include "PluginLibrary.h"

namespace quorvin {

// The plugin under test, loaded once for the whole run: its cache lives as
// long as the process, as it does in the host.
const PluginLibrary& Plugin();

// The run's own temporary folder, ending with a backslash.
const std::wstring& RunFolder();

}  // namespace quorvin
