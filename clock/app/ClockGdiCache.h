// CClockGdiCache: the fonts and background brushes the clocks are drawn with, made once and kept
// while the window lives, so that a tick draws with them instead of making and deleting one of each
// for every clock every second. Clocks mostly share one font and one colour: the cache holds a
// handful, and makes room for another by deleting the one used longest ago.
#ifndef VELMORA_CLOCKGDICACHE_H
#define VELMORA_CLOCKGDICACHE_H

#include <windows.h>
#include <string.h>

#include <vector>

// How the cache makes and deletes its objects: through the system, unless a test watches them.
class IClockGdiObjects
{
public:
    virtual ~IClockGdiObjects() {}
    virtual HFONT MakeFont(const LOGFONT& lf) = 0;
    virtual HBRUSH MakeBrush(COLORREF clr) = 0;
    virtual BOOL Delete(HGDIOBJ hObject) = 0;
};

class CClockGdiCache
{
public:
    CClockGdiCache() : m_pObjects(&SystemObjects()), m_nUses(0) {}
    ~CClockGdiCache() { Clear(); }

    // The handles stay the cache's. hDC is the context the caller selects them into: whatever it
    // holds selected now (the previous clock's font and brush, in the middle of a pass) is never
    // the one deleted to make room, as the system cannot delete a selected object and the handle
    // would be lost.
    HFONT Font(HDC hDC, const LOGFONT& lf)
    {
        for (Entry<LOGFONT, HFONT>& entry : m_fonts)
            if (memcmp(&entry.key, &lf, sizeof(lf)) == 0)
                return Use(entry);
        MakeRoom(m_fonts, ::GetCurrentObject(hDC, OBJ_FONT));
        return Add(m_fonts, lf, m_pObjects->MakeFont(lf));
    }
    HBRUSH Brush(HDC hDC, COLORREF clr)
    {
        for (Entry<COLORREF, HBRUSH>& entry : m_brushes)
            if (entry.key == clr)
                return Use(entry);
        MakeRoom(m_brushes, ::GetCurrentObject(hDC, OBJ_BRUSH));
        return Add(m_brushes, clr, m_pObjects->MakeBrush(clr));
    }
    // Deletes every handle: none may be selected into a context then.
    void Clear()
    {
        Clear(m_fonts);
        Clear(m_brushes);
    }

    // The fonts and brushes held.
    size_t GetCount() const { return m_fonts.size() + m_brushes.size(); }
    // NULL: the system's calls again. The cache must be empty.
    void SetObjects(IClockGdiObjects* pObjects)
    {
        m_pObjects = pObjects != NULL ? pObjects : &SystemObjects();
    }

    // How many of each kind the cache holds at most.
    enum
    {
        kMost = 16
    };

private:
    template <class Key, class Handle> struct Entry
    {
        Key key;
        Handle handle;
        ULONGLONG nLastUse;
    };

    template <class Key, class Handle> Handle Use(Entry<Key, Handle>& entry)
    {
        entry.nLastUse = ++m_nUses;
        return entry.handle;
    }
    template <class Key, class Handle>
    Handle Add(std::vector<Entry<Key, Handle>>& entries, const Key& key, Handle handle)
    {
        if (handle != NULL)
            entries.push_back(Entry<Key, Handle>{key, handle, ++m_nUses});
        return handle;
    }
    // With the kind full, the entry used longest ago goes, unless it is the one selected: then the
    // next oldest does.
    template <class Key, class Handle>
    void MakeRoom(std::vector<Entry<Key, Handle>>& entries, HGDIOBJ hSelected)
    {
        if (entries.size() < kMost)
            return;
        size_t iOldest = entries.size();
        for (size_t i = 0; i < entries.size(); i++)
            if (entries[i].handle != hSelected &&
                (iOldest == entries.size() || entries[i].nLastUse < entries[iOldest].nLastUse))
                iOldest = i;
        if (iOldest == entries.size())
            return;
        m_pObjects->Delete(entries[iOldest].handle);
        entries.erase(entries.begin() + iOldest);
    }
    template <class Key, class Handle> void Clear(std::vector<Entry<Key, Handle>>& entries)
    {
        for (const Entry<Key, Handle>& entry : entries)
            m_pObjects->Delete(entry.handle);
        entries.clear();
    }

    static IClockGdiObjects& SystemObjects()
    {
        static struct CSystem : IClockGdiObjects
        {
            HFONT MakeFont(const LOGFONT& lf) override { return ::CreateFontIndirect(&lf); }
            HBRUSH MakeBrush(COLORREF clr) override { return ::CreateSolidBrush(clr); }
            BOOL Delete(HGDIOBJ hObject) override { return ::DeleteObject(hObject); }
        } s_system;
        return s_system;
    }

    IClockGdiObjects* m_pObjects;
    ULONGLONG m_nUses;
    std::vector<Entry<LOGFONT, HFONT>> m_fonts;
    std::vector<Entry<COLORREF, HBRUSH>> m_brushes;

    CClockGdiCache(const CClockGdiCache&);
    CClockGdiCache& operator=(const CClockGdiCache&);
};

#endif // VELMORA_CLOCKGDICACHE_H
