// The real multimedia calls, and the recording stand-in that VELMORA_SOUND_LOG selects.
#include "SoundServices.h"

#include <stdio.h>

namespace
{
// Services put in place by the setters below. While one is NULL, the getter chooses between the
// real calls and the recording ones by the environment each time it is called.
IMciService* g_pMci = NULL;
IPlaySoundService* g_pPlaySound = NULL;
IMciErrorReporter* g_pErrorReporter = NULL;

class CRealMci : public IMciService
{
public:
    MCIERROR SendCommand(MCIDEVICEID idDevice, UINT uMsg, DWORD_PTR dwFlags, DWORD_PTR dwParam) override
    {
        return ::mciSendCommandA(idDevice, uMsg, dwFlags, dwParam);
    }
    // Without a reporter set through SetMciErrorReporter, an MCI error is dropped and nothing is
    // shown.
    void ShowError(MCIERROR nError) override
    {
        if (g_pErrorReporter == NULL)
            return;
        char szText[256];
        // Both a code that mciGetErrorStringA cannot translate and an empty translation are
        // reported with the fixed text, so the reporter always gets a message.
        if (!::mciGetErrorStringA(nError, szText, sizeof(szText)) || szText[0] == '\0')
            lstrcpynA(szText, "Unknown Error", sizeof(szText));
        g_pErrorReporter->ReportMciError(nError, szText);
    }
};

class CRealPlaySound : public IPlaySoundService
{
public:
    BOOL PlaySound(LPCSTR pszSound, DWORD fdwSound) override
    {
        return ::PlaySoundA(pszSound, NULL, fdwSound);
    }
};

// GetEnvironmentVariableA returns 0 for a missing or empty variable, and the size it needs
// (terminator included) when the buffer is too small. So this is TRUE only for a non-empty value
// that fits: with nSize 8, "1" gives 1 and passes, while a ten-letter value gives 11 and fails.
BOOL GetEnv(LPCSTR pszName, char* pszOut, DWORD nSize)
{
    DWORD n = ::GetEnvironmentVariableA(pszName, pszOut, nSize);
    return n > 0 && n < nSize;
}

// The log file is opened, appended to and closed for each line, so every line is on disk at once.
// With the variable unset, or a file that cannot be opened, nothing is written.
void Log(const char* pszFormat, const char* pszText, unsigned long nValue)
{
    char szPath[MAX_PATH];
    if (!GetEnv("VELMORA_SOUND_LOG", szPath, sizeof(szPath)))
        return;
    FILE* pFile = fopen(szPath, "a");
    if (pFile == NULL)
        return;
    fprintf(pFile, pszFormat, pszText, nValue);
    fputc('\n', pFile);
    fclose(pFile);
}

// Device 1 is the sequencer, 2 the CD device; a CD is in the drive only when asked for. As the
// real device, the CD device opened without sharing refuses a second open until it is closed.
class CRecordingMci : public IMciService
{
public:
    CRecordingMci() : m_bCdOpen(FALSE) {}
    MCIERROR SendCommand(MCIDEVICEID idDevice, UINT uMsg, DWORD_PTR dwFlags, DWORD_PTR dwParam) override
    {
        switch (uMsg)
        {
        case MCI_OPEN: {
            MCI_OPEN_PARMSA* p = (MCI_OPEN_PARMSA*)dwParam;
            // An open that names an element is the sequencer opening a file. Any other open is
            // taken as the CD device.
            if (dwFlags & MCI_OPEN_ELEMENT)
            {
                Log("mci open sequencer %s%lu", p->lpstrElementName, 0);
                p->wDeviceID = 1;
            }
            else
            {
                if (m_bCdOpen && !(dwFlags & MCI_OPEN_SHAREABLE))
                {
                    Log("mci open cdaudio refused%s%lu", "", 0);
                    return MCIERR_MUST_USE_SHAREABLE;
                }
                Log("mci open cdaudio%s%lu", "", 0);
                p->wDeviceID = 2;
                m_bCdOpen = TRUE;
            }
            return 0;
        }
        case MCI_STATUS: {
            MCI_STATUS_PARMS* p = (MCI_STATUS_PARMS*)dwParam;
            char szCd[8];
            // A disc is reported only when VELMORA_SOUND_CD starts with '1'. The sequencer is
            // always ready, and any other status item answers the same fixed value.
            BOOL bDisc = GetEnv("VELMORA_SOUND_CD", szCd, sizeof(szCd)) && szCd[0] == '1';
            p->dwReturn = p->dwItem == MCI_STATUS_READY ? (idDevice == 2 ? bDisc : TRUE) : 0x00001E03;
            return 0;
        }
        case MCI_PLAY:
            Log("mci play %s%lu", "", idDevice);
            return 0;
        case MCI_STOP:
            Log("mci stop %s%lu", "", idDevice);
            return 0;
        case MCI_CLOSE:
            Log("mci close %s%lu", "", idDevice);
            // Closing device 2 clears the flag, so the next open without sharing succeeds.
            if (idDevice == 2)
                m_bCdOpen = FALSE;
            return 0;
        case MCI_SEEK:
            Log("mci seek %s%lu", "", idDevice);
            return 0;
        // Any other command, such as MCI_SET, succeeds and writes nothing.
        default:
            return 0;
        }
    }
    // Errors go only to the log: no reporter is called and no box is shown.
    void ShowError(MCIERROR nError) override { Log("mci error%s %lu", "", nError); }

private:
    BOOL m_bCdOpen;
};

class CRecordingPlaySound : public IPlaySoundService
{
public:
    BOOL PlaySound(LPCSTR pszSound, DWORD fdwSound) override
    {
        Log("PlaySound %s %lu", pszSound != NULL ? pszSound : "NULL", fdwSound);
        return TRUE;
    }
};

BOOL IsRecorded()
{
    char szPath[MAX_PATH];
    return GetEnv("VELMORA_SOUND_LOG", szPath, sizeof(szPath));
}
} // namespace

// An installed service always wins. The two built-in objects are function statics, so the
// recording one keeps its CD-open state from one call to the next until the program ends.
IMciService& GetMciService()
{
    static CRealMci real;
    static CRecordingMci recording;
    if (g_pMci != NULL)
        return *g_pMci;
    return IsRecorded() ? (IMciService&)recording : (IMciService&)real;
}

IPlaySoundService& GetPlaySoundService()
{
    static CRealPlaySound real;
    static CRecordingPlaySound recording;
    if (g_pPlaySound != NULL)
        return *g_pPlaySound;
    return IsRecorded() ? (IPlaySoundService&)recording : (IPlaySoundService&)real;
}

// Only the pointer is stored. The caller keeps ownership, must keep the object alive while it is
// installed, and restores the environment's choice by passing NULL.
void SetMciService(IMciService* pService)
{
    g_pMci = pService;
}

void SetPlaySoundService(IPlaySoundService* pService)
{
    g_pPlaySound = pService;
}

void SetMciErrorReporter(IMciErrorReporter* pReporter)
{
    g_pErrorReporter = pReporter;
}
