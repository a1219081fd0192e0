#include "archive/shrink.h"

#include <array>
#include <vector>

namespace zunda::zip {

namespace {

constexpr unsigned kControl = 256;
constexpr unsigned kFirstFree = 257;
constexpr unsigned kCodes = 8192;
constexpr unsigned kMinBits = 9;
constexpr unsigned kMaxBits = 13;
constexpr std::uint16_t kFree = 0xFFFF;

// Free codes in ascending order; the next code assigned is the front.
class FreeQueue {
 public:
  FreeQueue() {
    for (unsigned c = kFirstFree; c < kCodes; ++c) codes_[end_++] = static_cast<std::uint16_t>(c);
  }
  bool empty() const { return head_ == end_; }
  std::uint16_t front() const { return empty() ? kFree : codes_[head_]; }
  std::uint16_t pop() { return codes_[head_++]; }
  void reset() { head_ = end_ = 0; }
  void push(std::uint16_t c) { codes_[end_++] = c; }
  unsigned size() const { return end_ - head_; }
  std::uint16_t at(unsigned i) const { return codes_[head_ + i]; }

 private:
  std::array<std::uint16_t, kCodes> codes_{};
  unsigned head_ = 0;
  unsigned end_ = 0;
};

class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void put(unsigned code, unsigned bits) {
    acc_ |= static_cast<std::uint64_t>(code) << count_;
    count_ += bits;
    while (count_ >= 8) {
      out_.push_back(static_cast<char>(acc_ & 0xFF));
      acc_ >>= 8;
      count_ -= 8;
    }
  }
  void flush() {
    if (count_ > 0) out_.push_back(static_cast<char>(acc_ & 0xFF));
    acc_ = 0;
    count_ = 0;
  }

 private:
  std::string& out_;
  std::uint64_t acc_ = 0;
  unsigned count_ = 0;
};

// The coder's dictionary: for each code its prefix code, its last byte and how many codes extend
// it, and a hash from (prefix, byte) to code for the greedy longest match.
class Shrinker {
 public:
  explicit Shrinker(std::string& out) : bits_out_(out) {
    prefix_.fill(kFree);
    children_.fill(0);
    clearHash();
  }

  std::uint16_t find(std::uint16_t prefix, std::uint8_t byte) const {
    std::uint32_t key = keyOf(prefix, byte);
    for (std::uint32_t h = hashOf(key);; h = (h + 1) & kHashMask) {
      if (keys_[h] == key) return values_[h];
      if (keys_[h] == 0) return kFree;
    }
  }

  void writeCode(unsigned code) {
    while (code >= (1u << bits_)) {
      bits_out_.put(kControl, bits_);
      bits_out_.put(1, bits_);
      ++bits_;
    }
    bits_out_.put(code, bits_);
  }

  bool full() const { return queue_.empty(); }
  bool isLeaf(std::uint16_t code) const { return code >= kFirstFree && children_[code] == 0; }
  std::uint16_t prefixOf(std::uint16_t code) const { return prefix_[code]; }
  std::uint8_t byteOf(std::uint16_t code) const { return byte_[code]; }

  // Assigns the next free code to prefix + byte (nothing when the table is full).
  void add(std::uint16_t prefix, std::uint8_t byte) {
    if (queue_.empty()) return;
    std::uint16_t code = queue_.pop();
    prefix_[code] = prefix;
    byte_[code] = byte;
    ++children_[prefix];
    insert(keyOf(prefix, byte), code);
  }

  // Writes the partial-clearing control code and frees every code that no other code extends.
  // Which codes are leaves is decided before any is freed, as the decoder does.
  void partialClear() {
    bits_out_.put(kControl, bits_);
    bits_out_.put(2, bits_);
    queue_.reset();
    for (unsigned c = kFirstFree; c < kCodes; ++c)
      if (prefix_[c] != kFree && children_[c] == 0) queue_.push(static_cast<std::uint16_t>(c));
    for (unsigned i = 0; i < queue_.size(); ++i) {
      std::uint16_t c = queue_.at(i);
      --children_[prefix_[c]];
      prefix_[c] = kFree;
    }
    clearHash();
    for (unsigned c = kFirstFree; c < kCodes; ++c)
      if (prefix_[c] != kFree) insert(keyOf(prefix_[c], byte_[c]), static_cast<std::uint16_t>(c));
  }

  void finish() { bits_out_.flush(); }

 private:
  static constexpr unsigned kHashBits = 14;
  static constexpr std::uint32_t kHashMask = (1u << kHashBits) - 1;
  static std::uint32_t keyOf(std::uint16_t prefix, std::uint8_t byte) {
    return ((static_cast<std::uint32_t>(prefix) << 8) | byte) + 1;
  }
  static std::uint32_t hashOf(std::uint32_t key) { return (key * 2654435761u) >> (32 - kHashBits); }
  void insert(std::uint32_t key, std::uint16_t code) {
    std::uint32_t h = hashOf(key);
    while (keys_[h] != 0) h = (h + 1) & kHashMask;
    keys_[h] = key;
    values_[h] = code;
  }
  void clearHash() { keys_.fill(0); }

  BitWriter bits_out_;
  unsigned bits_ = kMinBits;
  std::array<std::uint16_t, kCodes> prefix_{};
  std::array<std::uint8_t, kCodes> byte_{};
  std::array<std::uint16_t, kCodes> children_{};
  std::array<std::uint32_t, 1u << kHashBits> keys_{};
  std::array<std::uint16_t, 1u << kHashBits> values_{};
  FreeQueue queue_;
};

class BitReader {
 public:
  explicit BitReader(std::string_view data) : data_(data) {}
  bool read(unsigned bits, unsigned& value) {
    while (count_ < bits && pos_ < data_.size()) {
      acc_ |= static_cast<std::uint64_t>(static_cast<unsigned char>(data_[pos_++])) << count_;
      count_ += 8;
    }
    if (count_ < bits) return false;
    value = static_cast<unsigned>(acc_ & ((1u << bits) - 1));
    acc_ >>= bits;
    count_ -= bits;
    return true;
  }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
  std::uint64_t acc_ = 0;
  unsigned count_ = 0;
};

// Collects decoded bytes and hands them to the sink in pieces, never more than declared.
class Output {
 public:
  Output(std::uint64_t size, const Sink& sink) : size_(size), sink_(sink) {
    buffer_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size, kPiece)));
  }
  std::uint64_t produced() const { return produced_; }
  void write(const std::uint8_t* p, std::size_t n) {
    if (n > size_ - produced_) throw DataError("data yield more than the declared size");
    produced_ += n;
    buffer_.append(reinterpret_cast<const char*>(p), n);
    if (buffer_.size() >= kPiece) flush();
  }
  void flush() {
    if (!buffer_.empty() && sink_) sink_(buffer_);
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kPiece = 1 << 16;
  std::uint64_t size_;
  std::uint64_t produced_ = 0;
  const Sink& sink_;
  std::string buffer_;
};

}  // namespace

std::string shrink(std::string_view data, const Progress& progress) {
  std::string out;
  if (data.empty()) return out;
  out.reserve(data.size() / 2 + 16);
  Shrinker coder(out);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
  const std::size_t n = data.size();
  constexpr std::size_t kProgressStep = 1 << 18;
  std::size_t nextReport = kProgressStep;
  std::uint16_t current = bytes[0];
  for (std::size_t i = 1; i < n; ++i) {
    std::uint8_t byte = bytes[i];
    std::uint16_t next = coder.find(current, byte);
    if (next != kFree) {
      current = next;
      continue;
    }
    if (coder.full() && coder.isLeaf(current)) {
      // The clearing that follows would free the code just written, and the code added after it
      // would extend a freed code. Decoders disagree on such orphans, so the string is written
      // one byte shorter instead (its prefix, which the clearing keeps) and its last byte starts
      // the next match.
      std::uint16_t prefix = coder.prefixOf(current);
      std::uint8_t last = coder.byteOf(current);
      coder.writeCode(prefix);
      coder.partialClear();
      coder.add(prefix, last);
      current = last;
      --i;
      continue;
    }
    coder.writeCode(current);
    if (coder.full()) coder.partialClear();
    coder.add(current, byte);
    current = byte;
    if (progress && i >= nextReport) {
      progress(i, n);
      nextReport = i + kProgressStep;
    }
  }
  coder.writeCode(current);
  coder.finish();
  if (progress) progress(n, n);
  return out;
}

void unshrink(std::string_view packed, std::uint64_t size, const Sink& sink) {
  Output out(size, sink);
  BitReader in(packed);
  unsigned bits = kMinBits;
  std::vector<std::uint16_t> parent(kCodes, kFree);
  std::vector<std::uint8_t> value(kCodes, 0);
  for (unsigned c = 0; c < 256; ++c) {
    parent[c] = kControl;  // a literal: the root of its strings
    value[c] = static_cast<std::uint8_t>(c);
  }
  FreeQueue queue;
  std::vector<std::uint8_t> stack(2 * kCodes);
  std::vector<bool> isPrefix(kCodes);

  // Reads the next code, acting on control codes; false at the end of the data.
  auto readCode = [&](unsigned& code) {
    for (;;) {
      if (!in.read(bits, code)) return false;
      if (code != kControl) return true;
      unsigned control;
      if (!in.read(bits, control)) return false;
      if (control == 1) {
        if (bits == kMaxBits) throw DataError("shrunk data: code length beyond 13 bits");
        ++bits;
      } else if (control == 2) {
        // Partial clearing: free every code that is no prefix of another; the free codes are
        // then assigned again from the lowest.
        std::fill(isPrefix.begin(), isPrefix.end(), false);
        for (unsigned c = kFirstFree; c < kCodes; ++c)
          if (parent[c] != kFree && parent[c] >= kFirstFree) isPrefix[parent[c]] = true;
        queue.reset();
        for (unsigned c = kFirstFree; c < kCodes; ++c) {
          if (isPrefix[c]) continue;
          parent[c] = kFree;
          queue.push(static_cast<std::uint16_t>(c));
        }
      } else {
        throw DataError("shrunk data: unknown control code");
      }
    }
  };

  unsigned code;
  if (!readCode(code)) {
    if (size != 0) throw DataError("shrunk data end early");
    return;
  }
  if (code > 255) throw DataError("shrunk data: the first code is not a literal");
  std::uint8_t first = static_cast<std::uint8_t>(code);
  if (size == 0) throw DataError("data yield more than the declared size");
  out.write(&first, 1);
  unsigned previous = code;
  std::uint8_t previousFirst = first;

  while (out.produced() < size && readCode(code)) {
    // Walk from the code to its root, writing the string backwards. A free code is allowed only
    // where it is the code about to be assigned (the string just written plus its own first
    // byte); anything else is damage.
    std::size_t top = stack.size();
    unsigned c = code;
    for (;;) {
      if (top == 0) throw DataError("shrunk data: string too long");
      if (c < 256) {
        stack[--top] = static_cast<std::uint8_t>(c);
        break;
      }
      if (parent[c] == kFree) {
        if (c != queue.front() || c == previous || parent[previous] == kFree)
          throw DataError("shrunk data: undefined code");
        stack[--top] = previousFirst;
        c = previous;
        continue;
      }
      stack[--top] = value[c];
      c = parent[c];
    }
    first = stack[top];
    out.write(stack.data() + top, stack.size() - top);
    if (!queue.empty()) {
      std::uint16_t added = queue.pop();
      parent[added] = static_cast<std::uint16_t>(previous);
      value[added] = first;
    }
    previous = code;
    previousFirst = first;
  }
  if (out.produced() != size) throw DataError("shrunk data end early");
  out.flush();
}

}  // namespace zunda::zip
