#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// File helpers for the tests. All of them throw std::runtime_error when the
// system refuses, so a broken set-up fails the test instead of passing it.
namespace quorvin {

// "FF FF 00 20" -> bytes; spaces are ignored.
std::vector<std::uint8_t> HexBytes(std::string_view hex);

// A path in the run's folder that no other test uses: `stem` plus a number.
std::wstring FreshPath(std::wstring_view stem);

// Creates or truncates the file and writes the bytes.
void WriteBytes(const std::wstring& path, std::span<const std::uint8_t> bytes);

// Writes `head`, then sets the end of file at `length` bytes. Wine extends a
// file with ftruncate, so the rest is a hole and a huge file costs no disk.
void WriteSparse(const std::wstring& path, std::span<const std::uint8_t> head, std::int64_t length);

// Writes a sibling file and moves it over `path` in one step, so a reader
// sees either the old or the new contents, never a mix.
void ReplaceBytes(const std::wstring& path, std::span<const std::uint8_t> bytes);

// Last-write time in 100-nanosecond units since 1601, UTC.
std::int64_t WriteTime(const std::wstring& path);
void SetWriteTime(const std::wstring& path, std::int64_t time);

// Rewrites the file and then sets its last-write time back to what it was.
void RewriteKeepingTime(const std::wstring& path, std::span<const std::uint8_t> bytes);

void MakeFolder(const std::wstring& path);

}  // namespace quorvin
