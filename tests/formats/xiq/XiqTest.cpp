/*
 * Holds a single empty placeholder test that passes without checking anything.
 */
#include <gtest/gtest.h>
TEST(Xiq, Placeholder) {}
