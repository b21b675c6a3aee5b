// A part of the name: the part after the last separator, part of the file.
// The stepper moves in steps of 0.25; step the value up, one step at a time.
// The overshoot goes on from the bottom: with step 1 the number after max is min.
// Four passes (steps 4, 2, 1, 0.5 mm) and an addition step 0.75.
// step 2*i descends into child i; {"step 0x80"}, {"step 08 lowers"}
// 512-byte blocks, block 0 the header; the crib block 9th; a step 2 apart.
struct Part {
  int n;
};
int size(const Part& p);
const char* cSupplier = "";  // name part 1
// The phases of create and the refraction steps; LensSteps.h.
