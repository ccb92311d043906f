#pragma once

#include <cstdint>
#include <span>

#include "Quorvin.Core/XexEvent.h"

namespace quorvin {

// Walks a binary load file from the front and reports markers, blocks and the
// structural defect that ends the walk, one event per advance. Judges nothing
// else: the file analysis turns the events into a model.
class XexReader {
 public:
  // One pass over the bytes. Keeps a view of them: the caller keeps them alive
  // and unchanged until the enumeration is closed or gone. One thread at a time.
  class Enumeration {
   public:
    explicit Enumeration(std::span<const std::uint8_t> bytes) noexcept : bytes_(bytes) {}

    // Produces the next event and answers true, or answers false at the end.
    bool Advance();
    // The event of the last advance that answered true; a Segment's Data may be moved out.
    XexEvent& Current() noexcept { return current_; }
    // Abandons the enumeration: every later advance answers false.
    void Close() noexcept;

   private:
    enum class ResumePoint { NotStarted, AtItem, EndAddressOwed, Finished };

    bool ReadItem();

    std::span<const std::uint8_t> bytes_;
    std::int64_t read_pos_ = 0;
    std::int64_t item_pos_ = 0;
    std::int32_t item_start_ = 0;
    ResumePoint resume_ = ResumePoint::NotStarted;
    XexEvent current_;
  };

  // A lazily produced sequence of events. Keeps a view of the bytes and reads
  // nothing itself; each enumeration starts again at position 0.
  class Sequence {
   public:
    explicit Sequence(std::span<const std::uint8_t> bytes) noexcept : bytes_(bytes) {}
    Enumeration Enumerate() const noexcept { return Enumeration(bytes_); }

   private:
    std::span<const std::uint8_t> bytes_;
  };

  static Sequence Read(std::span<const std::uint8_t> bytes) noexcept { return Sequence(bytes); }

  // Reads the little-endian word at read_pos. With fewer than two bytes left it
  // moves read_pos to the end and answers false; one_byte_left tells whether
  // exactly one byte was left.
  [[nodiscard]] static bool TryReadWord(std::span<const std::uint8_t> bytes,
                                        std::int64_t& read_pos, std::int32_t& word,
                                        bool& one_byte_left) noexcept;
};

}  // namespace quorvin
