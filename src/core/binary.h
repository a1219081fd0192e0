#pragma once
// Little-endian reading and writing of fixed binary records, whatever the machine's byte order.
// Fixed string fields are length-prefixed: one length byte, the characters in Windows-1250, and
// zero bytes up to the field's end. Accessors take UTF-8 and convert at the edge.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zunda::le {

template <typename T>
inline T load(const unsigned char* p) {
  static_assert(std::is_integral_v<T>);
  using U = std::make_unsigned_t<T>;
  U v = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
  return static_cast<T>(v);
}

template <typename T>
inline void store(unsigned char* p, T value) {
  static_assert(std::is_integral_v<T>);
  using U = std::make_unsigned_t<T>;
  U v = static_cast<U>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

inline std::uint8_t u8(const unsigned char* p) { return p[0]; }
inline std::uint16_t u16(const unsigned char* p) { return load<std::uint16_t>(p); }
inline std::int16_t i16(const unsigned char* p) { return load<std::int16_t>(p); }
inline std::uint32_t u32(const unsigned char* p) { return load<std::uint32_t>(p); }
inline std::int32_t i32(const unsigned char* p) { return load<std::int32_t>(p); }
inline std::uint64_t u64(const unsigned char* p) { return load<std::uint64_t>(p); }
inline std::int64_t i64(const unsigned char* p) { return load<std::int64_t>(p); }

inline double f64(const unsigned char* p) {
  std::uint64_t bits = u64(p);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
inline void putF64(unsigned char* p, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  store(p, bits);
}

// The raw Windows-1250 bytes of a length-prefixed field of `size` bytes (capacity size - 1).
// A length byte larger than the capacity is clamped, so a damaged record never reads past its field.
inline std::string_view rawString(const unsigned char* p, std::size_t size) {
  std::size_t n = p[0];
  if (n > size - 1) n = size - 1;
  return std::string_view(reinterpret_cast<const char*>(p + 1), n);
}

// Writes Windows-1250 bytes into a field, cut to its capacity, zero-filled to its end.
inline void putRawString(unsigned char* p, std::size_t size, std::string_view bytes) {
  std::size_t n = bytes.size() < size - 1 ? bytes.size() : size - 1;
  p[0] = static_cast<unsigned char>(n);
  if (n > 0) std::memcpy(p + 1, bytes.data(), n);  // an empty view may have no data pointer at all
  std::memset(p + 1 + n, 0, size - 1 - n);
}

// UTF-8 forms of the two above.
std::string getString(const unsigned char* p, std::size_t size);
void putString(unsigned char* p, std::size_t size, std::string_view utf8);

// Growing little-endian output buffer.
class Writer {
 public:
  void u8(std::uint8_t v) { buf_.push_back(static_cast<char>(v)); }
  template <typename T>
  void put(T v) {
    unsigned char tmp[sizeof(T)];
    store(tmp, v);
    buf_.append(reinterpret_cast<const char*>(tmp), sizeof(T));
  }
  void f64(double v) {
    unsigned char tmp[8];
    putF64(tmp, v);
    buf_.append(reinterpret_cast<const char*>(tmp), 8);
  }
  void bytes(std::string_view b) { buf_.append(b); }
  const std::string& data() const { return buf_; }
  std::string take() { return std::move(buf_); }

 private:
  std::string buf_;
};

// Bounds-checked little-endian input over a byte string: reading past the end sets failed()
// and yields zeros, so a truncated file is detected instead of read out of bounds.
class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}
  bool failed() const { return failed_; }
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return pos_ <= data_.size() ? data_.size() - pos_ : 0; }
  template <typename T>
  T get() {
    if (remaining() < sizeof(T)) {
      failed_ = true;
      pos_ = data_.size();
      return T{};
    }
    T v = load<T>(reinterpret_cast<const unsigned char*>(data_.data() + pos_));
    pos_ += sizeof(T);
    return v;
  }
  double f64() {
    if (remaining() < 8) {
      failed_ = true;
      pos_ = data_.size();
      return 0;
    }
    double v = le::f64(reinterpret_cast<const unsigned char*>(data_.data() + pos_));
    pos_ += 8;
    return v;
  }
  std::string_view bytes(std::size_t n) {
    if (remaining() < n) {
      failed_ = true;
      pos_ = data_.size();
      return {};
    }
    auto v = data_.substr(pos_, n);
    pos_ += n;
    return v;
  }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace zunda::le
