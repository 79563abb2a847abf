// The time-zone file the build ships, read as both programs read it and run through the zone
// clock the desktop clock draws with: north and south of the equator, daylight saving starts and
// ends at the minute the time-zone database gives (the database's own reading of these moments is
// checked by the zone table's test).
#include <gtest/gtest.h>

#include "TimeZoneInfo.h"
#include "ZoneFile.h"
#include "ZoneRules.h"
#include "ZoneTime.h"

#include <vector>

#ifdef VELMORA_TZ_FILE
namespace
{
SYSTEMTIME Utc(WORD year, WORD month, WORD day, WORD hour, WORD minute)
{
    SYSTEMTIME st = {year, month, 0, day, hour, minute, 0, 0};
    return st;
}

// Minutes east of UTC that the zone's clock shows at a moment.
LONG ShownOffset(const TIME_ZONE_INFORMATION& zone, const SYSTEMTIME& utc)
{
    COleDateTime shown = GetZoneTime(zone, utc);
    COleDateTime at(utc.wYear, utc.wMonth, utc.wDay, utc.wHour, utc.wMinute, 0);
    return (LONG)((shown - at).GetTotalMinutes() + (shown >= at ? 0.5 : -0.5));
}

// A zone of the shipped file and the offset its clock shows at a moment.
struct Moment
{
    const char* zone;
    SYSTEMTIME utc;
    LONG offset;
};

void ExpectShownOffsets(const std::vector<Moment>& moments)
{
    CObArray zones;
    CException* pError = NULL;
    CFile file;
    ASSERT_EQ(zoneFileOpened, OpenZoneFile(VELMORA_TZ_FILE, file, &pError)) << VELMORA_TZ_FILE;
    ASSERT_TRUE(ReadZoneList(file, zones, &pError)) << VELMORA_TZ_FILE;
    for (const Moment& m : moments)
    {
        int index = FindZoneByName(zones, m.zone);
        EXPECT_GE(index, 0) << m.zone;
        if (index < 0)
            continue;
        const TIME_ZONE_INFORMATION& zone = ((CTimeZoneInfo*)zones.GetAt(index))->m_tzi;
        EXPECT_EQ(m.offset, ShownOffset(zone, m.utc)) << m.zone << " " << m.utc.wMonth << "/" << m.utc.wDay
                                                      << " " << m.utc.wHour << ":" << m.utc.wMinute;
    }
    DeleteZones(zones);
}
} // namespace

TEST(ShippedZones, ChangesComeWhenTheDatabaseSays)
{
    struct Case
    {
        const char* zone;
        SYSTEMTIME utc; // the first minute of the new offset
        LONG before, after;
    } cases[] = {
        {"(GMT-09:00) Anchorage", Utc(2026, 11, 1, 10, 0), -480, -540},
        {"(GMT-09:00) Anchorage", Utc(2027, 3, 14, 11, 0), -540, -480},
        {"(GMT+01:00) Berlin", Utc(2027, 10, 31, 1, 0), 120, 60},
        {"(GMT+01:00) Berlin", Utc(2027, 3, 28, 1, 0), 60, 120},
        {"(GMT+10:00) Sydney", Utc(2027, 4, 3, 16, 0), 660, 600},
        {"(GMT+10:00) Sydney", Utc(2027, 10, 2, 16, 0), 600, 660},
        {"(GMT+12:00) Auckland", Utc(2027, 4, 3, 14, 0), 780, 720},
        {"(GMT+10:30) Lord Howe", Utc(2027, 4, 3, 15, 0), 660, 630},
    };
    std::vector<Moment> moments;
    for (const Case& c : cases)
    {
        SYSTEMTIME minuteBefore = c.utc;
        minuteBefore.wMinute = (WORD)(c.utc.wMinute == 0 ? 59 : c.utc.wMinute - 1);
        if (c.utc.wMinute == 0)
            minuteBefore.wHour--;
        moments.push_back({c.zone, minuteBefore, c.before});
        moments.push_back({c.zone, c.utc, c.after});
    }
    ExpectShownOffsets(moments);
}

TEST(ShippedZones, ChangesOutsideTheirDayComeOnThatDay)
{
    // Where a change lies outside its day in standard local time, the zone changes on the day the
    // database names, late or early by as much as the change lies outside it, in the years in
    // which the day before or after the rule's weekday lies in another week of the month.
    ExpectShownOffsets({
        // Midnight daylight time is 23:00 on Saturday: standard time from Sunday 00:00 on.
        {"(GMT+02:00) Beirut", Utc(2026, 10, 24, 21, 30), 180},
        {"(GMT+02:00) Beirut", Utc(2026, 10, 24, 22, 0), 120},
        {"(GMT+02:00) Beirut", Utc(2026, 10, 31, 12, 0), 120},
        {"(GMT-02:00) Nuuk", Utc(2026, 3, 29, 2, 0), -60},
        {"(GMT-02:00) Nuuk", Utc(2026, 10, 25, 2, 0), -120},
        // 24:00 on the first Saturday of September: its last minute.
        {"(GMT-04:00) Santiago", Utc(2030, 9, 8, 3, 58), -240},
        {"(GMT-04:00) Santiago", Utc(2030, 9, 8, 3, 59), -180},
        // 26:00 on the fourth Thursday of March.
        {"(GMT+02:00) Jerusalem", Utc(2030, 3, 28, 21, 58), 120},
        {"(GMT+02:00) Jerusalem", Utc(2030, 3, 28, 21, 59), 180},
        {"(GMT+02:00) Jerusalem", Utc(2030, 3, 29, 12, 0), 180},
    });
}
#endif
