#pragma once
// Which page and field a failed order check points to.

namespace orv::windows::order {

// Frame data (page "FRAME", no field focus), shape and centration data
// (page "FORM", the shape page's focus) and everything else (page "LENS").
enum class ErrorGroup { Frame, Shape, Lens };
// Without a frame shape every code belongs to the lens data.
ErrorGroup errorGroup(int code, bool hasShape);

}  // namespace orv::windows::order
