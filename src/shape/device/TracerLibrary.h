#pragma once
// The binding to the maker's tracer library "VQTRACERLIB.DLL": one function
// per export. The library is loaded by full path through the program's
// loader and stays loaded from VQLOADDLL to the matching VQUNLOADDLL, so the
// link behind a handle survives between calls. A missing library or export
// gives a neutral failure: 0 (never the success value 1).
#include <string>
#include <string_view>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::device {

constexpr std::string_view kTracerLibrary = "VQTRACERLIB.DLL";

// Text buffers: the library gets size + 1 bytes, the caller's text first and
// zeros behind it; the size is passed unchanged. Afterwards the buffer holds
// the size bytes the library left (VQGETRAW: the raw bytes; the other text
// buffers: up to the first zero byte).
int VQLOADDLL(std::string_view cTracerTyp);
int VQUNLOADDLL(int nHandle);
int VQOPEN(int nHandle);
int VQCLOSE(int nHandle);
int VQGETVCA(int n1, std::string& cBuffer, int n3, int n4, int n5, int n6);
int VQGETRAW(int nHandle, std::string& cBuffer, int nSize);
int VQREADTRACER(int nHandle);
int VQSETTRACER(int n1, int n2);
int VQSETREADTIMEOUT(int n1, int n2);
int VQGETREADTIMEOUT(int n1);
int VQGETSERCOMPORT(int n1, std::string& cBuffer, int n3);
int VQGETSERBAUDRATE(int n1);
int VQGETSERFLOWCONTROL(int n1);
int VQGETSERPARITY(int n1);
int VQGETSERDATABITS(int n1);
int VQGETSERSTOPBITS(int n1);
int VQSETSERCOMPORT(int nHandle, std::string_view cPort);
int VQSETSERBAUDRATE(int nHandle, int nBaud);
int VQSETSERFLOWCONTROL(int nHandle, int nFlow);
int VQSETSERPARITY(int nHandle, int nParity);
int VQSETSERDATABITS(int nHandle, int nBits);
int VQSETSERSTOPBITS(int nHandle, int nBits);
int VQSETIPFILTER(int nHandle, std::string_view cIp, std::string_view cSerial);
int VQGETERRORSTRING(int nHandle, std::string& cBuffer, int nSize);
int VQGETERRORCODE();
int VQGETREASONCODE();

// Loads held by VQLOADDLL and not yet released (tests).
int tracerLibraryLoads();

void registerTracerLibraryFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::device
