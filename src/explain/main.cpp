// lossless-join-explain: shows, step by step, how the chase decides whether a decomposition
// is lossless-join, and proves a lossy verdict with a counterexample relation.
#include "explain/explain_tool.h"

int main(int argc, char** argv) { return lossless::runExplainTool(argc, argv); }
