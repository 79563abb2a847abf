// CInstanceChecker: keeps a program to one running copy and lets a second copy activate the first.
#ifndef VELMORA_INSTANCECHECKER_H
#define VELMORA_INSTANCECHECKER_H

#include <afxwin.h>
#include <afxmt.h>

class CInstanceChecker : public CObject
{
    // Construction
public:
    explicit CInstanceChecker(LPCTSTR lpszName);
    virtual ~CInstanceChecker();

    // Operations
public:
    // TRUE when another copy has published its window. When another copy holds the instance
    // mutex but has not published yet (it is still starting), waits a while for its window: TRUE
    // once it is published or when the wait ends first, FALSE when that copy ends meanwhile.
    BOOL IsOtherInstanceRunning();
    // Restores and brings to the front the published window; its handle, or 0 when none.
    HWND ActivateOtherInstance();
    // Publishes GetWindowToPublish() for later copies; kept until this checker goes.
    BOOL PublishWindow();
    void ReleaseLock();

    // Overridables
public:
    virtual CString GetMappingName() const;
    virtual HWND GetWindowToPublish() const;

    // Implementation
protected:
    CMutex m_dataLock;
    HANDLE m_hInstanceMutex;
    CSingleLock* m_pActiveLock;
    CString m_strName;
    HANDLE m_hPublished;
    BOOL m_bMutexExisted;   // the instance mutex was there before this checker made it
    DWORD m_dwStartingWait; // ms to wait for the window of a copy that is starting

    BOOL IsPublished() const;
    // TRUE while another process has the instance mutex open.
    BOOL IsMutexHeldElsewhere();
};

#endif // VELMORA_INSTANCECHECKER_H
