#pragma once
// The maker's libraries, loaded by the name the program calls them by
// ("MARDUVIN.DLL", "VQTRACERLIB.DLL").
//
// A name maps to a platform file (registered with mapLibrary; the settings
// feed the mappings at start-up); without a mapping the name itself is the
// file name. Only that one file in the program folder is loaded, by its
// full path (never through the system's search path), its name matched
// without regard to letter case. Every export is looked up before it is
// called. A library stays loaded while its OutsideLibrary or any function
// taken from it is alive, and is unloaded when the last one goes, so a
// caller that keeps the library for one call unloads it after the call.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace orv::platform {

enum class LibraryStatus {
  Ready,
  NotInstalled,   // no such file, or a mapping that leaves the program folder
  LoadFailed,     // the file is there but is no loadable library
  MissingExport,  // the library lacks a function that was asked for
};

namespace detail {
struct LibraryHandle {
  explicit LibraryHandle(void* h) : handle(h) {}
  ~LibraryHandle();
  LibraryHandle(const LibraryHandle&) = delete;
  LibraryHandle& operator=(const LibraryHandle&) = delete;
  void* handle;
};
void* findExport(const LibraryHandle& lib, std::string_view name);
}  // namespace detail

template <typename Signature>
class LibraryFunction;

// An exported function, checked when it was taken. Calling one that is
// missing does nothing and gives a value-initialised result; callers test
// it (explicit bool) and report error().
template <typename R, typename... Args>
class LibraryFunction<R(Args...)> {
 public:
  using Pointer = R (*)(Args...);
  LibraryFunction() = default;

  explicit operator bool() const { return fn_ != nullptr; }
  LibraryStatus status() const { return status_; }
  const std::string& error() const { return error_; }

  R operator()(Args... args) const {
    if (fn_) return fn_(std::forward<Args>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
  }

 private:
  friend class OutsideLibrary;
  std::shared_ptr<detail::LibraryHandle> lib_;
  Pointer fn_ = nullptr;
  LibraryStatus status_ = LibraryStatus::NotInstalled;
  std::string error_ = "not installed";
};

class OutsideLibrary {
 public:
  OutsideLibrary() = default;

  LibraryStatus status() const { return status_; }
  bool ready() const { return status_ == LibraryStatus::Ready; }
  // A one-line reason for the log and the user: "MARDUVIN.DLL is not installed (...)".
  const std::string& error() const { return error_; }
  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }

  // The address of an export, or nullptr.
  void* symbol(std::string_view exportName) const;
  // The first of the names the library does not export; empty when it has
  // them all. A caller that needs several functions checks them together
  // before it calls any.
  std::string firstMissing(std::initializer_list<std::string_view> exportNames) const;

  template <typename Signature>
  LibraryFunction<Signature> function(std::string_view exportName) const {
    LibraryFunction<Signature> f;
    if (!ready()) {
      f.status_ = status_;
      f.error_ = error_;
      return f;
    }
    void* address = detail::findExport(*handle_, exportName);
    if (!address) {
      f.status_ = LibraryStatus::MissingExport;
      f.error_ = name_ + " is not installed: it has no function " + std::string(exportName);
      return f;
    }
    f.lib_ = handle_;
    f.fn_ = reinterpret_cast<typename LibraryFunction<Signature>::Pointer>(address);
    f.status_ = LibraryStatus::Ready;
    f.error_.clear();
    return f;
  }

 private:
  friend class LibraryLoader;
  std::shared_ptr<detail::LibraryHandle> handle_;
  LibraryStatus status_ = LibraryStatus::NotInstalled;
  std::string error_ = "not installed";
  std::string name_;
  std::filesystem::path file_;
};

class LibraryLoader {
 public:
  explicit LibraryLoader(std::filesystem::path folder);

  std::filesystem::path folder() const;
  void setFolder(std::filesystem::path folder);

  // Maps the program's name of a library to a file in the folder (a plain
  // name, or a path below the folder). Names match without regard to case.
  void mapLibrary(std::string_view programName, std::string_view platformFile);
  void clearMappings();
  std::string platformFileName(std::string_view programName) const;

  OutsideLibrary open(std::string_view programName) const;

 private:
  mutable std::mutex mutex_;
  std::filesystem::path folder_;
  std::map<std::string, std::string> mappings_;  // upper-case program name -> file
};

// The program's loader: the program folder, the mappings from the settings.
LibraryLoader& libraryLoader();
inline OutsideLibrary openLibrary(std::string_view programName) { return libraryLoader().open(programName); }

}  // namespace orv::platform
