// CORXCommandManager: command id to image index, and the commands shown without images in menus.
#ifndef VELMORA_ORXCOMMANDMANAGER_H
#define VELMORA_ORXCOMMANDMANAGER_H

#include <afxwin.h>
#include <afxtempl.h>

#include "ORXWorkspaceBase.h"

#include <memory>
#include <vector>

class CORXCommandManager
{
    // Construction
public:
    CORXCommandManager();
    virtual ~CORXCommandManager();

    // Operations
public:
    static CORXCommandManager* GetCmdMgr();

    // A command has an image in one of the two maps only; ids 0 and -1 are never recorded.
    void SetCmdImage(UINT uiCmd, int iImage, BOOL bUserImage);
    int GetCmdImage(UINT uiCmd, BOOL bUserImage) const;
    void ClearUserCmdImage(UINT uiCmd);
    void ClearAllCmdImages();

    void EnableMenuItemImage(UINT uiCmd, BOOL bEnable = TRUE);
    BOOL IsMenuItemWithoutImage(UINT uiCmd) const;

    BOOL LoadState(LPCTSTR lpszProfileName = NULL);
    BOOL SaveState(LPCTSTR lpszProfileName = NULL);

    // While a hold is open, the images that buttons record go to a copy of the maps, which the
    // buttons read from too; the maps take them only when the hold is committed. A reader of stored
    // state holds them until the whole value is found sound, so that a value it refuses has
    // changed no command's image. Holds nest: an inner one commits into the outer one.
    class CHold
    {
    public:
        CHold();
        ~CHold(); // gives the images up unless committed
        void Commit();
        CHold(const CHold&) = delete;
        CHold& operator=(const CHold&) = delete;

    private:
        BOOL m_bOpen;
    };

    // Implementation
protected:
    typedef CMap<UINT, UINT, int, int> CImageMap;
    struct CHeldImages
    {
        CImageMap m_standard;
        CImageMap m_user;
    };
    // The maps the images go to: the innermost hold's copy, else the manager's own.
    CImageMap& ImageMap(BOOL bUserImage);
    const CImageMap& ImageMap(BOOL bUserImage) const;
    static void CopyImageMap(const CImageMap& from, CImageMap& to);

    CString GetStateKey(LPCTSTR lpszProfileName) const;

    CMap<UINT, UINT, int, int> m_CommandIndex;
    CMap<UINT, UINT, int, int> m_CommandIndexUser;
    CList<UINT, UINT> m_lstCommandsWithoutImages;
    std::vector<std::unique_ptr<CHeldImages>> m_held;
};

// The registry section of the bars' and the command manager's state.
extern const CString strORXToolbarProfile;

#endif // VELMORA_ORXCOMMANDMANAGER_H
