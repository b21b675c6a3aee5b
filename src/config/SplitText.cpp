#include "config/SplitText.h"

#include "platform/Number.h"

namespace orv::config {
namespace {

// The pieces between separators, every empty one included.
template <class Fn>
void forEachPiece(std::string_view text, std::string_view sep, Fn&& fn) {
  if (sep.empty()) {
    fn(text, true);
    return;
  }
  for (;;) {
    size_t k = text.find(sep);
    if (k == std::string_view::npos) {
      fn(text, true);
      return;
    }
    fn(text.substr(0, k), false);
    text.remove_prefix(k + sep.size());
  }
}

template <class T, class Convert>
std::vector<T> split(std::string_view text, std::string_view sep, bool keepEmpty, size_t minimum,
                     Convert conv, const T& pad) {
  std::vector<T> out;
  forEachPiece(text, sep, [&](std::string_view piece, bool) {
    if (keepEmpty || !piece.empty()) out.push_back(conv(piece));
  });
  if (out.size() < minimum) out.resize(minimum, pad);
  return out;
}

template <class T, class Convert>
std::vector<std::optional<T>> splitLarge(std::string_view text, std::string_view sep, size_t chunk,
                                         Convert conv) {
  std::vector<std::optional<T>> out;
  out.reserve(chunk);
  forEachPiece(text, sep, [&](std::string_view piece, bool last) {
    if (out.size() == out.capacity() && chunk > 0) out.reserve(out.size() + chunk);
    if (!piece.empty())
      out.emplace_back(conv(piece));
    else if (!last)
      out.emplace_back(std::nullopt);
  });
  return out;
}

std::string asText(std::string_view s) { return std::string(s); }

}  // namespace

std::vector<std::string> SPLITTEXT(std::string_view text, std::string_view separator, bool keepEmpty,
                                   size_t minimum) {
  return split<std::string>(text, separator, keepEmpty, minimum, asText, std::string());
}

std::vector<double> SPLITTEXT_N(std::string_view text, std::string_view separator, bool keepEmpty,
                                size_t minimum) {
  return split<double>(text, separator, keepEmpty, minimum, platform::leadingNumber, 0.0);
}

std::vector<SplitPiece> SPLITTEXT(std::string_view text, std::string_view separator, std::string_view type,
                                  bool keepEmpty, size_t minimum) {
  if (type == "N")
    return split<SplitPiece>(
        text, separator, keepEmpty, minimum,
        [](std::string_view p) { return SplitPiece(platform::leadingNumber(p)); }, SplitPiece(0.0));
  SplitPiece pad = type == "C" ? SplitPiece(std::string()) : SplitPiece();
  return split<SplitPiece>(
      text, separator, keepEmpty, minimum, [](std::string_view p) { return SplitPiece(std::string(p)); },
      pad);
}

std::vector<std::optional<std::string>> SPLITLARGETEXT(std::string_view text, std::string_view separator,
                                                       size_t chunk) {
  return splitLarge<std::string>(text, separator, chunk, asText);
}

std::vector<std::optional<double>> SPLITLARGETEXT_N(std::string_view text, std::string_view separator,
                                                    size_t chunk) {
  return splitLarge<double>(text, separator, chunk, platform::leadingNumber);
}

}  // namespace orv::config
