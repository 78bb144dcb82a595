#pragma once

// Common base of the live engine and the offline renderer.
class ZoMainEngBase
{
public:
    virtual ~ZoMainEngBase() = default;
};
