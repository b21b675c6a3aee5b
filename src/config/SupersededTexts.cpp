#include "config/SupersededTexts.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace orv::config {
namespace {

struct Superseded {
  std::string_view language;
  long number;
  std::uint64_t hash;
};

// Made by scripts/superseded-texts.py from the history of the shipped files;
// sorted by language and number.
constexpr Superseded kSuperseded[] = {
    {"de", 3, 0x656a4c60990d74e8},     {"de", 10, 0x4e908cfd1d7c2fbb},    {"de", 21, 0x0fea5166c6d9afc6},
    {"de", 32, 0xc97cfb1c5ddfafa4},    {"de", 35, 0x31fed25c827dee7c},    {"de", 42, 0x152692deed9cb239},
    {"de", 43, 0x9efa2fc5a1674042},    {"de", 56, 0x04a43751cd01d2f4},    {"de", 57, 0x90ebdb81461cca84},
    {"de", 58, 0x6baa35d7748ff162},    {"de", 70, 0x9d289c3d2b2d24ad},    {"de", 71, 0x9eff60a4ce9c55c2},
    {"de", 72, 0x495118466742f2a3},    {"de", 83, 0x251cee12215e5476},    {"de", 84, 0x07aa10850d9ddcc7},
    {"de", 85, 0xdfc81cd51ba873f4},    {"de", 102, 0xde3b12481349a934},   {"de", 145, 0x1b24bcc63b275f9e},
    {"de", 165, 0xd2a985bc4b8aeedf},   {"de", 185, 0x21814ecaf80fab64},   {"de", 199, 0x62121dd9940f72f1},
    {"de", 7014, 0xa78816a2b9475696},  {"de", 7057, 0x15949dfe375e52e9},  {"de", 7057, 0xf9953f256645b33e},
    {"de", 7062, 0x304e0136af45e48f},  {"de", 7068, 0x02b88c52600f158a},  {"de", 7068, 0xd42a280903b4e25d},
    {"de", 7068, 0xd7f7663587996b55},  {"de", 7070, 0xda158ae06ae14635},  {"de", 7109, 0x9b4154d4f50fe182},
    {"de", 7163, 0x7e428848e4c5ff00},  {"de", 7184, 0x3a8441b4c456e44e},  {"de", 7223, 0x372f47cb1dffd416},
    {"de", 7223, 0x7ecfbd7231cde29e},  {"de", 7270, 0x33cea9406947940f},  {"de", 10009, 0x3cee5600041a9d8a},
    {"de", 10011, 0x5e358f1277f1ea8e}, {"de", 10115, 0x5e2bd0cea85ac2aa}, {"de", 10119, 0x26316342730c882c},
    {"de", 10134, 0xe74056627bbfb990}, {"de", 10202, 0x1228b628235817d1}, {"de", 10203, 0xc30b6527f6346223},
    {"de", 10206, 0x05b4b3026ebd5822}, {"de", 10217, 0x56ee1b7fe09c453c}, {"de", 10251, 0xf32cffcea47302a5},
    {"de", 10265, 0xc7ced85a824ec9ac}, {"de", 10286, 0xf20a638e0eb38022}, {"de", 10287, 0xa12276915593c978},
    {"de", 10352, 0xa00b68772c068e7b}, {"de", 11043, 0x2150266d8e7a6eaa}, {"de", 11058, 0xffbe7658e1c871de},
    {"de", 11093, 0x0c927d1709a55ad8}, {"de", 11152, 0x5dfa280c1703d1d8}, {"de", 12414, 0x2a7815fee2fc44dc},
    {"de", 12415, 0x089a4ed6ff991aaf}, {"de", 12996, 0xa6e2644b5a812b13}, {"de", 12998, 0x50bcf790591bb368},
    {"de", 19111, 0x6855867c448ac8f3}, {"de", 19112, 0x08bba39e83fe2097}, {"de", 19114, 0x562070d5bf60bb6d},
    {"de", 98163, 0x3be7df1a72e8a124}, {"de", 98460, 0xf6a44b73a2973625}, {"de", 98495, 0xf6f54984eee30788},
    {"de", 98570, 0xcf0a75b0a48b981d}, {"de", 98673, 0xcc0023c130ce3d69}, {"de", 98950, 0x3f56f2a790c44930},
    {"en", 3, 0x0278ae91d493fbc8},     {"en", 21, 0x397728904b7ede22},    {"en", 32, 0x623ae71f10ea452b},
    {"en", 33, 0x049b6f8459e005f5},    {"en", 35, 0x16aaf12b94e09fc6},    {"en", 42, 0x40b94a5f211695b2},
    {"en", 56, 0xaa8ef5db4717f1d3},    {"en", 57, 0xfd9fc5b2e7be308c},    {"en", 58, 0x25d7352412fea266},
    {"en", 83, 0x0e39027077ef467f},    {"en", 83, 0x15194cf12eb014cd},    {"en", 84, 0x07aa10850d9ddcc7},
    {"en", 85, 0xccbeb12556b376ea},    {"en", 102, 0xde1f02481331134c},   {"en", 145, 0xfbf5a48a460b5be4},
    {"en", 165, 0x1306bb8d97dab883},   {"en", 199, 0x1c0ea772de28e773},   {"en", 7014, 0x2025b0b7cc43c532},
    {"en", 7026, 0x11ef9c366544e15f},  {"en", 7057, 0xc0f58c03c300f34f},  {"en", 7062, 0x57bbd93e37677d46},
    {"en", 7068, 0x16d45f23bd6d72f3},  {"en", 7068, 0x2a8db91d04c588ed},  {"en", 7070, 0x773f2473fde48117},
    {"en", 7109, 0xca5046317e909b98},  {"en", 7163, 0x2f27b934f5936c31},  {"en", 7184, 0x0c3cd0e2ffca568a},
    {"en", 7223, 0x08294b7472f87280},  {"en", 7223, 0x11326fd2590f4e5e},  {"en", 7270, 0x778265686c5a6d9f},
    {"en", 10009, 0xb67801902f0a8f66}, {"en", 10011, 0xdd740321ff1acb76}, {"en", 10101, 0x016cf9315273d39b},
    {"en", 10119, 0xcff133637a84cc58}, {"en", 10202, 0xfc1f9627859f0b71}, {"en", 10203, 0x6f8024273565b59c},
    {"en", 10206, 0x3c0988e218f3f107}, {"en", 10251, 0xd7028647bcbbbc15}, {"en", 10286, 0xc3437e1f6fce63bf},
    {"en", 10287, 0x47e846d39e722ca3}, {"en", 10316, 0xeff9bc6ccd73d908}, {"en", 10352, 0xfacacc819ab27064},
    {"en", 11043, 0xef6439e1d194a7e7}, {"en", 11058, 0x95763166830218ff}, {"en", 98163, 0x03c9d0c27bbe250b},
    {"en", 98460, 0x6494b84cdaa51c08}, {"en", 98570, 0x0c15bf9ecf1e83ab}, {"en", 98751, 0x148532f9a1528316},
    {"en", 98950, 0x5e37f37b97960219},
};

}  // namespace

std::uint64_t wordingHash(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return h;
}

bool supersededWording(std::string_view language, long number, std::string_view text) {
  const auto key = [](const Superseded& s) { return std::tie(s.language, s.number); };
  const auto [first, last] =
      std::equal_range(std::begin(kSuperseded), std::end(kSuperseded), Superseded{language, number, 0},
                       [&](const Superseded& a, const Superseded& b) { return key(a) < key(b); });
  if (first == last) return false;
  const std::uint64_t h = wordingHash(text);
  return std::any_of(first, last, [&](const Superseded& s) { return s.hash == h; });
}

std::uint64_t supersededWordingsStamp() {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const Superseded& s : kSuperseded)
    h = (h ^ wordingHash(s.language) ^ static_cast<std::uint64_t>(s.number) ^ s.hash) * 0x100000001b3ULL;
  return h;
}

}  // namespace orv::config
