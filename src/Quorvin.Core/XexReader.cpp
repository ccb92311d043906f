/*
 * Reads a file as items. Each item is a little-endian word that is either the $FFFF marker or a
 * block start; a block start is followed by an end word and End - Start + 1 data bytes. Advance
 * resumes from resume_, so each call yields one event. Any defect moves resume_ to Finished,
 * except a cut end address, which first owes one MissingEndAddress event.
 */
#include "Quorvin.Core/XexReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace quorvin {

namespace {

constexpr std::int32_t kMarker = 0xFFFF;

std::int64_t LengthOf(std::span<const std::uint8_t> bytes) noexcept {
  return static_cast<std::int64_t>(bytes.size());
}

}  // namespace

bool XexReader::TryReadWord(std::span<const std::uint8_t> bytes, std::int64_t& read_pos,
                            std::int32_t& word, bool& one_byte_left) noexcept {
  const std::int64_t length = LengthOf(bytes);
  // read_pos never passes the length, so left is at least zero.
  const std::int64_t left = length - read_pos;
  one_byte_left = left == 1;
  if (left < 2) {
    read_pos = length;
    word = 0;
    return false;
  }
  const auto at = static_cast<std::size_t>(read_pos);
  // The low byte comes first: the bytes 00 20 give $2000.
  word = static_cast<std::int32_t>(bytes[at]) + 256 * static_cast<std::int32_t>(bytes[at + 1]);
  read_pos += 2;
  return true;
}

bool XexReader::Enumeration::Advance() {
  switch (resume_) {
    case ResumePoint::NotStarted:
      read_pos_ = 0;
      resume_ = ResumePoint::AtItem;
      return ReadItem();
    case ResumePoint::AtItem:
      return ReadItem();
    // Reached only after an IncompleteAddress event for a cut end word; the owed event repeats
    // that item's position and start.
    case ResumePoint::EndAddressOwed:
      current_ = XexEvent{};
      current_.Kind = XexEventKind::MissingEndAddress;
      current_.Offset = item_pos_;
      current_.Start = item_start_;
      resume_ = ResumePoint::Finished;
      return true;
    case ResumePoint::Finished:
      break;
  }
  return false;
}

void XexReader::Enumeration::Close() noexcept { resume_ = ResumePoint::Finished; }

bool XexReader::Enumeration::ReadItem() {
  // Saved before any word is read, so every event of an item points at its first byte.
  item_pos_ = read_pos_;
  std::int32_t start = 0;
  bool one_byte_left = false;
  if (!TryReadWord(bytes_, read_pos_, start, one_byte_left)) {
    resume_ = ResumePoint::Finished;
    // No byte left means the previous item ended exactly at the end, which is a clean finish.
    if (!one_byte_left) {
      return false;  // an item would begin at the end of the data
    }
    current_ = XexEvent{};
    current_.Kind = XexEventKind::IncompleteAddress;
    current_.Offset = item_pos_;
    return true;
  }

  // Assigning a fresh event also frees Data of a Segment the consumer left in place.
  current_ = XexEvent{};
  current_.Offset = item_pos_;
  // The marker is tested before any end word is read, so a block can never start at $FFFF.
  if (start == kMarker) {
    current_.Kind = XexEventKind::Header;
    current_.Start = kMarker;
    current_.End = kMarker;
    return true;
  }

  // Kept for the MissingEndAddress event that EndAddressOwed produces on the next call.
  item_start_ = start;
  current_.Start = start;
  std::int32_t end = 0;
  if (!TryReadWord(bytes_, read_pos_, end, one_byte_left)) {
    if (one_byte_left) {
      current_.Kind = XexEventKind::IncompleteAddress;
      current_.IsEndAddress = true;
      resume_ = ResumePoint::EndAddressOwed;
    } else {
      // Nothing at all follows the start word, so the walk ends without an IncompleteAddress
      // event.
      current_.Kind = XexEventKind::MissingEndAddress;
      resume_ = ResumePoint::Finished;
    }
    return true;
  }

  current_.End = end;
  // Equal start and end is a valid one-byte block.
  if (end < start) {
    current_.Kind = XexEventKind::InvalidRange;
    resume_ = ResumePoint::Finished;
    return true;
  }

  // Start is at least 0 and end at most $FFFF, so declared is at most 65536 and fits in 32 bits.
  const std::int32_t declared = end - start + 1;
  const std::int64_t present = LengthOf(bytes_) - read_pos_;
  // Example: declared 4 with 2 bytes left gives loaded 2; read_pos_ then reaches the end, and the
  // next ReadItem returns false.
  const auto loaded = static_cast<std::int32_t>(std::min<std::int64_t>(declared, present));
  const std::uint8_t* first = bytes_.data() + read_pos_;
  // One allocation at the declared length; the file bytes are copied once and
  // only the tail the file did not hold is zero-filled.
  std::vector<std::uint8_t> data;
  data.reserve(static_cast<std::size_t>(declared));
  data.assign(first, first + loaded);
  // Grows to the declared length within the reserved capacity, so the missing tail reads as zeros.
  data.resize(static_cast<std::size_t>(declared));
  read_pos_ += loaded;

  current_.Kind = XexEventKind::Segment;
  current_.Data = std::move(data);
  current_.Loaded = loaded;
  return true;
}

}  // namespace quorvin
