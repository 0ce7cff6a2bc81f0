// Where Load reads from: a file, read sequentially once, or a file image in
// memory. Reads are checked: a short read raises a failure naming what was
// being read. TFileSource has one implementation per system
// (file_source_posix.cpp, file_source_win32.cpp); its path is UTF-8
// (quillstack/file_name.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace pp::qs::detail {

class TByteSource {
 public:
  virtual ~TByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  virtual std::uint64_t Position() const = 0;
  virtual void Seek(std::uint64_t position) = 0;
  std::uint64_t Remaining() const { return Size() - Position(); }

  // Exactly count bytes, or a failure.
  void Read(void* into, std::size_t count, const char* what);
  // Up to count bytes, fewer at the end of the source.
  std::string ReadUpTo(std::size_t count);
  std::uint8_t ReadU8(const char* what);
  std::int32_t ReadI32(const char* what);

 protected:
  virtual std::size_t ReadSome(void* into, std::size_t count) = 0;
};

class TMemorySource final : public TByteSource {
 public:
  explicit TMemorySource(std::span<const std::uint8_t> bytes) : FBytes(bytes) {}
  std::uint64_t Size() const override { return FBytes.size(); }
  std::uint64_t Position() const override { return FPosition; }
  void Seek(std::uint64_t position) override;

 protected:
  std::size_t ReadSome(void* into, std::size_t count) override;

 private:
  std::span<const std::uint8_t> FBytes;
  std::size_t FPosition = 0;
};

class TFileSource final : public TByteSource {
 public:
  explicit TFileSource(const std::string& path);
  ~TFileSource() override;
  TFileSource(const TFileSource&) = delete;
  TFileSource& operator=(const TFileSource&) = delete;

  std::uint64_t Size() const override { return FSize; }
  std::uint64_t Position() const override { return FPosition; }
  void Seek(std::uint64_t position) override;

 protected:
  std::size_t ReadSome(void* into, std::size_t count) override;

 private:
  std::string FPath;
#ifdef _WIN32
  void* FHandle = nullptr;  // a Win32 HANDLE; void* keeps <windows.h> out of this header
#else
  std::FILE* FFile = nullptr;
#endif
  std::uint64_t FSize = 0;
  std::uint64_t FPosition = 0;
};

}  // namespace pp::qs::detail
