// What a state load makes of the plug-in's own announcements of its mute and
// solo switches: an echo of one from before the load is refused once, and the
// loaded value is to be told again; a load that met an announcement under way
// has all loaded switches told again.
#include "LaneSwitchAnnouncements.h"

#include <gtest/gtest.h>

namespace
{
using Values = LaneSwitchAnnouncements::Values;

constexpr Values laneBSolo { 1, 0, 1, 1, 0, 1, 0, 0 };

Values onlySwitch (int switchNumber, float value)
{
    Values values;
    values.fill (-1.0f);
    values[static_cast<size_t> (switchNumber)] = value;
    return values;
}
} // namespace

TEST (LaneSwitchAnnouncements, AnEchoOfAnAnnouncementBeforeALoadIsRefusedOnce)
{
    LaneSwitchAnnouncements announcements;

    {
        const LaneSwitchAnnouncements::Scope announcing (announcements);
        announcements.noteAnnounced (0, 0.0f); // mute A off, loaded on
        announcements.noteAnnounced (2, 1.0f); // mute C on, as loaded
    }

    const auto after = announcements.loadEnds (announcements.loadBegins(), laneBSolo);
    EXPECT_FALSE (after.announcedMeanwhile);
    EXPECT_TRUE (after.awaitsEchoes);

    Values again {};
    EXPECT_FALSE (announcements.takeToAnnounceAgain (again)) << "nothing to tell until an echo comes";
    EXPECT_FALSE (announcements.refusesEcho (2, 0.0f)) << "never announced as 0";
    EXPECT_FALSE (announcements.refusesEcho (0, 1.0f)) << "the loaded value is no echo";
    EXPECT_TRUE (announcements.refusesEcho (0, 0.0f));
    EXPECT_FALSE (announcements.refusesEcho (0, 0.0f)) << "refused once";

    ASSERT_TRUE (announcements.takeToAnnounceAgain (again));
    EXPECT_EQ (again, onlySwitch (0, 1.0f));
    EXPECT_FALSE (announcements.takeToAnnounceAgain (again));
}

TEST (LaneSwitchAnnouncements, NoEchoIsAwaitedAfterTheGuardOrANewAnnouncement)
{
    for (const bool settled : { true, false })
    {
        SCOPED_TRACE (settled ? "guard ended" : "announced again");
        LaneSwitchAnnouncements announcements;
        announcements.noteAnnounced (5, 0.0f); // solo B off, loaded on
        announcements.loadEnds (announcements.loadBegins(), laneBSolo);

        if (settled)
            announcements.settle();
        else
            announcements.noteAnnounced (5, 0.0f);

        EXPECT_FALSE (announcements.refusesEcho (5, 0.0f));
    }
}

TEST (LaneSwitchAnnouncements, ALoadDuringAnAnnouncementHasEverySwitchToldAgain)
{
    LaneSwitchAnnouncements announcements;
    Values again {};

    {
        const LaneSwitchAnnouncements::Scope announcing (announcements);
        EXPECT_TRUE (announcements.loadEnds (announcements.loadBegins(), laneBSolo).announcedMeanwhile)
            << "begun during it";
    }

    ASSERT_TRUE (announcements.takeToAnnounceAgain (again));
    EXPECT_EQ (again, laneBSolo);

    const auto begun = announcements.loadBegins();
    {
        const LaneSwitchAnnouncements::Scope announcing (announcements);
    }
    EXPECT_TRUE (announcements.loadEnds (begun, laneBSolo).announcedMeanwhile) << "one ran while it loaded";
    EXPECT_FALSE (announcements.loadEnds (announcements.loadBegins(), laneBSolo).announcedMeanwhile) << "none since";
}
