// Compiles the precompiled framework headers; the project's targets reuse them.
