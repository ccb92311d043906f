#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace quorvin {

// A content plugin loaded the way the host loads it: LoadLibraryW, then the
// four exports by name. Owns the module and frees it on destruction; the
// function pointers are valid only as long as the object lives. One instance
// may be shared by any number of threads.
class PluginLibrary {
 public:
  using DetectStringFn = void(WINAPI*)(char* detect_string, std::int32_t max_len);
  using SupportedFieldFn = std::int32_t(WINAPI*)(std::int32_t field_index, char* field_name,
                                                 char* units, std::int32_t max_len);
  using GetValueFn = std::int32_t(WINAPI*)(const char* file_name, std::int32_t field_index,
                                           std::int32_t unit_index, void* field_value,
                                           std::int32_t max_len, std::int32_t flags);
  using GetValueWFn = std::int32_t(WINAPI*)(const wchar_t* file_name, std::int32_t field_index,
                                            std::int32_t unit_index, void* field_value,
                                            std::int32_t max_len, std::int32_t flags);

  // Never throws for a bad plugin: check Loaded() and Error() afterwards.
  explicit PluginLibrary(const std::wstring& path);
  // A path from a command line, in the ANSI code page.
  explicit PluginLibrary(const char* ansi_path);
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;
  ~PluginLibrary();

  // True when the module loaded and all four exports were found.
  bool Loaded() const noexcept { return error_.empty(); }
  // What went wrong, in plain ASCII; empty when Loaded().
  const std::string& Error() const noexcept { return error_; }

  DetectStringFn ContentGetDetectString = nullptr;
  SupportedFieldFn ContentGetSupportedField = nullptr;
  GetValueFn ContentGetValue = nullptr;
  GetValueWFn ContentGetValueW = nullptr;

 private:
  HMODULE module_ = nullptr;
  std::string error_;
};

}  // namespace quorvin
