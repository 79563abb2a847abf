// CClockDataFile: version, the clocks, the next alarm id and the alarms, each list led by its count.
#include "ClockDataFile.h"

#include "Alarms.h"
#include "Clock.h"
#include "DataFileArchive.h"

namespace
{
// Any attributes at all count as present, so a folder with the data file's name would also be
// taken as the file.
BOOL Exists(const CString& strPath)
{
    return ::GetFileAttributes(strPath) != INVALID_FILE_ATTRIBUTES;
}
} // namespace

CClockDataFile::CClockDataFile(LPCTSTR pszFolder)
{
    SetFolder(pszFolder);
}

void CClockDataFile::SetFolder(LPCTSTR pszFolder)
{
    m_strFolder = pszFolder != NULL ? pszFolder : _T("");
}

CString CClockDataFile::GetPath() const
{
    return m_strFolder + _T("Velmora2Dat");
}

CString CClockDataFile::GetOldPath() const
{
    return m_strFolder + _T("VelmoraDat");
}

// The current name wins whenever it exists; the old name is read only in its absence, and an empty
// path, which Load turns into readMissing, means neither is there.
CString CClockDataFile::GetReadPath() const
{
    if (Exists(GetPath()))
        return GetPath();
    if (Exists(GetOldPath()))
        return GetOldPath();
    return CString();
}

CClockDataFile::ReadResult CClockDataFile::Load(CObArray& clocks, long& nNextAlarmId) const
{
    CString strPath = GetReadPath();
    if (strPath.IsEmpty())
        return readMissing;

    CFile file;
    OpenDataFileToRead(file, strPath);
    return Read(file, clocks, nNextAlarmId);
}

// Unlike the other Load, this one reads the alarm records too, so its result can be readWhole even
// when alarms are stored.
CClockDataFile::ReadResult CClockDataFile::Load(CObArray& clocks, long& nNextAlarmId, CObArray& alarms) const
{
    CString strPath = GetReadPath();
    if (strPath.IsEmpty())
        return readMissing;
    CFile file;
    OpenDataFileToRead(file, strPath);
    return Read(file, clocks, nNextAlarmId, &alarms);
}

CClockDataFile::ReadResult CClockDataFile::Read(CFile& file, CObArray& clocks, long& nNextAlarmId)
{
    return Read(file, clocks, nNextAlarmId, NULL);
}

CClockDataFile::ReadResult CClockDataFile::Read(CFile& file, CObArray& clocks, long& nNextAlarmId,
                                                CObArray* pAlarms)
{
    CArchive ar(&file, CArchive::load, ARCHIVE_BUFFER);
    try
    {
        long nVersion = 0;
        ar >> nVersion;
        // The count fields are never read on a version mismatch, and the caller gets
        // readWrongVersion instead of an exception.
        if (nVersion != DATA_VERSION)
        {
            ar.Close();
            file.Close();
            return readWrongVersion;
        }

        long nClocks = 0;
        ar >> nClocks;
        ReadObjectList(ar, nClocks, RUNTIME_CLASS(CClock), clocks);

        long nNextId = 0;
        ar >> nNextId;
        nNextAlarmId = nNextId;
        long nAlarms = 0;
        ar >> nAlarms;
        // The clock count goes to ReadObjectList unchecked here; only the alarm count is tested.
        if (nAlarms < 0)
            ThrowDamagedDataFile(ar);

        // Without an array for them the alarm records stay unread in the file, and so does
        // whatever follows them.
        ReadResult result = readAlarmsKept;
        if (pAlarms != NULL)
            ReadObjectList(ar, nAlarms, RUNTIME_CLASS(CAlarms), *pAlarms);
        // With a count of 0 there are no alarm records to skip, so the end can be checked even
        // without an array: 0 alarms and no array give readWhole.
        if (nAlarms == 0 || pAlarms != NULL)
        {
            ExpectDataFileEnd(ar);
            result = readWhole;
        }
        ar.Close();
        file.Close();
        return result;
    }
    catch (CException*)
    {
        // Closing would touch the file again while the exception is on its way out.
        ar.Abort();
        file.Abort();
        throw;
    }
}

void CClockDataFile::Save(const CObArray& clocks, long nNextAlarmId, const CObArray& alarms) const
{
    // Saving always goes to the current name and empties any file there; a file under the old name
    // stays, but is no longer read once this one exists.
    CFile file(GetPath(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    CArchive ar(&file, CArchive::store, ARCHIVE_BUFFER);
    try
    {
        Write(ar, clocks, nNextAlarmId, alarms);
        ar.Close();
        file.Close();
    }
    catch (CException*)
    {
        ar.Abort();
        file.Abort();
        throw;
    }
}

void CClockDataFile::Write(CArchive& ar, const CObArray& clocks, long nNextAlarmId, const CObArray& alarms)
{
    // The order must match Read field for field: version, clock count, clocks, next alarm id,
    // alarm count, alarms.
    ar << (long)DATA_VERSION;
    ar << (long)clocks.GetSize();
    for (INT_PTR i = 0; i < clocks.GetSize(); i++)
        ar << clocks.GetAt(i);
    ar << nNextAlarmId;
    ar << (long)alarms.GetSize();
    for (INT_PTR i = 0; i < alarms.GetSize(); i++)
        ar << alarms.GetAt(i);
}
