#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace orv::test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  // The same under another folder (a file system of a kind a test needs).
  explicit TempDir(const std::filesystem::path& under);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  void write(std::string_view name, std::string_view bytes) const;
  std::string read(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

// Runs the scope with the working directory set to dir, restored afterwards.
class ScopedCwd {
 public:
  explicit ScopedCwd(const std::filesystem::path& dir);
  ~ScopedCwd();

 private:
  std::filesystem::path saved_;
};

// The bytes of a file; empty when it cannot be read.
std::string fileText(const std::filesystem::path& file);

// A copy of a file of the shared fixtures (never opened in place).
std::filesystem::path fixturePath(std::string_view relative);

}  // namespace orv::test
