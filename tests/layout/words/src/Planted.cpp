// Reads the file.
int a = 1;  // 2 blanks
// 3
int b;
// Steps 4 to 6: the rest
// as the Part says
// 7 The last one.
int c = 2;  // 60
