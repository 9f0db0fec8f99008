#pragma once
// Kept for tests written against the old name; new tests include support/TemporaryDirectory.h.
#include "support/TemporaryDirectory.h"
using testsupport::TemporaryDirectory;
