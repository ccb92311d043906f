/*
 * Holds the C entry points the host calls: the detect string, the field list and the value
 * requests in ANSI and UTF-16. Each export catches every exception and turns it into a host code,
 * since an exception leaving a noexcept function ends the process. Both value entry points reduce
 * the name to an optional UTF-16 path and pass on to ContentPlugin::GetValue with the matching
 * width.
 */
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "Quorvin.TcPlugin/ContentPlugin.h"
#include "Quorvin.TcPlugin/HostCodes.h"
#include "Quorvin.TcPlugin/StringCopy.h"
#include "Quorvin.TcPlugin/WideText.h"

namespace {

using quorvin::ContentPlugin;
using quorvin::StringCopy;

// Accepts the XEX extension outright, and the other listed extensions only when the first two
// bytes are 255.
constexpr std::u16string_view kDetectString =
    u"EXT=\"XEX\" | ((EXT=\"COM\" | EXT=\"EXE\" | EXT=\"OBJ\" | EXT=\"BIN\" | EXT=\"CAR\" | "
    u"EXT=\"OVL\") & [0]=255 & [1]=255)";
// Fails the build if the text changes length, so any edit must update this count as well.
static_assert(kDetectString.size() == 105);

// Pointer values below 64 KiB are never valid addresses on Windows; the host
// may pass such a value instead of a name.
bool NamesNothing(const void* name) noexcept {
  return reinterpret_cast<std::uintptr_t>(name) < 0x10000;
}

}  // namespace

extern "C" {

// Any exception is dropped and no return value is left to report it.
void WINAPI ContentGetDetectString(char* detect_string, std::int32_t max_len) noexcept {
  try {
    StringCopy::CopyToAnsi(kDetectString, detect_string, max_len);
  } catch (...) {
  }
}

std::int32_t WINAPI ContentGetSupportedField(std::int32_t field_index, char* field_name,
                                             char* units, std::int32_t max_len) noexcept {
  try {
    // Any index outside the table, negative or too large, answers kNoMoreFields.
    if (field_index < 0 || static_cast<std::size_t>(field_index) >= ContentPlugin::Fields.size()) {
      return quorvin::kNoMoreFields;
    }
    const quorvin::FieldDef& field = ContentPlugin::Fields[static_cast<std::size_t>(field_index)];
    StringCopy::CopyToAnsi(field.Name, field_name, max_len);
    // No field has units, so the units buffer always receives an empty string.
    StringCopy::CopyToAnsi(u"", units, max_len);
    return field.Type;
  } catch (...) {
    return quorvin::kNoMoreFields;
  }
}

// unit_index and flags are ignored because no field has units.
std::int32_t WINAPI ContentGetValue(const char* file_name, std::int32_t field_index,
                                    std::int32_t /*unit_index*/, void* field_value,
                                    std::int32_t max_len, std::int32_t /*flags*/) noexcept {
  try {
    std::optional<std::u16string> path;
    if (!NamesNothing(file_name)) {
      // An empty name still gives a present, empty path rather than none, so it goes on to the
      // load.
      path.emplace();
      const std::size_t length = std::strlen(file_name);
      if (length > 0) {
        // MultiByteToWideChar takes an int length, so a longer name cannot be converted.
        if (length > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
          return quorvin::kFileError;
        }
        const int bytes = static_cast<int>(length);
        // The first call only measures the UTF-16 length in the process ANSI code page, and the
        // second converts into a buffer of that size.
        const int units =
            ::MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, file_name, bytes, nullptr, 0);
        if (units <= 0) return quorvin::kFileError;
        path->resize(static_cast<std::size_t>(units));
        // An explicit byte count converts no terminator, so the string holds only the name.
        const int converted = ::MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, file_name, bytes,
                                                    quorvin::AsWide(path->data()), units);
        if (converted <= 0) return quorvin::kFileError;
        // Trims to what was actually converted, in case it is fewer units than measured.
        path->resize(static_cast<std::size_t>(converted));
      }
    }
    return ContentPlugin::GetValue(path, field_index, field_value, max_len, /*wide=*/false);
  } catch (...) {
    return quorvin::kFileError;  // only out of memory can get here
  }
}

std::int32_t WINAPI ContentGetValueW(const wchar_t* file_name, std::int32_t field_index,
                                     std::int32_t /*unit_index*/, void* field_value,
                                     std::int32_t max_len, std::int32_t /*flags*/) noexcept {
  try {
    std::optional<std::u16string> path;
    if (!NamesNothing(file_name)) {
      // Sized first: one allocation and one copy, not one growth per unit.
      const std::size_t length = std::wcslen(file_name);
      // wchar_t is two bytes on Windows, the same as char16_t, so the units are copied unchanged.
      path.emplace(length, u'\0');
      std::memcpy(path->data(), file_name, length * sizeof(char16_t));
    }
    return ContentPlugin::GetValue(path, field_index, field_value, max_len, /*wide=*/true);
  } catch (...) {
    return quorvin::kFileError;  // only out of memory can get here
  }
}

}  // extern "C"
