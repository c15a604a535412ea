// The translation unit that compiles the test programs' shared precompiled
// header; it has nothing of its own.
