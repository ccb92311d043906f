/*
 * Loads a content plugin DLL by path and looks up its four exports by name, collecting every
 * failure into one error text instead of throwing. The ANSI constructor widens the path and hands
 * it to the wide one. The destructor frees the module whenever the load itself worked.
 */
#include "PluginLibrary.h"

#include <string>

namespace quorvin {

namespace {

std::wstring FromAnsi(const char* text) {
  const int units = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  // Zero means the conversion failed, and one means only the terminator; both give an empty path.
  if (units <= 1) return {};
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), units);
  // The count included the terminator, so "a.dll" converts to 6 units and keeps 5.
  wide.resize(static_cast<std::size_t>(units - 1));
  return wide;
}

// GetProcAddress hands back a generic FARPROC; the caller knows the real type.
template <typename Fn>
bool Bind(HMODULE module, const char* name, Fn& target, std::string& error) {
  const FARPROC address = ::GetProcAddress(module, name);
  if (address == nullptr) {
    // Messages are joined with "; ", and the constructor binds all four names even after a miss,
    // so every absent export is reported.
    error += std::string(error.empty() ? "" : "; ") + "missing export " + name + " (error " +
             std::to_string(::GetLastError()) + ")";
    return false;
  }
  target = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(address));
  return true;
}

}  // namespace

PluginLibrary::PluginLibrary(const char* ansi_path) : PluginLibrary(FromAnsi(ansi_path)) {}

PluginLibrary::PluginLibrary(const std::wstring& path) {
  module_ = ::LoadLibraryW(path.c_str());
  if (module_ == nullptr) {
    error_ = "LoadLibraryW failed (error " + std::to_string(::GetLastError()) + ")";
    return;
  }
  Bind(module_, "ContentGetDetectString", ContentGetDetectString, error_);
  Bind(module_, "ContentGetSupportedField", ContentGetSupportedField, error_);
  Bind(module_, "ContentGetValue", ContentGetValue, error_);
  Bind(module_, "ContentGetValueW", ContentGetValueW, error_);
}

PluginLibrary::~PluginLibrary() {
  if (module_ != nullptr) ::FreeLibrary(module_);
}

}  // namespace quorvin
