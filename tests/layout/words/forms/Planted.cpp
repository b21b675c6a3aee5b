// With the boxes made in step 7 the filters exist.
// ---- block 5 and 6: the strip and the logo ----
// ---- phase 13 ----
// STEP 2 runs first.
int x = 1;  // as a Part says
// Part 12.3 asks for it.
const char* name = "keeps step 7 letters";
// Blocks 5 to 7 of the design.
