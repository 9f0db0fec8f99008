// Includes the one header that the build names: the layer tests compile it against a layer that must not see
// that header (the build fails) and against one that must (it compiles).
#include LAYER_PROBE_HEADER
