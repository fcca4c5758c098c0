// The precompiled headers of the test binaries are built with this (otherwise empty) source: see
// tests/CMakeLists.txt.
