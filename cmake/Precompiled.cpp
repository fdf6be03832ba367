// The one source of the targets that make the shared precompiled headers (CMakeLists.txt,
// tests/CMakeLists.txt): the header is made from the target's flags, and a target needs a source.
