#pragma once
// The delivery window of a catalogue entry (lens type or option), one rule
// for every store: an entry is offered only while today lies within it.

namespace orv::catalogue {

// Whether an entry is delivered today: its delivery window, each end a
// yyyymmdd number (0: open), holds today.
bool deliveredToday(double from, double to);

}  // namespace orv::catalogue
