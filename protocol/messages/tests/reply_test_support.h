#pragma once
// Kept for the tests that include it by this name: the helpers live in
// TestSupport.h.

#include "test_support.h"
