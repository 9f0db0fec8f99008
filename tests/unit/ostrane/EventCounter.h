#pragma once
// Kept for tests written against the old name; new tests include support/EventCounter.h.
#include "support/EventCounter.h"
namespace ostrane::test { using EventCounter = testsupport::EventCounter; }
