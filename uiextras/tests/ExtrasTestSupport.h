// What the extras' test programs share beyond testsupport: a count of the heap blocks of one size
// that the program holds, for objects the code under test makes and should free itself, and a
// menu host that refuses every pop-up, as a frame that turns menus down does.
#ifndef VELMORA_EXTRASTESTSUPPORT_H
#define VELMORA_EXTRASTESTSUPPORT_H

#include "ORXPopupMenu.h"
#include "TestSupport.h"
#include "TestWindows.h"

#include <cstddef>

// While one lives, the program counts the blocks of exactly nSize bytes made with new and not yet
// deleted; a class's size counts its objects. One at a time.
class CLiveBlocks
{
public:
    explicit CLiveBlocks(size_t nSize);
    ~CLiveBlocks();
    CLiveBlocks(const CLiveBlocks&) = delete;
    CLiveBlocks& operator=(const CLiveBlocks&) = delete;

    long Count() const;
};

// Registered for its lifetime in front of every other host, it turns every menu down. With
// bCloseAtOnce it also closes each one before answering, so that the menu's windows are destroyed
// (and hear WM_DESTROY) while it is still being made, as Windows destroys a window whose creation
// failed; Wine only frees such a window.
class CRefusingMenuHost : public CORXMenuHost
{
public:
    explicit CRefusingMenuHost(BOOL bCloseAtOnce = FALSE) : m_bCloseAtOnce(bCloseAtOnce)
    {
        CORXServices::Register<CORXMenuHost>(this, CORXServices::rankFirst);
    }
    ~CRefusingMenuHost() { CORXServices::Unregister<CORXMenuHost>(this); }
    CRefusingMenuHost(const CRefusingMenuHost&) = delete;
    CRefusingMenuHost& operator=(const CRefusingMenuHost&) = delete;

    BOOL OnShowMenu(CORXPopupMenu* pMenu, BOOL& bApprove) override
    {
        bApprove = FALSE;
        if (m_bCloseAtOnce && pMenu->GetSafeHwnd() != NULL)
            pMenu->SendMessage(WM_CLOSE);
        return TRUE;
    }
    BOOL m_bCloseAtOnce;
};

// Runs open three times under a host that refuses every menu, and three times more under one that
// also closes each at once; answers how many blocks of nSize (a pop-up class's size) are left.
template <class Open> long BlocksLeftByRefusedMenus(size_t nSize, Open open)
{
    CLiveBlocks blocks(nSize);
    for (BOOL bCloseAtOnce : {FALSE, TRUE})
    {
        CRefusingMenuHost host(bCloseAtOnce);
        for (int i = 0; i < 3; i++)
        {
            open();
            PumpPending();
        }
    }
    return blocks.Count();
}

// What a window does for the pointer at ptClient when a shared cursor slot is still empty: whether
// it took WM_SETCURSOR, what it loaded into the slot and what it showed. The pointer and a slot
// another user had loaded are put back.
struct CCursorShown
{
    BOOL bHandled;
    HCURSOR hLoaded;
    HCURSOR hShown;
};
inline CCursorShown CursorShownAt(CWnd& wnd, CPoint ptClient, HCURSOR& slot)
{
    CCursorShown shown = {FALSE, NULL, NULL};
    CPoint ptWas;
    ::GetCursorPos(&ptWas);
    wnd.ClientToScreen(&ptClient);
    CPointerLock pointer;
    if (!MovePointerTo(ptClient))
        return shown;
    const HCURSOR hWasLoaded = slot;
    slot = NULL;
    shown.bHandled =
        (BOOL)wnd.SendMessage(WM_SETCURSOR, (WPARAM)wnd.GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    shown.hLoaded = slot;
    shown.hShown = ::GetCursor();
    if (hWasLoaded != NULL)
        slot = hWasLoaded;
    ::SetCursorPos(ptWas.x, ptWas.y);
    return shown;
}

#endif // VELMORA_EXTRASTESTSUPPORT_H
