/*
 * Checks that a bare engine starts and runs two frames.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
TEST(Smoke, Builds) { engine::Engine e; e.RunFrames(2, 0.016f); }
