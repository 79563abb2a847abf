// The per-thread state: made on a thread's first use, freed with the thread.
#include "AfxThreadState.h"

AFX_THREAD_STATE::AFX_THREAD_STATE()
    : m_pmapHWND(NULL), m_pmapHMENU(NULL), m_pmapHGDIOBJ(NULL), m_pmapHDC(NULL), m_pmapHIMAGELIST(NULL),
      pWndInit(NULL), hHookOldCbtFilter(NULL), pThread(NULL), nWaitCursorCount(0),
      hcurWaitCursorRestore(NULL), nMsgLast(0), hLockoutNotifyWindow(NULL), pSheetBeingCreated(NULL),
      pfnFilterToolTipMessage(NULL), pToolTip(NULL), nLastHit(-1), pfnForgetToolTipWindow(NULL),
      pfnTermToolTips(NULL)
{
    memset(&lastSentMsg, 0, sizeof(lastSentMsg));
    memset(&msgLastMouse, 0, sizeof(msgLastMouse));
    memset(&lastInfo, 0, sizeof(lastInfo));
    memset(msgCache, 0, sizeof(msgCache));
}

AFX_THREAD_STATE::~AFX_THREAD_STATE()
{
    // Temporaries of every kind first, as a temporary may hold another kind's temporary.
    DeleteTempMaps();
    for (size_t i = 0; i < m_handleMaps.size(); i++)
        delete m_handleMaps[i];
}

void AFX_THREAD_STATE::DeleteTempMaps()
{
    for (size_t i = 0; i < m_handleMaps.size(); i++)
        m_handleMaps[i]->DeleteTemp();
}

void AFX_THREAD_STATE::DoWaitCursor(int nCode)
{
    HCURSOR hcurWait = ::LoadCursor(NULL, IDC_WAIT);
    nWaitCursorCount += nCode;
    if (nWaitCursorCount > 0)
    {
        HCURSOR hcurPrev = ::SetCursor(hcurWait);
        if (nCode > 0 && nWaitCursorCount == 1)
            hcurWaitCursorRestore = hcurPrev;
    }
    else
    {
        nWaitCursorCount = 0;
        ::SetCursor(hcurWaitCursorRestore);
    }
}

namespace
{

// The state lives in a TLS slot of the system's, not in a thread_local variable: the compiler's
// thread_local storage of a thread is freed before the destructors of its thread_local objects
// run, so a holder that kept the pointer itself would read freed memory when its thread ends.
DWORD StateSlot()
{
    static const DWORD dwSlot = ::TlsAlloc();
    return dwSlot;
}

// Marks the slot of a thread whose state has gone.
AFX_THREAD_STATE* const kGone = reinterpret_cast<AFX_THREAD_STATE*>(1);

// Frees the thread's state when the thread ends. Its destructor reads nothing of its own storage.
// An object that outlives the state (a static object destroyed after the main thread's state)
// gets a fresh state that is then never freed, rather than one already gone.
struct CThreadStateReaper
{
    ~CThreadStateReaper()
    {
        AFX_THREAD_STATE* pState = static_cast<AFX_THREAD_STATE*>(::TlsGetValue(StateSlot()));
        // Marked first: destructors run from here must not make this thread a new state here.
        ::TlsSetValue(StateSlot(), kGone);
        if (pState != kGone)
            delete pState;
    }
    // The first use of the thread's object is what registers its destructor.
    void Arm() { m_bArmed = true; }
    volatile bool m_bArmed;
};

thread_local CThreadStateReaper t_reaper;

} // namespace

AFX_THREAD_STATE* AFXAPI AfxGetThreadState()
{
    AFX_THREAD_STATE* pState = static_cast<AFX_THREAD_STATE*>(::TlsGetValue(StateSlot()));
    if (pState != NULL && pState != kGone)
        return pState;
    BOOL bFirst = pState == NULL;
    pState = new AFX_THREAD_STATE;
    ::TlsSetValue(StateSlot(), pState);
    if (bFirst)
        t_reaper.Arm(); // registers the thread's end
    return pState;
}
