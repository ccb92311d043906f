// quorvin-probe PLUGIN FILE...
// Loads a content plugin as the host does and prints what the host would
// learn from it: the detect string, the fields, and every field of each file
// through both value exports.

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ConsoleOut.h"
#include "PluginLibrary.h"

namespace {

using quorvin::ConsoleOut;
using quorvin::PluginLibrary;

// Larger than any value the plugin writes; the host uses buffers of this order.
constexpr std::int32_t kValueBytes = 2048;
// Size of the name and units buffers in ListFields; the detect buffer in wmain is four times this,
// 1024 bytes.
constexpr std::int32_t kNameBytes = 256;
// Stops a plugin that never ends its field list.
constexpr std::int32_t kMaxFields = 1000;

// The field number is passed back unchanged to both value exports for every file.
struct Field {
  std::int32_t number;
  std::string name;  // ANSI bytes as the plugin wrote them
};

// Labels the codes this tool knows; any other code prints as its number, e.g. 5 gives "type 5".
std::wstring TypeName(std::int32_t type) {
  switch (type) {
    case 1:
      return L"int32";
    case 6:
      return L"boolean";
    case 8:
      return L"string";
    case 11:
      return L"wide string";
    default:
      return L"type " + std::to_wstring(type);
  }
}

std::wstring Padded(std::wstring text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), L' ');
  return text;
}

// Pads on the left and never truncates: Number(7, 3) gives "  7", and Number(1234, 3) stays
// "1234".
std::wstring Number(std::int32_t value, std::size_t width) {
  std::wstring text = std::to_wstring(value);
  if (text.size() < width) text.insert(0, width - text.size(), L' ');
  return text;
}

// Converts in two passes like ConsoleOut::Write. lossy is set only when the converter had to put
// in its default character, so empty input or a failed conversion returns an empty string with
// lossy false.
std::string AnsiOf(const std::wstring& text, bool& lossy) {
  BOOL used_default = FALSE;
  lossy = false;
  if (text.empty()) return {};
  const auto units = static_cast<int>(text.size());
  const int bytes =
      ::WideCharToMultiByte(CP_ACP, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, text.data(), units, ansi.data(), bytes, nullptr, &used_default);
  lossy = used_default != FALSE;
  return ansi;
}

// Stops at the first zero byte or at the buffer's end, so an unterminated name yields the whole
// buffer rather than reading past it.
std::string UpToZero(const std::vector<char>& buffer) {
  return std::string(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
}

// memcpy reads the value without alignment concerns; every buffer passed here holds at least
// kValueBytes bytes.
std::int32_t FirstFourBytes(const std::vector<char>& buffer) {
  std::int32_t value = 0;
  std::memcpy(&value, buffer.data(), sizeof value);
  return value;
}

// One answer as the host would show it.
void PrintAnswer(ConsoleOut& out, std::int32_t result, const std::vector<char>& buffer) {
  // The result code alone decides how the buffer is read, using the same codes as TypeName plus
  // the negative answers.
  switch (result) {
    case 1:
      out.Write(L"int32  " + std::to_wstring(FirstFourBytes(buffer)));
      break;
    case 6:
      out.Write(L"boolean  " + std::to_wstring(FirstFourBytes(buffer)));
      break;
    case 8:
      out.Write(L"string  \"");
      out.WriteAnsi(UpToZero(buffer));
      out.Write(L"\"");
      break;
    case 11: {
      // The length bound is in wchar_t units: a 2048-byte buffer allows at most 1024 characters.
      const auto* text = reinterpret_cast<const wchar_t*>(buffer.data());
      out.Write(L"wide string  \"" +
                std::wstring(text, ::wcsnlen(text, buffer.size() / sizeof(wchar_t))) + L"\"");
      break;
    }
    case -1:
      out.Write(L"no such field (-1)");
      break;
    case -2:
      out.Write(L"file error (-2)");
      break;
    case -3:
      out.Write(L"empty (-3)");
      break;
    default:
      out.Write(L"unexpected result " + std::to_wstring(result));
      break;
  }
  out.Write(L"\n");
}

std::vector<Field> ListFields(ConsoleOut& out, const PluginLibrary& plugin) {
  std::vector<Field> fields;
  out.Write(L"fields\n");
  // Asks for numbers from 0 upward until the plugin returns type 0, with kMaxFields as the limit.
  for (std::int32_t number = 0; number < kMaxFields; ++number) {
    // Fresh zeroed buffers for each number, so a shorter name is not followed by the tail of the
    // previous one.
    std::vector<char> name(kNameBytes, '\0');
    std::vector<char> units(kNameBytes, '\0');
    const std::int32_t type =
        plugin.ContentGetSupportedField(number, name.data(), units.data(), kNameBytes);
    if (type == 0) {
      out.Write(L"  " + Number(number, 3) + L"  (end of list)\n");
      break;
    }
    Field field{number, UpToZero(name)};
    out.Write(L"  " + Number(number, 3) + L"  ");
    out.WriteAnsi(field.name);
    out.Write(L"  [" + TypeName(type) + L"]");
    const std::string unit_text = UpToZero(units);
    if (!unit_text.empty()) {
      out.Write(L"  units \"");
      out.WriteAnsi(unit_text);
      out.Write(L"\"");
    }
    out.Write(L"\n");
    fields.push_back(std::move(field));
  }
  return fields;
}

void ProbeFile(ConsoleOut& out, const PluginLibrary& plugin, const std::vector<Field>& fields,
               const std::wstring& path) {
  bool lossy = false;
  // The narrow export gets this code-page form of the path, while ContentGetValueW gets the
  // original wide path.
  const std::string ansi_path = AnsiOf(path, lossy);
  out.Write(L"\nfile  " + path + L"\n");
  if (lossy) {
    out.Write(L"  (the name is not whole in code page " + std::to_wstring(::GetACP()) +
              L"; ContentGetValue gets it with replacement characters)\n");
  }
  for (const Field& field : fields) {
    out.Write(L"  " + Number(field.number, 3) + L"  ");
    out.WriteAnsi(field.name);
    out.Write(L"\n");

    // Each export writes into its own zeroed buffer, so one answer cannot show through in the
    // other.
    std::vector<char> value(kValueBytes, '\0');
    const std::int32_t ansi_result =
        plugin.ContentGetValue(ansi_path.c_str(), field.number, 0, value.data(), kValueBytes, 0);
    // Padding to 28 columns lines up both answers under the field name.
    out.Write(Padded(L"         ContentGetValue", 28));
    PrintAnswer(out, ansi_result, value);

    std::vector<char> wide_value(kValueBytes, '\0');
    const std::int32_t wide_result =
        plugin.ContentGetValueW(path.c_str(), field.number, 0, wide_value.data(), kValueBytes, 0);
    out.Write(Padded(L"         ContentGetValueW", 28));
    PrintAnswer(out, wide_result, wide_value);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  ConsoleOut out;
  // Exit codes: 2 for usage, 1 when the plugin cannot be used, 0 otherwise. FILE arguments are
  // optional; with none, only the detect string and field list are printed.
  if (argc < 2) {
    out.Write(L"usage: quorvin-probe PLUGIN [FILE...]\n");
    return 2;
  }
  const std::wstring plugin_path = argv[1];
  const PluginLibrary plugin(plugin_path);
  out.Write(L"plugin  " + plugin_path + L"\n");
  if (!plugin.Loaded()) {
    out.Write(L"cannot use the plugin: ");
    out.WriteAnsi(plugin.Error());
    out.Write(L"\n");
    return 1;
  }
  out.Write(L"code page  ANSI " + std::to_wstring(::GetACP()) + L"\n");

  std::vector<char> detect(kNameBytes * 4, '\0');
  // The returned value is ignored; the buffer starts zeroed, so if nothing is written, an empty
  // detect string prints.
  plugin.ContentGetDetectString(detect.data(), static_cast<std::int32_t>(detect.size()));
  out.Write(L"detect  ");
  out.WriteAnsi(UpToZero(detect));
  out.Write(L"\n");

  const std::vector<Field> fields = ListFields(out, plugin);
  // The field list is read once and reused for every file.
  for (int i = 2; i < argc; ++i) ProbeFile(out, plugin, fields, argv[i]);
  return 0;
}
