#pragma once

// Makes X errors survivable in a program that shows windows without being a
// framework application (a headless host, a test binary): Xlib's default
// handler ends the process at the first protocol error, and windows come and
// go on a bare X server in ways that produce harmless ones. Installs a handler
// that reports each kind of error once and carries on, and makes Xlib safe for
// the threads a plug-in may start. Call it before anything talks to X.
namespace XErrorTrap
{
void install();

// How many X errors have arrived since install().
int numErrors();
} // namespace XErrorTrap
