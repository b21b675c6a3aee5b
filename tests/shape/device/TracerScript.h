#pragma once
// A scripted tracer: the dialogue of one case as a data file, and a player
// that checks each byte the program sends and answers as the device would.
//
// Script lines ("#" starts a comment):
//   type NDKNAT          the tracer type code
//   phase UPLOAD2        the phase argument (XIQ)
//   set KEY VALUE        a key of USER.INI [TRACER]
//   edition ZEQ          the edition code of MEROVANT.INI
//   > bytes              the program must send exactly these bytes
//   < bytes              the device sends these bytes
//   advance N            the clock moves on N seconds
//   stop                 the stop request, shortly after the previous step
//   = ERROR | OK | "" | sent N | bytes   the result (sent N: the Nth "<" as hex)
//   log TEXT / nolog TEXT    a line of Tracer.log that must (not) be there
//   within N             the dialogue ends within N seconds of the clock
// Bytes: hex pairs (1C), names (FS GS RS ACK NAK ENQ EOT STX ETX CR LF SYN ETB
// EM ESC NUL), "quoted text", CRC (the VCA CRC line of the message so far:
// CRC-16/XMODEM over the bytes after FS, in decimal, CR LF); any of them with
// *N repeats it N times.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "config/CipherKey.h"

namespace orv::test {

struct ScriptStep {
  char kind = 0;  // '>', '<', 'a' (advance), 's' (stop)
  std::string bytes;
  int seconds = 0;
  int line = 0;
};

struct TracerScript {
  std::string name, type, phase, edition;
  std::map<std::string, std::string> settings;
  std::vector<ScriptStep> steps;
  std::optional<std::string> result;  // as hexadecimal text or the literal
  std::vector<std::string> logs, nologs;
  int within = -1;    // seconds; -1: no bound
  std::string error;  // a script that could not be read
};

// Bitwise CRC-16/XMODEM (polynomial 0x1021, start 0), the VCA convention.
inline unsigned xmodemCrc(const std::string& bytes) {
  unsigned crc = 0;
  for (unsigned char b : bytes)
    for (int bit = 7; bit >= 0; --bit) {
      const bool top = ((crc >> 15) & 1) != (((b >> bit) & 1) != 0);
      crc = ((crc << 1) & 0xFFFF) ^ (top ? 0x1021 : 0);
    }
  return crc;
}

inline std::string hexText(const std::string& bytes) { return config::bytesToHex(bytes); }

// The bytes of a line's tokens; false on a token it does not know.
inline bool scriptBytes(const std::string& text, std::string& out, std::string& error) {
  static const std::map<std::string, char> names = {
      {"NUL", 0x00}, {"STX", 0x02}, {"ETX", 0x03}, {"EOT", 0x04}, {"ENQ", 0x05}, {"ACK", 0x06},
      {"LF", 0x0A},  {"CR", 0x0D},  {"NAK", 0x15}, {"SYN", 0x16}, {"ETB", 0x17}, {"EM", 0x19},
      {"ESC", 0x1B}, {"FS", 0x1C},  {"GS", 0x1D},  {"RS", 0x1E}};
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    std::string piece;
    if (text[i] == '"') {
      const size_t end = text.find('"', i + 1);
      if (end == std::string::npos) return error = "unclosed quote", false;
      piece = text.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      size_t end = i;
      while (end < text.size() && text[end] != ' ' && text[end] != '*') ++end;
      const std::string token = text.substr(i, end - i);
      i = end;
      if (token == "CRC") {
        const size_t fs = out.rfind('\x1C');
        piece =
            "CRC=" + std::to_string(xmodemCrc(fs == std::string::npos ? out : out.substr(fs + 1))) + "\r\n";
      } else if (auto n = names.find(token); n != names.end()) {
        piece = std::string(1, n->second);
      } else if (token.size() == 2 && std::isxdigit(static_cast<unsigned char>(token[0])) &&
                 std::isxdigit(static_cast<unsigned char>(token[1]))) {
        piece = std::string(1, static_cast<char>(std::stoi(token, nullptr, 16)));
      } else {
        return error = "unknown token " + token, false;
      }
    }
    int times = 1;
    if (i < text.size() && text[i] == '*') {
      size_t end = i + 1;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      times = std::stoi(text.substr(i + 1, end - i - 1));
      i = end;
    }
    for (int t = 0; t < times; ++t) out += piece;
  }
  return true;
}

inline TracerScript readTracerScript(const std::filesystem::path& file) {
  TracerScript s;
  s.name = file.parent_path().filename().string();
  std::ifstream in(file);
  std::string raw;
  std::vector<std::string> sent;
  for (int n = 1; std::getline(in, raw); ++n) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.empty() || raw[0] == '#') continue;
    const size_t sp = raw.find(' ');
    const std::string word = raw.substr(0, sp), rest = sp == std::string::npos ? "" : raw.substr(sp + 1);
    const auto fail = [&](const std::string& why) { s.error = "line " + std::to_string(n) + ": " + why; };
    if (word == "type") {
      s.type = rest;
    } else if (word == "phase") {
      s.phase = rest;
    } else if (word == "edition") {
      s.edition = rest;
    } else if (word == "set") {
      const size_t k = rest.find(' ');
      s.settings[rest.substr(0, k)] = k == std::string::npos ? "" : rest.substr(k + 1);
    } else if (word == ">" || word == "<") {
      ScriptStep step{word[0], {}, 0, n};
      std::string why;
      if (!scriptBytes(rest, step.bytes, why)) return fail(why), s;
      if (word == "<") sent.push_back(step.bytes);
      s.steps.push_back(step);
    } else if (word == "advance") {
      s.steps.push_back({'a', {}, std::stoi(rest), n});
    } else if (word == "stop") {
      s.steps.push_back({'s', {}, 0, n});
    } else if (word == "=") {
      if (rest == "ERROR" || rest == "OK") {
        s.result = rest;
      } else if (rest == "\"\"") {
        s.result = "";
      } else if (rest.rfind("sent ", 0) == 0) {
        const size_t k = std::stoul(rest.substr(5));
        if (k < 1 || k > sent.size()) return fail("no such message"), s;
        s.result = hexText(sent[k - 1]);
      } else {
        std::string bytes, why;
        if (!scriptBytes(rest, bytes, why)) return fail(why), s;
        s.result = hexText(bytes);
      }
    } else if (word == "log") {
      s.logs.push_back(rest);
    } else if (word == "nolog") {
      s.nologs.push_back(rest);
    } else if (word == "within") {
      s.within = std::stoi(rest);
    } else {
      return fail("unknown line " + word), s;
    }
  }
  if (s.type.empty() && s.error.empty()) s.error = "no type";
  return s;
}

// Plays the device side of a script. receive(buffer) appends what arrived
// (waiting a little); send(bytes) sends. Returns the first deviation, "" when
// the program kept to the script.
struct ScriptEnds {
  std::function<void(std::string&)> receive;
  std::function<void(const std::string&)> send;
  std::function<void(int seconds)> advance;
  std::function<void()> stop;
};

inline std::string playScript(const TracerScript& s, const ScriptEnds& ends, std::string& rest) {
  std::string buffer;
  for (const ScriptStep& step : s.steps) {
    const std::string where = "line " + std::to_string(step.line) + ": ";
    switch (step.kind) {
      case '>': {
        // Generous: a time-out the program sits out on the test clock still
        // takes real polls, which a loaded machine slows down.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (buffer.size() < step.bytes.size() && std::chrono::steady_clock::now() < until)
          ends.receive(buffer);
        const std::string got = buffer.substr(0, step.bytes.size());
        if (got != step.bytes)
          return where + "expected " + hexText(step.bytes) + ", the program sent " + hexText(got);
        buffer.erase(0, step.bytes.size());
        break;
      }
      case '<':
        ends.send(step.bytes);
        break;
      case 'a':
        ends.advance(step.seconds);
        break;
      case 's':
        ends.stop();
        break;
    }
  }
  rest = buffer;
  return {};
}

inline std::vector<std::filesystem::path> tracerScripts(const std::filesystem::path& dir,
                                                        const std::string& prefix = {}) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_directory() && e.path().filename().string().rfind(prefix, 0) == 0 &&
        std::filesystem::exists(e.path() / "script"))
      out.push_back(e.path() / "script");
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace orv::test
