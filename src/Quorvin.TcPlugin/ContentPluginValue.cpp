/*
 * Answers one field request for one file. The index picks a case, the model comes from the
 * one-entry cache, and each case writes either a 32-bit number or a string of the requested width.
 * A value that does not exist answers kFieldEmpty and writes nothing: no run address, no init, no
 * block or no problem. The field indices follow the order of Fields.
 */
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Quorvin.Core/XexFile.h"
#include "Quorvin.TcPlugin/ContentPlugin.h"
#include "Quorvin.TcPlugin/FieldDef.h"
#include "Quorvin.TcPlugin/HostCodes.h"
#include "Quorvin.TcPlugin/StringCopy.h"

namespace quorvin {

// Constant-initialised: ready before any thread can ask, nothing to build.
constinit const std::array<FieldDef, 11> ContentPlugin::Fields = {{
    {u"Platný", kFieldTypeBoolean},
    {u"Bloky", kFieldTypeNumeric32},
    {u"Hlavičky", kFieldTypeNumeric32},
    {u"Bajty dát", kFieldTypeNumeric32},
    {u"RUNAD", kFieldTypeString},
    {u"INITAD", kFieldTypeString},
    {u"Počet INIT", kFieldTypeNumeric32},
    {u"Najnižšia adresa", kFieldTypeString},
    {u"Najvyššia adresa", kFieldTypeString},
    {u"Rozsah pamäte", kFieldTypeString},
    {u"Problémy", kFieldTypeString},
}};

namespace {

// Little-endian on both targets, so the bytes are the host's 32-bit value.
// A null buffer receives nothing; the host still learns the type.
std::int32_t WriteNumber(void* value, std::int32_t number, std::int32_t type) {
  // The number is written whole without looking at the buffer size; only strings use `size`.
  if (value != nullptr) std::memcpy(value, &number, sizeof number);
  return type;
}

// Converts counts to the host's 32-bit type; the counts used here are the field count and the
// lengths of the model's lists.
std::int32_t CountOf(std::size_t count) { return static_cast<std::int32_t>(count); }

std::u16string JoinAddresses(const std::vector<std::int32_t>& addresses) {
  std::u16string text;
  // Six characters per address, for "$XXXX" and a comma, so the joins do not reallocate.
  text.reserve(addresses.size() * 6);
  for (const std::int32_t address : addresses) {
    if (!text.empty()) text += u',';
    // Example: inits $2000 and $0600 join to "$2000,$0600".
    text += XexFile::FormatAddress(address);
  }
  return text;
}

std::u16string JoinProblems(const std::vector<std::u16string>& problems) {
  std::u16string text;
  for (const std::u16string& problem : problems) {
    // Compares addresses, not texts, so equal problem texts are still separated and only the first
    // entry gets no separator.
    if (&problem != &problems.front()) text += u"; ";
    text += problem;
  }
  return text;
}

}  // namespace

std::int32_t ContentPlugin::WriteString(void* value, std::u16string_view text, std::int32_t size,
                                        bool wide) {
  if (wide) {
    // `size` counts bytes, and UTF-16 units are two bytes each, so an odd size loses its last
    // byte.
    StringCopy::CopyToWide(text, static_cast<char16_t*>(value), size / 2);
    return kFieldTypeWideString;
  }
  StringCopy::CopyToAnsi(text, static_cast<char*>(value), size);
  return kFieldTypeString;
}

std::int32_t ContentPlugin::GetValue(const std::optional<std::u16string>& path, std::int32_t field,
                                     void* value, std::int32_t size, bool wide) {
  // Rejected before any file access, so an unknown index never loads or caches a file.
  if (field < 0 || field >= CountOf(Fields.size())) return kNoSuchField;

  // The one guarded step: whatever keeps the file from us is a file error.
  std::shared_ptr<const XexFile> file;
  // Only the load is guarded; the formatting below runs outside this try.
  try {
    file = GetOrLoad(path);
  } catch (...) {
    return kFileError;
  }
  // Covers both an absent name and a file that does not pass LooksLikeXex.
  if (!file) return kFieldEmpty;

  // Each case number is the position of its entry in Fields, so adding or reordering fields must
  // change both.
  switch (field) {
    case 0:
      // The boolean field is written as the number 1 or 0.
      return WriteNumber(value, file->IsValid() ? 1 : 0, kFieldTypeBoolean);
    case 1:
      return WriteNumber(value, CountOf(file->Segments.size()), kFieldTypeNumeric32);
    case 2:
      return WriteNumber(value, file->HeaderCount, kFieldTypeNumeric32);
    case 3:
      // The sum of the declared lengths, so a shortened block counts in full.
      return WriteNumber(value, file->DataBytes(), kFieldTypeNumeric32);
    case 4:
      if (!file->Run) return kFieldEmpty;
      return WriteString(value, XexFile::FormatAddress(*file->Run), size, wide);
    case 5:
      if (file->Inits.empty()) return kFieldEmpty;
      return WriteString(value, JoinAddresses(file->Inits), size, wide);
    case 6:
      // Written even when there is no init, as 0, unlike the INITAD string field.
      return WriteNumber(value, CountOf(file->Inits.size()), kFieldTypeNumeric32);
    case 7: {
      const std::optional<std::int32_t> lowest = file->LowestAddress();
      if (!lowest) return kFieldEmpty;
      return WriteString(value, XexFile::FormatAddress(*lowest), size, wide);
    }
    case 8: {
      const std::optional<std::int32_t> highest = file->HighestAddress();
      if (!highest) return kFieldEmpty;
      return WriteString(value, XexFile::FormatAddress(*highest), size, wide);
    }
    case 9: {
      // The lowest start and the highest end may come from different blocks, so the range can span
      // gaps.
      const std::optional<std::int32_t> lowest = file->LowestAddress();
      if (!lowest) return kFieldEmpty;
      const std::optional<std::int32_t> highest = file->HighestAddress();
      if (!highest) return kFieldEmpty;
      return WriteString(value,
                         XexFile::FormatAddress(*lowest) + u"-" + XexFile::FormatAddress(*highest),
                         size, wide);
    }
    case 10:
      if (file->Problems.empty()) return kFieldEmpty;
      return WriteString(value, JoinProblems(file->Problems), size, wide);
  }
  // Every index from 0 to 10 has a case above that returns, so none of them reaches this line.
  return kNoSuchField;
}

}  // namespace quorvin
