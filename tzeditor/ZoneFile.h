// Loading and saving the time-zone data file as the editor does it: a file that cannot be read
// is told apart from a missing one, and a save replaces the file only once the new one is
// completely written.
#ifndef VELMORA_TZEDITOR_ZONEFILE_H
#define VELMORA_TZEDITOR_ZONEFILE_H

#include <afx.h>
#include <afxcoll.h>

#include <vector>

enum ZoneFileOpen
{
    zoneFileOpened,  // the file is open for reading
    zoneFileMissing, // there is no file
    zoneFileUnopened // the file is there but could not be opened
};

// Opens the file for reading as it is (never emptied). On zoneFileUnopened the open's exception
// goes to *ppError (the caller reports and deletes it).
ZoneFileOpen OpenZoneFile(LPCTSTR lpszPath, CFile& file, CException** ppError);

// Reads the zones of the open file into the array in file order, then closes the file. TRUE when
// the file was read whole. Otherwise the zones read before the damage stay in the array, so that
// the user sees what could be read, and the exception that stopped the read goes to *ppError
// (the caller reports and deletes it).
BOOL ReadZoneList(CFile& file, CObArray& zones, CException** ppError);

// What the file held when the editor last read or wrote it: its bytes, or that there was none.
// Two copies of the editor may have the file open; before a save the editor compares this with
// the file as it is then, so that it never writes over another copy's save without asking.
class CZoneFileStamp
{
public:
    CZoneFileStamp() : m_nState(stampMissing) {}

    // The file as it is now.
    void Take(LPCTSTR lpszPath);
    // The same file as when both were taken; two files that could not be read count as the same,
    // since nothing is known to have changed.
    BOOL IsSameAs(const CZoneFileStamp& other) const
    {
        return m_nState == other.m_nState && m_bytes == other.m_bytes;
    }

private:
    enum
    {
        stampMissing,
        stampRead,
        stampUnreadable
    } m_nState;
    std::vector<BYTE> m_bytes;
};

// Writes the zones to a new file beside the old one and then puts it in the old one's place,
// so a failed save leaves the old file as it was. Where the system cannot replace a file by a
// rename (Windows 95, 98 and Me have no MoveFileEx), the old file is renamed aside, the new one
// moved into its place, and the old one deleted only then; an old file that cannot be deleted is
// put back, the save failing with the reason, rather than left beside the new one. A read-only
// file is refused either way, as MoveFileEx refuses it. On failure FALSE with the exception in
// *ppError (the caller reports and deletes it). pWritten, when given, receives the stamp of
// the file written.
BOOL SaveZoneFile(LPCTSTR lpszPath, const CObArray& zones, CException** ppError,
                  CZoneFileStamp* pWritten = NULL);

#endif // VELMORA_TZEDITOR_ZONEFILE_H
