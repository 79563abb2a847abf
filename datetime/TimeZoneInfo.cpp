// CTimeZoneInfo: the default zone, the 172-byte file record and the data file as a list.
#include "TimeZoneInfo.h"

IMPLEMENT_SERIAL(CTimeZoneInfo, CObject, 1)

namespace
{
// The exception goes to the caller when a slot is given, and the caller then owns it and must
// Delete it; otherwise it is deleted here, so neither path leaks it.
void TakeException(CException* e, CException** ppError)
{
    if (ppError != NULL)
        *ppError = e;
    else
        e->Delete();
}
} // namespace

CTimeZoneInfo::CTimeZoneInfo() : m_strName(_T("(Local Time)"))
{
    memset(&m_record, 0, sizeof(m_record));
    memset(&m_tzi, 0, sizeof(m_tzi));
    // Each name becomes a single space, and the rest of the field is still zero from the memset,
    // so the name stays terminated.
    mbstowcs(m_tzi.StandardName, " ", 32);
    mbstowcs(m_tzi.DaylightName, " ", 32);
    m_tzi.StandardDate.wDay = 1;
    m_tzi.DaylightDate.wDay = 1;
}

CTimeZoneInfo::~CTimeZoneInfo() {}

void CTimeZoneInfo::EncodeRecord(const TIME_ZONE_INFORMATION& zone, TimeZoneFileRecord& record)
{
    // Clearing first leaves at zero every field not set below; the seconds of both dates and the
    // daylight milliseconds have no field and are lost.
    memset(&record, 0, sizeof(record));
    // The file holds Bias negated: a Bias of -60 is written as 60, the bytes 3c 00 00 00.
    record.negatedBias = -zone.Bias;
    memcpy(record.standardName, zone.StandardName, sizeof(record.standardName));
    record.standardYear = zone.StandardDate.wYear;
    record.standardDayOfWeek = zone.StandardDate.wDayOfWeek;
    // Written as the fixed value 2 whatever the zone holds; DecodeRecord never reads it back.
    record.standardMarker = 2;
    record.standardDay = zone.StandardDate.wDay;
    record.standardHour = zone.StandardDate.wHour;
    record.standardMinute = zone.StandardDate.wMinute;
    record.standardMonth = zone.StandardDate.wMonth;
    record.standardMilliseconds = zone.StandardDate.wMilliseconds;
    record.standardBias = zone.StandardBias;
    memcpy(record.daylightName, zone.DaylightName, sizeof(record.daylightName));
    record.daylightYear = zone.DaylightDate.wYear;
    record.daylightReserved = 0;
    record.daylightDayOfWeek = zone.DaylightDate.wDayOfWeek;
    record.daylightDayCopy = zone.DaylightDate.wDay;
    record.daylightHour = zone.DaylightDate.wHour;
    record.daylightMinute = zone.DaylightDate.wMinute;
    record.daylightDay = zone.DaylightDate.wDay;
    record.daylightMonth = zone.DaylightDate.wMonth;
    record.negatedDaylightBias = -zone.DaylightBias;
}

void CTimeZoneInfo::DecodeRecord(const TimeZoneFileRecord& record, TIME_ZONE_INFORMATION& zone)
{
    // The memset sets wSecond of both dates and the daylight wMilliseconds to zero, since the
    // record has nothing for them.
    memset(&zone, 0, sizeof(zone));
    zone.Bias = -record.negatedBias;
    // A name of the full 32 units has no terminator; every reader stops at the field's end.
    memcpy(zone.StandardName, record.standardName, sizeof(zone.StandardName));
    zone.StandardDate.wYear = record.standardYear;
    zone.StandardDate.wDayOfWeek = record.standardDayOfWeek;
    zone.StandardDate.wDay = record.standardDay;
    zone.StandardDate.wHour = record.standardHour;
    zone.StandardDate.wMinute = record.standardMinute;
    zone.StandardDate.wMonth = record.standardMonth;
    zone.StandardDate.wMilliseconds = record.standardMilliseconds;
    zone.StandardBias = record.standardBias;
    memcpy(zone.DaylightName, record.daylightName, sizeof(zone.DaylightName));
    zone.DaylightDate.wYear = record.daylightYear;
    zone.DaylightDate.wDayOfWeek = record.daylightDayOfWeek;
    zone.DaylightDate.wHour = record.daylightHour;
    zone.DaylightDate.wMinute = record.daylightMinute;
    zone.DaylightDate.wDay = record.daylightDay;
    zone.DaylightDate.wMonth = record.daylightMonth;
    zone.DaylightBias = -record.negatedDaylightBias;
}

void CTimeZoneInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // m_record is rebuilt from m_tzi before writing, so the stored bytes follow the current
        // rules, not the record last read.
        EncodeRecord(m_tzi, m_record);
        ar << m_strName;
        ar.Write(&m_record, sizeof(m_record));
    }
    else
    {
        // The record is read into a local first, so m_record and m_tzi change only after all 172
        // bytes have arrived; m_strName has already been replaced by then.
        TimeZoneFileRecord record;
        ar >> m_strName;
        // A short read is the end of a truncated file, not a record of zeros.
        if (ar.Read(&record, sizeof(record)) != sizeof(record))
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        m_record = record;
        DecodeRecord(record, m_tzi);
    }
}

void CTimeZoneInfo::ReadZoneRecords(CArchive& ar, CObArray& zones, BOOL bWholeFile)
{
    // A count of zero or less runs the loop no times and adds nothing.
    LONG count = 0;
    ar >> count;
    INT_PTR nFirst = zones.GetSize();
    for (LONG i = 0; i < count; i++)
    {
        CTimeZoneInfo* pZone = NULL;
        ar >> pZone;
        // A damaged file can hold a null object or refer back to a record already read;
        // either would leave the list with a hole or an object owned twice.
        BOOL bDuplicate = FALSE;
        // Only objects added by this call are compared, starting at nFirst; a second reference to
        // one of them comes back from the archive as the same pointer.
        for (INT_PTR j = nFirst; j < zones.GetSize() && !bDuplicate; j++)
            bDuplicate = zones.GetAt(j) == pZone;
        if (pZone == NULL || bDuplicate)
            AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
        zones.Add(pZone);
    }
    if (!bWholeFile)
        return;
    // Bytes after the last record mean the count was not the file's own (random bytes often
    // start with a count of zero or less): such a file was not read whole.
    BYTE extra;
    // Read returns 0 only at the end of the archive; one more byte means the file was not consumed
    // whole.
    if (ar.Read(&extra, 1) != 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
}

void CTimeZoneInfo::LoadZoneList(CArchive& ar, CObArray& zones)
{
    CObArray loaded;
    try
    {
        // FALSE: bytes after the list are left for whoever reads the archive next.
        ReadZoneRecords(ar, loaded, FALSE);
    }
    catch (CException*)
    {
        for (INT_PTR j = 0; j < loaded.GetSize(); j++)
            delete loaded.GetAt(j);
        // The partial records are deleted and the same exception object is rethrown, so zones is
        // left as it was.
        throw;
    }
    for (INT_PTR j = 0; j < loaded.GetSize(); j++)
        zones.Add(loaded.GetAt(j));
}

void CTimeZoneInfo::StoreZoneList(CArchive& ar, const CObArray& zones)
{
    ar << (LONG)zones.GetSize();
    for (INT_PTR i = 0; i < zones.GetSize(); i++)
        ar << zones.GetAt(i);
}

BOOL CTimeZoneInfo::ReadZoneFile(LPCTSTR lpszPath, CObArray& zones, CException** ppError)
{
    if (ppError != NULL)
        *ppError = NULL;
    CFile file;
    // Allocated on the heap so it can be handed to the caller through TakeException; on success it
    // is deleted at once.
    CFileException* pOpenError = new CFileException;
    // There is no modeCreate, so a missing file fails with fileNotFound instead of being created
    // empty.
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite, pOpenError))
    {
        TakeException(pOpenError, ppError);
        return FALSE;
    }
    pOpenError->Delete();

    CArchive ar(&file, CArchive::load, 4096);
    // The zones reach the caller only once the whole file is read.
    CObArray loaded;
    try
    {
        ReadZoneRecords(ar, loaded, TRUE);
        ar.Close();
        file.Close();
    }
    catch (CException* e)
    {
        // Abort, unlike Close, does not throw, so the cleanup cannot raise a second exception.
        ar.Abort();
        file.Abort();
        for (INT_PTR j = 0; j < loaded.GetSize(); j++)
            delete loaded.GetAt(j);
        TakeException(e, ppError);
        return FALSE;
    }
    zones.Append(loaded);
    return TRUE;
}

BOOL CTimeZoneInfo::WriteZoneFile(LPCTSTR lpszPath, const CObArray& zones, CException** ppError)
{
    if (ppError != NULL)
        *ppError = NULL;
    CFile file;
    CFileException* pOpenError = new CFileException;
    // modeCreate truncates an existing file, and shareExclusive keeps other readers out while it
    // is written.
    if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, pOpenError))
    {
        TakeException(pOpenError, ppError);
        return FALSE;
    }
    pOpenError->Delete();

    CArchive ar(&file, CArchive::store, 4096);
    try
    {
        StoreZoneList(ar, zones);
        ar.Flush();
        ar.Close();
        file.Close();
    }
    catch (CException* e)
    {
        ar.Abort();
        file.Abort();
        TakeException(e, ppError);
        return FALSE;
    }
    return TRUE;
}
