// A caption that only reads like a statement: "select a lens"
const char* caption = "Select the lens";
