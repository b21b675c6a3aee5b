#include "transfer/SendFileFormats.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "config/LanguageText.h"
#include "formats/b2boptic/B2bDocument.h"
#include "formats/edifact/EdiOrder.h"
#include "formats/mo1/Mo1Order.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaCentring.h"
#include "order/Order_Header.h"
#include "platform/FieldCheck.h"
#include "platform/NamedTable.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "transfer/AddedBlocks.h"

namespace orv::transfer {

namespace {

// Where the send file stood before one order's write. A write that fails
// (a full disk takes part of a record) leaves it as it was: cut back to the
// records before, or gone when the write started it afresh or made it.
class FileMark {
 public:
  FileMark(std::filesystem::path p, bool afresh) : path_(std::move(p)) {
    std::error_code ec;
    if (!afresh && platform::lookAtName(path_).plain()) size_ = std::filesystem::file_size(path_, ec);
    if (ec) size_.reset();
  }
  void restore() const {
    std::error_code ec;
    bool done = true;
    if (size_)
      done = platform::cutPlainFile(path_, *size_);
    else if (platform::lookAtName(path_).plain())
      done = platform::removeName(path_) == 0;
    if (ec || !done)
      platform::runtimeLog("Order transmission: the send file " + platform::programText(path_) +
                           " could not be cut back to its whole records");
  }

 private:
  std::filesystem::path path_;
  std::optional<std::uintmax_t> size_;
};

// Writes text into the file, replacing what it held or after it; a failed
// write leaves nothing of the text. What is no plain file is never written.
bool writeRecord(const std::filesystem::path& p, const std::string& text, bool replace) {
  const FileMark mark(p, replace);
  const platform::NameLook w =
      platform::writePlainFile(p, text, replace ? platform::Into::Afresh : platform::Into::Added);
  const bool ok = w.error == 0;
  if (!ok) mark.restore();
  return ok;
}

SendFileWritten writeEdifact(order::Order_Header& order, SendFileCall& call) {
  formats::edifact::EdiMessageCall edi;
  edi.fileName = call.fileName;
  edi.newInterchange = call.first;
  edi.lastMessage = call.last;
  edi.counter = call.counter;
  edi.version = call.version;
  edi.password = call.password;
  edi.checkOnly = call.checkOnly;
  const FileMark mark(platform::hostPath(call.fileName), call.first);
  const formats::edifact::EdiWritten w = formats::edifact::writeEdiOrder(order, edi);
  if (!w.written && !call.checkOnly && w.refusal.empty()) {
    mark.restore();
    return {false, {}, w.note, {}, w.warning};  // the message is not counted
  }
  call.counter = edi.counter;
  return {w.written, w.written ? w.text : std::string(), w.note, w.refusal, w.warning};
}

// The block goes at the file's end; one an earlier, killed run of this
// order added (or the receiver took) is not added again.
SendFileWritten writeMo1(order::Order_Header& order, SendFileCall& call) {
  formats::mo1::Mo1Written written;
  AddedBlocks::Before before = AddedBlocks::Before::None;
  const std::string number = platform::allTrim(order.cOrdNumb);
  formats::mo1::Mo1Append append;
  if (!call.checkOnly)
    append = [&](const std::string& block) {
      if (!call.blocks)
        return platform::writePlainFile(platform::hostPath(call.fileName), block, platform::Into::Added)
                   .error == 0;
      before = call.blocks->before(number, block);
      const bool again = before == AddedBlocks::Before::None || before == AddedBlocks::Before::Unsure;
      return !again || call.blocks->add(number, block) == 0;
    };
  const int rc = formats::mo1::addMo1Order(order, append, &written);
  if (!written.refusal.empty() || call.checkOnly) return {false, {}, {}, written.refusal};
  // An order that is not sent whole is not in the file either.
  if (rc != 0) return {};
  SendFileWritten w{true, written.block};
  static_assert(static_cast<int>(AddedBlocks::Before::Delivered) ==
                static_cast<int>(SendFileWritten::Earlier::Delivered));
  if (before == AddedBlocks::Before::Unsure)
    w.warning = config::text(12453, {number, call.fileName});
  else
    w.earlier = static_cast<SendFileWritten::Earlier>(before);
  return w;
}

SendFileWritten writeB2b(order::Order_Header& order, SendFileCall& call) {
  formats::b2boptic::DocumentCall b2b;
  b2b.cFile = call.checkOnly ? std::string() : call.fileName;
  b2b.oIni = pub().oLensIni;
  b2b.cSection = call.section;
  const formats::b2boptic::DocumentWritten w = formats::b2boptic::write_XML_B2B(order, b2b);
  return {w.written, w.written ? w.text : std::string(), {}, w.refusal};
}

// One "ORDER" record per order; the run's first one starts the file afresh,
// the others follow it, so a file transfer loses none.
SendFileWritten writeVca(order::Order_Header& order, SendFileCall& call) {
  const platform::FieldCheck check;
  auto record = formats::vca::VCA_Header::create();
  // With each side's lens the centration labels give the segment's and the
  // optical centre's places; the import reads them back by the same lens.
  const bool set = formats::vca::setCentredOrder(*record, order) == 0;
  SendFileWritten w;
  if (set) {
    formats::vca::VcaTagSet tags = record->GetTagArray("ORDER");
    formats::vca::addFitPointTag(tags);
    w.text = record->GenerateVCA(&tags, "ORDER");
  }
  w.refusal = check.refusal();
  if (!set || check.refused() || call.checkOnly) {
    w.text.clear();
    return w;
  }
  w.written = writeRecord(platform::hostPath(call.fileName), w.text, !call.started);
  return w;
}

platform::NamedTable<SendFileWriter>& table() {
  static platform::NamedTable<SendFileWriter> t{
      {"EDIFACT", writeEdifact}, {"TRFMO1", writeMo1}, {"XMLB2B", writeB2b}, {"VCA", writeVca}};
  return t;
}

}  // namespace

SendFileWriter sendFileWriter(std::string_view format) { return table().find(format); }

SendFileWritten closeSendFile(std::string_view format, const SendFileCall& call) {
  if (format != "EDIFACT") return {true};
  SendFileWritten w;
  w.text = formats::edifact::interchangeEnd(call.counter);
  w.written = writeRecord(platform::hostPath(call.fileName), w.text, false);
  return w;
}

SendFileArchive sendFileArchive(std::string_view format) {
  static constexpr std::pair<std::string_view, SendFileArchive> kArchives[] = {{"EDIFACT", {"EDI", false}},
                                                                               {"TRFMO1", {"MO1", false}},
                                                                               {"XMLB2B", {"XML", true}},
                                                                               {"VCA", {"VCA", false}}};
  for (const auto& [name, archive] : kArchives)
    if (name == format) return archive;
  return {};
}

bool sendFileReplaced(std::string_view format) { return format != "TRFMO1"; }

SendFileWriter replaceSendFileWriter(std::string_view format, SendFileWriter writer) {
  return table().replace(format, std::move(writer));
}

}  // namespace orv::transfer
