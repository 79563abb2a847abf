// What the extras' test programs share beyond testsupport: a count of the heap blocks of one size
// that the program holds, for objects the code under test makes and should free itself, and a
// menu host that refuses every pop-up, as a frame that turns menus down does.
#ifndef VELMORA_EXTRASTESTSUPPORT_H
#define VELMORA_EXTRASTESTSUPPORT_H

#include "ORXPopupMenu.h"
#include "TestSupport.h"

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

#endif // VELMORA_EXTRASTESTSUPPORT_H
