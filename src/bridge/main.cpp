// corvalinde-mcp: the console program that AI clients start as their MCP
// server over standard input and output; it relays each line to the running
// design program.

#include "bridge/request_loop.h"

int main() { return vq::bridge::bridge_main(); }
