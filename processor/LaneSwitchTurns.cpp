/*
 * A load that began during a telling, or overlapped one, requests telling again.
 */
#include "LaneSwitchTurns.h"

bool LaneSwitchTurns::loadEnds (std::uint32_t begun) noexcept
{
    if ((begun & 1) == 0 && telling.load() == begun)
        return false;

    tellAgain = true;
    return true;
}
