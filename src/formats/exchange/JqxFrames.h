#pragma once
// The JQX edition's frame catalogue: three ";"-separated text files of the
// customer firm into the SQL frame table sales_frame, with the functions that
// fill a frame record's shape, edge, colour and reference columns.
#include <string>
#include <string_view>

namespace orv::data {
class RecordObject;
}
namespace orv::platform {
class FunctionRegistry;
class StatusWindow;
}  // namespace orv::platform
namespace orv::shape::tracer {
class VQ_TracerConvert;
}

namespace orv::formats::exchange {

// A code from the catalogue that may name a file: no separators, no drive,
// no "..", no wildcards.
bool isSafeCatalogueCode(std::string_view code);

// The shape columns from the model's ".pfr" file in folder (a prefix ending
// with "\"); a shape that is not found is noted in "NotFoundForm.txt".
void IMPORTSHAPE(const std::string& folder, data::RecordObject& record,
                 shape::tracer::VQ_TracerConvert& convert);
// Edge and bevel columns from the commercial text's keywords.
void SETFRAMETYPE(std::string_view commercial, data::RecordObject& record);
std::string GETCOLORTEXT(std::string_view commercial);
std::string GETFREFERENCE(const data::RecordObject& record);
// Field 2 of the first "REPLACE;" line of the info text, else the item number.
std::string JQX_GETREPLACEMENTCODE(std::string_view info, std::string_view itemNo);

// The catalogue of the folder [PATH] FRAMEIMPORT of MEROVANT.INI; false when
// the frame file is missing or the server cannot be reached.
bool JQX_GETFRAME();
// The import itself, on a connection of its own: false when the server
// cannot be reached.
bool importFrameCatalogue(const std::string& folder, long long startNumber, platform::StatusWindow& status);

// The description of an ordered frame from the DBF catalogue (collection,
// model, colour or the replacement-lens note) and, in formText, the form of
// the ordered shape; descr when the frame is not in the catalogue. A look-up
// the catalogue's index could not answer (another program rebuilding it) is
// no "not in the catalogue": error, when given, then has the user's words
// (else cleared), and the texts are no description.
std::string JQX_GETFRAMEDESCR(const std::string& supplier, const std::string& frameNo,
                              const std::string& descr, const std::string& shapeId, std::string& formText,
                              bool replace, std::string* error = nullptr);
// The frames of "TEMPLATE.TXT", cut into rows by IMPORTBSTEMPLATE, into
// sales_frame.
bool JQX_ADDBSFRAMEDATA();

// A frame record's number is taken again this often when another
// workstation took it first.
constexpr int kFrameNumberAttempts = 50;

void registerJqxFrameFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::formats::exchange
