#pragma once
// The two calculation libraries of the maker, one file each in the program
// folder (never through the system's search order). Both take the request
// as VCA text and give the answer as VCA text, in the ANSI code page.
//
// The newer one works through a handle, with the C calling convention:
//   int createCalculation(const char* name, int mode);       // 0: none
//   int runOnlineCalculation(int handle, const char* request, const char* customer,
//                            const char* product, const char* supplier, const char* key);
//   int getVCALength(int handle);                            // characters of the answer
//   int getVCAString(int handle, char* buffer);              // may add a terminating zero
//   int deleteCalculation(int handle);
// The older one in one call:
//   int Marduvin(const char* request, char* buffer, int size);
// which returns the length of the whole answer and writes at most size
// characters of it (a terminating zero included); a longer answer is asked
// for again with a buffer that holds it.
#include <string>
#include <string_view>

namespace orv::windows::calculation {

// Answers beyond this are refused as garbage.
inline constexpr int kMaxAnswerLength = 16 * 1024 * 1024;

struct LibraryAnswer {
  bool calculated = false;  // the library ran and answered
  std::string answer;       // the answer text as the library gave it
  std::string error;        // why the lens was not calculated
  int code = 0;             // runOnlineCalculation's return code
};

struct NewerLibraryRequest {
  std::string request;  // VCA text
  std::string customer, supplier;
  std::string product, key;  // the library's fixed codes, from the settings
};

// Writes "calc_request_qt.log" before and "vcaqt.log" after the call, in the
// working folder.
LibraryAnswer runNewerLibrary(std::string_view library, const NewerLibraryRequest& request);
LibraryAnswer runOlderLibrary(std::string_view library, std::string_view request);

}  // namespace orv::windows::calculation
