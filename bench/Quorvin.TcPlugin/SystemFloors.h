#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The system calls a value request cannot do without, made directly. Both
// throw std::runtime_error when the system refuses.
namespace quorvin {

// What every request must do: the full path, then one attribute query.
void QueryAttributes(const std::wstring& name);

// What a request that misses must do besides: open the file as the plugin
// does and read it whole into `buffer`, which has exactly the file's size.
void ReadWhole(const std::wstring& name, std::vector<std::uint8_t>& buffer);

}  // namespace quorvin
