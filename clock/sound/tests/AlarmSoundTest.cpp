// Alarm sounds: which files go to the sequencer, what Silence Alarm stops, the CD device's life,
// and MCI failures, against recording stand-ins of MCI and PlaySound.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "AlarmSound.h"
#include "MciDevice.h"
#include "SoundServices.h"
#include "VirtualSlots.h"

namespace
{
// Serves as both services and logs each command as short text, so a test can compare a whole
// sequence as one string. bDisc answers the ready query, a nonzero nOpenError fails every open,
// and ids are handed out from 10 upward (first open 10, second 11).
class CRecordingSound : public IMciService, public IPlaySoundService
{
public:
    std::vector<std::string> log;
    BOOL bDisc = TRUE;
    MCIERROR nOpenError = 0;
    MCIDEVICEID idNext = 10;
    MCIDEVICEID idCd = 0; // the CD device while it is open: it refuses a second open without sharing

    MCIERROR SendCommand(MCIDEVICEID id, UINT uMsg, DWORD_PTR dwFlags, DWORD_PTR dwParam) override
    {
        std::string s;
        switch (uMsg)
        {
        case MCI_OPEN: {
            MCI_OPEN_PARMSA* p = (MCI_OPEN_PARMSA*)dwParam;
            BOOL bCd = !(dwFlags & MCI_OPEN_ELEMENT);
            s = bCd ? "open cd" : std::string("open ") + p->lpstrElementName;
            MCIERROR nError = nOpenError;
            // A nonzero nOpenError fails sequencer and CD opens alike. The CD device also refuses
            // an open without sharing while it is still open, with MCIERR_MUST_USE_SHAREABLE.
            if (bCd && idCd != 0 && !(dwFlags & MCI_OPEN_SHAREABLE))
                nError = MCIERR_MUST_USE_SHAREABLE;
            if (nError != 0)
            {
                log.push_back(s + " failed");
                return nError;
            }
            p->wDeviceID = idNext++;
            if (bCd)
                idCd = p->wDeviceID;
            log.push_back(s + " as " + std::to_string(p->wDeviceID));
            return 0;
        }
        case MCI_STATUS: {
            MCI_STATUS_PARMS* p = (MCI_STATUS_PARMS*)dwParam;
            // Every status item other than ready answers 4:30:10 as MSF. PlayCdTrack reads this as
            // the track's length, so a play on track 3 ends at TMSF 3:4:30:10.
            p->dwReturn = p->dwItem == MCI_STATUS_READY ? bDisc : MCI_MAKE_MSF(4, 30, 10);
            return 0;
        }
        case MCI_PLAY: {
            MCI_PLAY_PARMS* p = (MCI_PLAY_PARMS*)dwParam;
            s = "play " + std::to_string(id);
            // The range is logged only when MCI_FROM is passed, so a play from the current place
            // logs as a bare "play N".
            if (dwFlags & MCI_FROM)
                s += " " + std::to_string(p->dwFrom) + "-" + std::to_string(p->dwTo);
            break;
        }
        case MCI_STOP:
            s = "stop " + std::to_string(id);
            break;
        case MCI_CLOSE:
            s = "close " + std::to_string(id);
            if (id == idCd)
                idCd = 0;
            break;
        case MCI_SEEK:
            s = "seek " + std::to_string(id);
            break;
        // MCI_SET is answered without a log entry, which keeps time-format changes out of the
        // expected strings.
        case MCI_SET:
            return 0;
        }
        log.push_back(s);
        return 0;
    }
    void ShowError(MCIERROR n) override { log.push_back("error box " + std::to_string(n)); }
    BOOL PlaySound(LPCSTR psz, DWORD dwFlags) override
    {
        log.push_back(psz == NULL ? std::string("purge")
                                  : "wave " + std::string(psz) + ((dwFlags & SND_ASYNC) ? " async" : ""));
        return TRUE;
    }
};

// Installs rec for both services and removes it again on destruction. Each test declares it before
// its CAlarmSound, so it outlives the sound and the destructor's stop and close commands still
// land in rec.log.
struct CInstalled
{
    CRecordingSound rec;
    CInstalled()
    {
        SetMciService(&rec);
        SetPlaySoundService(&rec);
    }
    ~CInstalled()
    {
        SetMciService(NULL);
        SetPlaySoundService(NULL);
    }
    // Joins the entries with "; ", in the order they were sent.
    std::string Log() const
    {
        std::string s;
        for (const std::string& x : rec.log)
            s += (s.empty() ? "" : "; ") + x;
        return s;
    }
};
} // namespace

// Only the last three letters count, and case does not matter. So "MID" on its own qualifies,
// "e.midi" ends in "IDI" and fails, and "id" and "" are too short to be read.
TEST(AlarmSound, NamesThatGoToTheSequencer)
{
    struct Case
    {
        const char* pszName;
        BOOL bMidi;
    } cases[] = {{"a.mid", TRUE},   {"B.Mid", TRUE},  {"c.rmi", TRUE},         {"d.RMI", TRUE},
                 {"e.midi", FALSE}, {"f.wav", FALSE}, {"Default Beep", FALSE}, {"id", FALSE},
                 {"", FALSE},       {"MID", TRUE}};
    for (const Case& c : cases)
        EXPECT_EQ(c.bMidi, CAlarmSound::IsMidiName(c.pszName)) << c.pszName;
}

TEST(AlarmSound, WavesMidiAndSilence)
{
    CInstalled s;
    {
        CAlarmSound sound;
        sound.PlayAlarmSound("ding");
        sound.PlayAlarmSound("one.mid");
        // A second MIDI alarm closes the first before it opens its own file.
        sound.PlayAlarmSound("two.MID");
        sound.StopAlarmSound();
    }
    // StopAlarmSound purges the waves, then stops the sequencer and seeks it back to the start
    // without closing it. The final "close 11" comes from the destructor.
    EXPECT_EQ("wave ding async; open one.mid as 10; play 10; close 10; open two.MID as 11; play 11; purge; "
              "stop 11; seek 11; close 11",
              s.Log());
}

TEST(AlarmSound, AFailedMidiOpenShowsTheErrorBoxOnce)
{
    CInstalled s;
    s.rec.nOpenError = MCIERR_DEVICE_OPEN;
    CAlarmSound sound;
    sound.PlayMidiFile("x.mid");
    // One failed open gives exactly one ShowError entry and leaves the sequencer closed, so
    // nothing plays after it.
    EXPECT_EQ("open x.mid failed; error box " + std::to_string(MCIERR_DEVICE_OPEN), s.Log());
    EXPECT_FALSE(sound.m_sequencer.IsOpen());
}

TEST(AlarmSound, TheCdDeviceIsClosedAfterItsNotifyOnFailureAndAtTheEnd)
{
    CInstalled s;
    {
        CAlarmSound sound;
        ASSERT_TRUE(sound.PlayCdTrack(3));
        // The range runs from the start of track 3 to the track length that the status answers.
        // StopAlarmSound then only stops the device, and OnMciNotify stops it again and closes it.
        EXPECT_EQ("open cd as 10; play 10 " + std::to_string(MCI_MAKE_TMSF(3, 0, 0, 0)) + "-" +
                      std::to_string(MCI_MAKE_TMSF(3, 4, 30, 10)),
                  s.Log());
        s.rec.log.clear();
        sound.StopAlarmSound();
        sound.OnMciNotify();
        EXPECT_EQ("purge; stop 10; stop 10; close 10", s.Log());
        EXPECT_FALSE(sound.m_cd.IsOpen());

        // No disc: nothing plays, nothing is shown, and the device does not stay open.
        s.rec.log.clear();
        s.rec.bDisc = FALSE;
        EXPECT_FALSE(sound.PlayCdTrack(1));
        // With no disc, IsReady fails and the device is closed at once, without an error entry.
        EXPECT_EQ("open cd as 11; close 11", s.Log());

        // Still playing at the end of the program.
        s.rec.bDisc = TRUE;
        ASSERT_TRUE(sound.PlayCdTrack(2));
        s.rec.log.clear();
    }
    // The destructor's CloseCd stops and closes device 12, which was still playing.
    EXPECT_EQ("stop 12; close 12", s.Log());
}

TEST(AlarmSound, ASecondTrackWhileOneStillPlaysLeavesTheFirstPlaying)
{
    // The device is opened without sharing: the second alarm's open fails, nothing is stopped or
    // closed, and the first track plays on until its notification closes the device.
    CInstalled s;
    CAlarmSound sound;
    ASSERT_TRUE(sound.PlayCdTrack(3));
    s.rec.log.clear();
    EXPECT_FALSE(sound.PlayCdTrack(5));
    EXPECT_EQ("open cd failed", s.Log());
    EXPECT_TRUE(sound.IsCdPlaying());
    // The failed open leaves m_cd on device 10, so the notification still closes the first track's
    // device.
    EXPECT_EQ(10u, sound.m_cd.GetDeviceId());
    s.rec.log.clear();
    sound.OnMciNotify();
    EXPECT_EQ("stop 10; close 10", s.Log());
    EXPECT_TRUE(sound.PlayCdTrack(5)) << "once it is closed, the next track plays";
}

// Pins the six operations to slots 0 through 5 in their declared order. Reordering or adding a
// virtual member in front of them makes this fail.
TEST(MciDevice, TheSixOperationsHoldTheFirstPlacesOfTheVirtualTable)
{
    auto slot = [](auto pmf) { return VirtualSlot<CMciDevice>(pmf); };
    EXPECT_EQ(0, slot(&CMciDevice::Open));
    EXPECT_EQ(1, slot(&CMciDevice::OpenByType));
    EXPECT_EQ(2, slot(&CMciDevice::Close));
    EXPECT_EQ(3, slot(&CMciDevice::GetStatus));
    EXPECT_EQ(4, slot(&CMciDevice::GetMode));
    EXPECT_EQ(5, slot(&CMciDevice::GetInfo));
}
