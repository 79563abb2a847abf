// CArchive: buffering, scalars, strings and the persistent object format.
#include "afx.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "AfxArchive.h"
#include "AfxFile.h"

namespace
{
// Tags of the persistent object format. A WORD tag below 0x7FFF is an object index (0 = NULL);
// 0x8000 | n refers to a class already written; 0xFFFF introduces a new class. Indices from
// 0x7FFF on do not fit and are written as 0x7FFF followed by a DWORD, in which the top bit marks a
// class.
const WORD wNullTag = 0;
// Worked tags: class index 3 is written as 0x8003, object index 5 as 0x0005, and object index
// 70000 as 0x7FFF followed by the DWORD 70000. A new class is 0xFFFF, whose top bit is set, so
// decoding treats it as a class tag.
const WORD wNewClassTag = 0xFFFF;
const WORD wClassTag = 0x8000;
const DWORD dwBigClassTag = 0x80000000;
const WORD wBigObjectTag = 0x7FFF;
// NextMapIndex refuses to hand out an index once this count is reached, which keeps every index
// below dwBigClassTag, so the top bit of a big tag stays free for the class marker.
const DWORD nMaxMapCount = 0x3FFFFFFE;

// Single bytes must always pass through the buffer (a line reader puts one back), so even a
// caller's tiny buffer is replaced by one of this size.
const int nMinBufSize = 16;

// A file that cannot say how much is left still cannot make us allocate without bound: strings
// from it are read piece by piece.
const UINT nStringChunk = 0x10000;

template <class T> T Smaller(T a, T b)
{
    return a < b ? a : b;
}
} // namespace

// store maps an object or CRuntimeClass pointer to the index it was given while storing. load is
// indexed by that same number while loading: slot 0 is the null entry pushed when the maps are
// created, and each later push_back is paired with one NextMapIndex, so load[i] belongs to index
// i. bClass tells class entries from object entries, and only class entries carry a schema.
struct CArchiveMaps
{
    struct LoadEntry
    {
        void* p;
        bool bClass;
        UINT nSchema;
    };
    std::unordered_map<const void*, DWORD> store;
    std::vector<LoadEntry> load;
};

// m_nMapCount starts at 1 because tag 0 is the null pointer, and m_nObjectSchema starts at
// (UINT)-1, the value meaning no schema is pending.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(NULL), m_nObjectSchema((UINT)-1), m_nMode(nMode), m_bUserBuf(FALSE), m_nBufSize(nBufSize),
      m_pFile(pFile), m_lpBufCur(NULL), m_lpBufMax(NULL), m_lpBufStart(NULL), m_bEndOfFile(FALSE),
      m_nMapCount(1), m_pMaps(NULL), m_nReadDepth(0)
{
    ASSERT(pFile != NULL);
    // A caller's buffer is used only if it has at least nMinBufSize bytes. Otherwise the archive
    // allocates its own buffer of at least that size: nBufSize 4 gives a 16-byte buffer, and the
    // caller's buffer is then ignored.
    if (lpBuf != NULL && nBufSize >= nMinBufSize)
    {
        m_lpBufStart = (BYTE*)lpBuf;
        m_bUserBuf = TRUE;
    }
    else
    {
        if (m_nBufSize < nMinBufSize)
            m_nBufSize = nMinBufSize;
        m_lpBufStart = new BYTE[m_nBufSize];
    }
    m_lpBufCur = m_lpBufStart;
    // Loading starts with an empty buffer; storing with the whole buffer free.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    // GetFilePath may throw; the exception is swallowed and the name left empty, so ThrowArchive
    // then passes NULL as the file name.
    try
    {
        if (pFile != NULL)
            m_strFileName = pFile->GetFilePath();
    }
    catch (CException* e)
    {
        e->Delete();
    }
}

CArchive::~CArchive()
{
    // Storing code that relies on the destructor to flush gets its data written; a failure at
    // this point has nobody left to report to, and must not escape a destructor.
    if (m_pFile != NULL && !(m_nMode & bNoFlushOnDelete))
    {
        try
        {
            Close();
        }
        catch (CException* e)
        {
            e->Delete();
        }
        catch (...)
        {
        }
    }
    // A caller's buffer remains the caller's to free; only a buffer allocated in the constructor
    // is deleted here.
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
    FreeMaps();
}

void CArchive::FreeMaps()
{
    delete m_pMaps;
    m_pMaps = NULL;
}

void CArchive::ThrowArchive(int cause)
{
    // An empty name is passed as NULL rather than as an empty string.
    AfxThrowArchiveException(cause, m_strFileName.IsEmpty() ? NULL : (LPCTSTR)m_strFileName);
}

void CArchive::NameArchiveException(CException* e) const
{
    // An object's Serialize may throw without knowing the archive's file; the report should
    // still say which file was damaged.
    if (e != NULL && e->IsKindOf(RUNTIME_CLASS(CArchiveException)))
    {
        CArchiveException* pArchiveException = (CArchiveException*)e;
        if (pArchiveException->m_strFileName.IsEmpty())
            pArchiveException->m_strFileName = m_strFileName;
    }
}

BOOL CArchive::IsBufferEmpty() const
{
    return m_lpBufCur == m_lpBufMax;
}

UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = (UINT)-1;
    return nResult;
}

/////////////////////////////////////////////////////////////////////////////
// Buffer management

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    // A zero-length request returns before the mode check, so it succeeds even on a storing
    // archive.
    if (nMax == 0)
        return 0;
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
    BYTE* pDest = (BYTE*)lpBuf;
    UINT nDone = 0;
    while (nDone < nMax)
    {
        // Buffered bytes are handed out first. When the buffer is empty, a remainder of at least
        // one buffer goes straight from the file into the caller's memory; a smaller one refills
        // the buffer. With a 4096-byte buffer holding 100 bytes, a request for 10000 copies those
        // 100 bytes and then reads the other 9900 directly.
        UINT nBuffered = (UINT)(m_lpBufMax - m_lpBufCur);
        if (nBuffered != 0)
        {
            UINT nCopy = Smaller(nBuffered, nMax - nDone);
            memcpy(pDest + nDone, m_lpBufCur, nCopy);
            m_lpBufCur += nCopy;
            nDone += nCopy;
            continue;
        }
        // The loop stops with a short count instead of throwing; GetLE and ReadBytes turn a short
        // count into endOfFile.
        if (m_bEndOfFile || m_pFile == NULL)
            break;
        UINT nLeft = nMax - nDone;
        if (nLeft >= (UINT)m_nBufSize)
        {
            // Large blocks go straight from the file to the caller.
            UINT nRead = m_pFile->Read(pDest + nDone, nLeft);
            if (nRead == 0)
                m_bEndOfFile = TRUE;
            nDone += nRead;
        }
        else
        {
            m_lpBufCur = m_lpBufMax = m_lpBufStart;
            UINT nRead = m_pFile->Read(m_lpBufStart, (UINT)m_nBufSize);
            // Only a read of zero bytes marks the end of the file; a partial read just leaves a
            // shorter buffer, and the next refill tries the file again.
            if (nRead == 0)
                m_bEndOfFile = TRUE;
            m_lpBufMax += nRead;
        }
    }
    return nDone;
}

// Bytes fill the buffer until it is full; the whole buffer is then written. If what remains is at
// least a buffer's size it goes straight to the file. With a 16-byte buffer holding 10 bytes,
// writing 40 copies 6 bytes, flushes 16, and writes the remaining 34 directly.
void CArchive::WriteRaw(const void* lpBuf, UINT nLen)
{
    // After Close or Abort the file pointer is NULL, so any further write raises generic.
    if (m_pFile == NULL)
        ThrowArchive(CArchiveException::generic);
    const BYTE* pSrc = (const BYTE*)lpBuf;
    while (nLen != 0)
    {
        UINT nRoom = (UINT)(m_lpBufMax - m_lpBufCur);
        if (nRoom == 0)
        {
            m_pFile->Write(m_lpBufStart, (UINT)(m_lpBufCur - m_lpBufStart));
            m_lpBufCur = m_lpBufStart;
            if (nLen >= (UINT)m_nBufSize)
            {
                m_pFile->Write(pSrc, nLen);
                return;
            }
            continue;
        }
        UINT nCopy = Smaller(nRoom, nLen);
        memcpy(m_lpBufCur, pSrc, nCopy);
        m_lpBufCur += nCopy;
        pSrc += nCopy;
        nLen -= nCopy;
    }
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    // As with Read, zero bytes return before the mode check.
    if (nMax == 0)
        return;
    if (IsLoading())
        ThrowArchive(CArchiveException::readOnly);
    WriteRaw(lpBuf, nMax);
}

void CArchive::Flush()
{
    if (m_pFile == NULL)
        return;
    // Clearing m_bEndOfFile lets the next Read try the file again from the position after the
    // seek.
    if (IsLoading())
    {
        // Give back what was read ahead, so the file is positioned just after this archive.
        if (m_lpBufMax != m_lpBufCur)
            m_pFile->Seek(-(LONG)(m_lpBufMax - m_lpBufCur), CFile::current);
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
        m_bEndOfFile = FALSE;
    }
    else
    {
        if (m_lpBufCur != m_lpBufStart)
            m_pFile->Write(m_lpBufStart, (UINT)(m_lpBufCur - m_lpBufStart));
        m_lpBufCur = m_lpBufStart;
    }
}

// Detaching the file means the destructor does not flush a second time; after this, writes throw
// and reads return 0.
void CArchive::Close()
{
    Flush();
    m_pFile = NULL;
}

// Data still waiting in a storing buffer is dropped without being written.
void CArchive::Abort()
{
    m_pFile = NULL;
}

// Once the end has been seen or the file is detached, only the buffer remains, and the count is
// known. Otherwise the file's position is already past the buffered bytes, so the two parts are
// added. If the file cannot report its length, the result is the buffered count with *pbKnown
// FALSE.
ULONGLONG CArchive::GetAvailable(BOOL* pbKnown)
{
    ULONGLONG nBuffered = (ULONGLONG)(m_lpBufMax - m_lpBufCur);
    *pbKnown = FALSE;
    if (m_bEndOfFile || m_pFile == NULL)
    {
        *pbKnown = TRUE;
        return nBuffered;
    }
    try
    {
        DWORD dwLength = m_pFile->GetLength();
        DWORD dwPosition = m_pFile->GetPosition();
        *pbKnown = TRUE;
        return nBuffered + (dwLength > dwPosition ? dwLength - dwPosition : 0);
    }
    catch (CException* e)
    {
        e->Delete();
    }
    return nBuffered;
}

void CArchive::CheckAvailable(ULONGLONG nBytes)
{
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
    // When the buffer already holds enough there is no need to ask the file.
    if ((ULONGLONG)(m_lpBufMax - m_lpBufCur) >= nBytes)
        return;
    BOOL bKnown;
    ULONGLONG nAvailable = GetAvailable(&bKnown);
    // An unknown size is let through; ReadBytes then limits memory by reading in chunks.
    if (bKnown && nAvailable < nBytes)
        ThrowArchive(CArchiveException::endOfFile);
}

/////////////////////////////////////////////////////////////////////////////
// Scalars

namespace
{
// Byte i holds bits 8i to 8i+7, so a WORD 0x1234 is written as 34 12 whatever the host byte order.
template <class T> void PutLE(CArchive& ar, T value)
{
    BYTE bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = (BYTE)((ULONGLONG)value >> (8 * i));
    ar.Write(bytes, sizeof(T));
}

// A short read raises endOfFile with this archive's file name, so a truncated archive never yields
// a partly filled value.
template <class T> T GetLE(CArchive& ar)
{
    BYTE bytes[sizeof(T)];
    if (ar.Read(bytes, sizeof(T)) != sizeof(T))
        AfxThrowArchiveException(CArchiveException::endOfFile,
                                 ar.m_strFileName.IsEmpty() ? NULL : (LPCTSTR)ar.m_strFileName);
    ULONGLONG value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= (ULONGLONG)bytes[i] << (8 * i);
    return (T)value;
}
} // namespace

CArchive& CArchive::operator<<(BYTE by)
{
    PutLE<BYTE>(*this, by);
    return *this;
}
CArchive& CArchive::operator<<(WORD w)
{
    PutLE<WORD>(*this, w);
    return *this;
}
CArchive& CArchive::operator<<(LONG l)
{
    PutLE<DWORD>(*this, (DWORD)l);
    return *this;
}
CArchive& CArchive::operator<<(DWORD dw)
{
    PutLE<DWORD>(*this, dw);
    return *this;
}
CArchive& CArchive::operator<<(int i)
{
    PutLE<DWORD>(*this, (DWORD)i);
    return *this;
}
CArchive& CArchive::operator<<(short w)
{
    PutLE<WORD>(*this, (WORD)w);
    return *this;
}
CArchive& CArchive::operator<<(char ch)
{
    PutLE<BYTE>(*this, (BYTE)ch);
    return *this;
}
CArchive& CArchive::operator<<(unsigned u)
{
    PutLE<DWORD>(*this, (DWORD)u);
    return *this;
}
CArchive& CArchive::operator<<(LONGLONG dwdw)
{
    PutLE<ULONGLONG>(*this, (ULONGLONG)dwdw);
    return *this;
}
CArchive& CArchive::operator<<(ULONGLONG dwdw)
{
    PutLE<ULONGLONG>(*this, dwdw);
    return *this;
}

// The float's bits are copied unchanged into a DWORD and stored little-endian, so the value comes
// back bit for bit.
CArchive& CArchive::operator<<(float f)
{
    DWORD bits;
    memcpy(&bits, &f, sizeof(bits));
    PutLE<DWORD>(*this, bits);
    return *this;
}

CArchive& CArchive::operator<<(double d)
{
    ULONGLONG bits;
    memcpy(&bits, &d, sizeof(bits));
    PutLE<ULONGLONG>(*this, bits);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& by)
{
    by = GetLE<BYTE>(*this);
    return *this;
}
CArchive& CArchive::operator>>(WORD& w)
{
    w = GetLE<WORD>(*this);
    return *this;
}
CArchive& CArchive::operator>>(DWORD& dw)
{
    dw = GetLE<DWORD>(*this);
    return *this;
}
CArchive& CArchive::operator>>(LONG& l)
{
    l = (LONG)GetLE<DWORD>(*this);
    return *this;
}
CArchive& CArchive::operator>>(int& i)
{
    i = (int)GetLE<DWORD>(*this);
    return *this;
}
CArchive& CArchive::operator>>(short& w)
{
    w = (short)GetLE<WORD>(*this);
    return *this;
}
CArchive& CArchive::operator>>(char& ch)
{
    ch = (char)GetLE<BYTE>(*this);
    return *this;
}
CArchive& CArchive::operator>>(unsigned& u)
{
    u = (unsigned)GetLE<DWORD>(*this);
    return *this;
}
CArchive& CArchive::operator>>(LONGLONG& dwdw)
{
    dwdw = (LONGLONG)GetLE<ULONGLONG>(*this);
    return *this;
}
CArchive& CArchive::operator>>(ULONGLONG& dwdw)
{
    dwdw = GetLE<ULONGLONG>(*this);
    return *this;
}

CArchive& CArchive::operator>>(float& f)
{
    DWORD bits = GetLE<DWORD>(*this);
    memcpy(&f, &bits, sizeof(f));
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    ULONGLONG bits = GetLE<ULONGLONG>(*this);
    memcpy(&d, &bits, sizeof(d));
    return *this;
}

DWORD CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    // Example: a count of 70000 (0x11170) is written as FF FF and then 70 11 01 00; reading the
    // 0xFFFF escape makes ReadCount take the following DWORD.
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    return dwCount;
}

void CArchive::WriteCount(DWORD dwCount)
{
    // The WORD 0xFFFF is reserved as the escape, so a count of exactly 65535 already takes the
    // long form.
    if (dwCount < 0xFFFF)
        *this << (WORD)dwCount;
    else
    {
        *this << (WORD)0xFFFF;
        *this << dwCount;
    }
}

// Both do nothing: the unordered_map and vector in CArchiveMaps grow on their own.
void CArchive::SetStoreParams(UINT, UINT) {}
void CArchive::SetLoadParams(UINT) {}

/////////////////////////////////////////////////////////////////////////////
// Text lines

void CArchive::WriteString(LPCTSTR lpsz)
{
    ASSERT(lpsz != NULL);
    // Only the characters are written, with no terminator and no line end; a caller that wants
    // lines must write the "\n" itself.
    Write(lpsz, (UINT)lstrlen(lpsz) * sizeof(TCHAR));
}

// Reads one line into lpsz, at most nMax - 1 characters so the terminator always fits. The
// line end ("\n" or "\r\n") is consumed and not stored. NULL when nothing was left to read.
LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    ASSERT(lpsz != NULL);
    if (nMax == 0)
        return NULL;
    UINT nRead = 0;
    BOOL bAny = FALSE;
    // At most nMax - 1 characters are stored: with nMax 4 and the input "abc" line "abcdef\n",
    // this returns "abc" and leaves "def\n" for the next call. An empty line gives "" and not
    // NULL, because bAny is set as soon as any byte has been read.
    while (nRead + 1 < nMax)
    {
        BYTE ch;
        if (Read(&ch, 1) != 1)
            break;
        bAny = TRUE;
        if (ch == '\n')
            break;
        if (ch == '\r')
        {
            BYTE next;
            // The byte can be put back because a one-byte Read always passes through the buffer,
            // which nMinBufSize keeps larger than one. A '\r' at the very end of the file has
            // nothing after it and nothing is put back.
            if (Read(&next, 1) == 1 && next != '\n')
                --m_lpBufCur; // not a line feed: it belongs to the next line
            break;
        }
        // Each byte becomes one character, with no multibyte conversion.
        lpsz[nRead++] = (TCHAR)ch;
    }
    lpsz[nRead] = '\0';
    return bAny ? lpsz : NULL;
}

BOOL CArchive::ReadString(CString& rString)
{
    std::string line;
    BOOL bAny = FALSE;
    for (;;)
    {
        BYTE ch;
        if (Read(&ch, 1) != 1)
            break;
        bAny = TRUE;
        if (ch == '\n')
            break;
        if (ch == '\r')
        {
            BYTE next;
            if (Read(&next, 1) == 1 && next != '\n')
                --m_lpBufCur;
            break;
        }
        line += (char)ch;
    }
    // Unlike the fixed-buffer form, this one has no length limit; FALSE only when not a single
    // byte was left.
    rString = CString(line.c_str(), (int)line.size());
    return bAny;
}

/////////////////////////////////////////////////////////////////////////////
// Strings

CArchive& AFXAPI operator<<(CArchive& ar, const CString& string)
{
    DWORD nLen = (DWORD)string.GetLength();
    // Examples: length 10 is written as 0A; 300 as FF 2C 01; 70000 as FF FF FF and then the DWORD.
    // A length of 255 already needs the WORD form, and 0xFFFE takes the DWORD form because the
    // WORD 0xFFFE marks a wide string on loading.
    if (nLen < 0xFF)
        ar << (BYTE)nLen;
    else if (nLen < 0xFFFE)
    {
        ar << (BYTE)0xFF;
        ar << (WORD)nLen;
    }
    else
    {
        ar << (BYTE)0xFF;
        ar << (WORD)0xFFFF;
        ar << nLen;
    }
    ar.Write((LPCTSTR)string, nLen * sizeof(TCHAR));
    return ar;
}

namespace
{
// The length that follows the first prefix byte (already known to be 0xFF).
DWORD ReadLongLength(CArchive& ar, WORD wLen)
{
    // The WORD 0xFFFF means the real length follows as a DWORD.
    if (wLen != 0xFFFF)
        return wLen;
    DWORD dwLen;
    ar >> dwLen;
    return dwLen;
}

// The chunks make memory grow only as data actually arrives, so a length that claims far more than
// a stream of unknown size holds fails at its end. Example: 150000 bytes are read as 65536, 65536
// and 18928.
void ReadBytes(CArchive& ar, std::string& out, ULONGLONG nBytes)
{
    ar.CheckAvailable(nBytes);
    out.clear();
    while (nBytes != 0)
    {
        UINT nChunk = (UINT)Smaller(nBytes, (ULONGLONG)nStringChunk);
        size_t nOld = out.size();
        out.resize(nOld + nChunk);
        if (ar.Read(&out[nOld], nChunk) != nChunk)
            AfxThrowArchiveException(CArchiveException::endOfFile,
                                     ar.m_strFileName.IsEmpty() ? NULL : (LPCTSTR)ar.m_strFileName);
        nBytes -= nChunk;
    }
}
} // namespace

CArchive& AFXAPI operator>>(CArchive& ar, CString& string)
{
    // Emptied first, so if a read throws the string is left empty rather than holding its old
    // value.
    string.Empty();
    BYTE bLen;
    ar >> bLen;
    DWORD nLen = bLen;
    BOOL bWide = FALSE;
    if (bLen == 0xFF)
    {
        WORD wLen;
        ar >> wLen;
        // The length after the wide marker counts characters, so the bytes read are twice that
        // number.
        if (wLen == 0xFFFE)
        {
            // A wide-character string: the marker is followed by the length in the usual form.
            bWide = TRUE;
            ar >> bLen;
            nLen = bLen;
            if (bLen == 0xFF)
            {
                ar >> wLen;
                nLen = ReadLongLength(ar, wLen);
            }
        }
        else
            nLen = ReadLongLength(ar, wLen);
    }

    std::string bytes;
    ReadBytes(ar, bytes, (ULONGLONG)nLen * (bWide ? sizeof(WCHAR) : 1));
    if (!bWide)
    {
        // CString takes an int length, so a longer string would not fit it.
        if (bytes.size() > (size_t)INT_MAX)
            AfxThrowMemoryException();
        string = CString(bytes.data(), (int)bytes.size());
        return ar;
    }
    int nWide = (int)(bytes.size() / sizeof(WCHAR));
    if (nWide == 0)
        return ar;
    std::vector<WCHAR> wide(nWide);
    // Each character is assembled from two bytes, low byte first, so the result does not depend on
    // the host byte order.
    for (int i = 0; i < nWide; ++i)
        wide[i] = (WCHAR)((BYTE)bytes[2 * i] | ((BYTE)bytes[2 * i + 1] << 8));
    // The first call only measures the ANSI length and the second converts into a buffer of that
    // size; if conversion yields 0 the string stays empty.
    int nAnsi = WideCharToMultiByte(CP_ACP, 0, wide.data(), nWide, NULL, 0, NULL, NULL);
    if (nAnsi > 0)
    {
        LPTSTR p = string.GetBufferSetLength(nAnsi);
        WideCharToMultiByte(CP_ACP, 0, wide.data(), nWide, p, nAnsi, NULL, NULL);
        string.ReleaseBuffer(nAnsi);
    }
    return ar;
}

/////////////////////////////////////////////////////////////////////////////
// Objects and classes

DWORD CArchive::NextMapIndex()
{
    // Example: the first call on a new archive returns 1 and leaves the counter at 2.
    if (m_nMapCount >= nMaxMapCount)
        ThrowArchive(CArchiveException::badIndex);
    return m_nMapCount++;
}

// While storing, only the first registration of a pointer gets an index, and NULL is ignored;
// while loading, every call takes an index and a slot. Indices therefore stay aligned only if each
// object is mapped once, at the same point and in the same order, on both sides.
void CArchive::MapObject(const CObject* pOb)
{
    if (m_pMaps == NULL)
    {
        m_pMaps = new CArchiveMaps;
        m_pMaps->load.push_back({NULL, false, 0});
    }
    if (IsStoring())
    {
        if (pOb != NULL && m_pMaps->store.find(pOb) == m_pMaps->store.end())
            m_pMaps->store[pOb] = NextMapIndex();
    }
    else
    {
        NextMapIndex();
        m_pMaps->load.push_back({(void*)pOb, false, 0});
    }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    ASSERT(pClassRef != NULL);
    if (IsLoading())
        ThrowArchive(CArchiveException::readOnly);
    // A schema of 0xFFFF is taken as a class that cannot be stored.
    if (pClassRef->m_wSchema == 0xFFFF)
    {
        TRACE1("Cannot store %hs: the class is not serialisable.\n", pClassRef->m_lpszClassName);
        ThrowArchive(CArchiveException::badClass);
    }
    if (m_pMaps == NULL)
    {
        m_pMaps = new CArchiveMaps;
        m_pMaps->load.push_back({NULL, false, 0});
    }
    // A class already written is sent as a reference: if the first class got index 1, later
    // objects of it write 0x8001.
    auto it = m_pMaps->store.find(pClassRef);
    if (it != m_pMaps->store.end())
    {
        DWORD nClassIndex = it->second;
        if (nClassIndex < wBigObjectTag)
            *this << (WORD)(wClassTag | nClassIndex);
        else
        {
            *this << wBigObjectTag;
            *this << (DWORD)(dwBigClassTag | nClassIndex);
        }
        return;
    }
    // A new class is written as 0xFFFF, the schema, the name length, then the name bytes with no
    // terminator. Its index is taken only after the name, and ReadClass takes its index at the
    // same point.
    size_t nLen = strlen(pClassRef->m_lpszClassName);
    if (nLen > 0xFFFF)
        ThrowArchive(CArchiveException::badClass);
    *this << wNewClassTag;
    *this << (WORD)pClassRef->m_wSchema;
    *this << (WORD)nLen;
    Write(pClassRef->m_lpszClassName, (UINT)nLen);
    m_pMaps->store[pClassRef] = NextMapIndex();
}

void CArchive::WriteObject(const CObject* pOb)
{
    if (IsLoading())
        ThrowArchive(CArchiveException::readOnly);
    if (pOb == NULL)
    {
        *this << wNullTag;
        return;
    }
    if (m_pMaps != NULL)
    {
        auto it = m_pMaps->store.find(pOb);
        if (it != m_pMaps->store.end())
        {
            DWORD nObIndex = it->second;
            if (nObIndex < wBigObjectTag)
                *this << (WORD)nObIndex;
            else
            {
                *this << wBigObjectTag;
                *this << nObIndex;
            }
            return;
        }
    }
    // The class gets its index before the object does: the first object of a new class makes the
    // class 1 and the object 2, and a second object of that class writes 0x8001 and gets 3.
    WriteClass(pOb->GetRuntimeClass());
    // Entered before its data, so pointers back to it from inside Serialize become references.
    m_pMaps->store[pOb] = NextMapIndex();
    try
    {
        // An exception is given the archive's file name and rethrown unchanged.
        const_cast<CObject*>(pOb)->Serialize(*this);
    }
    catch (CException* e)
    {
        NameArchiveException(e);
        throw;
    }
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
    if (m_pMaps == NULL)
    {
        m_pMaps = new CArchiveMaps;
        m_pMaps->load.push_back({NULL, false, 0});
    }

    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    // A short tag is widened by moving its top bit to bit 31: 0x8003 becomes 0x80000003, 0x0005
    // stays 5, and 0xFFFF becomes 0x80007FFF, which is sent on to the new-class branch.
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = ((DWORD)(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag))
    {
        // An object tag, including 0 for NULL, can only be given back through pObTag; a caller
        // that asked for a class alone gets badIndex.
        if (pObTag == NULL)
            ThrowArchive(CArchiveException::badIndex);
        *pObTag = obTag;
        return NULL;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == wNewClassTag)
    {
        WORD wSchema, nLen;
        *this >> wSchema;
        *this >> nLen;
        std::string name;
        ReadBytes(*this, name, nLen);
        pClassRef = NULL;
        // An empty name or a name with an embedded NUL is never looked up and is refused as
        // badClass.
        if (nLen != 0 && name.find('\0') == std::string::npos)
            pClassRef = CRuntimeClass::FromName(name.c_str());
        if (pClassRef == NULL || pClassRef->m_wSchema == 0xFFFF || pClassRef->m_pfnCreateObject == NULL)
        {
            TRACE1("Cannot load %hs from the archive: no such serialisable class.\n", name.c_str());
            ThrowArchive(CArchiveException::badClass);
        }
        // The schema must match exactly unless the class is marked VERSIONABLE_SCHEMA, in which
        // case any stored schema is accepted and passed on to Serialize.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != wSchema &&
            !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            ThrowArchive(CArchiveException::badSchema);
        nSchema = wSchema;
        // This takes the index that WriteClass gave the class after writing its name, so both
        // sides count alike.
        NextMapIndex();
        m_pMaps->load.push_back({pClassRef, true, nSchema});
    }
    else
    {
        // Example: 0x80000003 gives class index 3. Index 0, an index past the table, or an
        // object's slot is refused as badIndex.
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        if (nClassIndex == 0 || nClassIndex >= m_pMaps->load.size() || !m_pMaps->load[nClassIndex].bClass)
            ThrowArchive(CArchiveException::badIndex);
        pClassRef = (CRuntimeClass*)m_pMaps->load[nClassIndex].p;
        nSchema = m_pMaps->load[nClassIndex].nSchema;
    }

    if (pClassRefRequested != NULL && !pClassRef->IsDerivedFrom(pClassRefRequested))
        ThrowArchive(CArchiveException::badClass);

    // Without pSchema the schema is left in m_nObjectSchema, where GetObjectSchema reads it once.
    if (pSchema != NULL)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != NULL)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    return ReadObjectOf(pClassRefRequested, FALSE);
}

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* pClassRefRequested)
{
    return ReadObjectOf(pClassRefRequested, TRUE);
}

DWORD CArchive::GetObjectMark() const
{
    // The mark is the index the next entry will get; with no maps yet that is 1, just after the
    // null slot.
    return m_pMaps != NULL ? (DWORD)m_pMaps->load.size() : 1;
}

void CArchive::ForgetObjectsSince(DWORD nMark)
{
    if (m_pMaps == NULL)
        return;
    // Class entries are kept, so later references to a class read before the mark still resolve.
    for (size_t i = nMark; i < m_pMaps->load.size(); i++)
        if (!m_pMaps->load[i].bClass)
            m_pMaps->load[i].p = NULL;
}

CObject* CArchive::ReadObjectOf(const CRuntimeClass* pClassRefRequested, BOOL bOwnedOnly)
{
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (pClassRef == NULL)
    {
        // A reference to slot 0 yields NULL for ReadObject, but an owned read refuses every
        // reference, NULL included, and a slot holding a class is not an object.
        if (bOwnedOnly || obTag >= m_pMaps->load.size() || m_pMaps->load[obTag].bClass)
            ThrowArchive(CArchiveException::badIndex);
        CObject* pOb = (CObject*)m_pMaps->load[obTag].p;
        // A forgotten or null entry passes as NULL; a live object must be of the requested kind.
        if (pOb != NULL && pClassRefRequested != NULL && !pOb->IsKindOf(pClassRefRequested))
            ThrowArchive(CArchiveException::badClass);
        return pOb;
    }

    // Far beyond any object the programs store, far short of what the stack holds.
    const UINT nMaxReadDepth = 256;
    if (m_nReadDepth >= nMaxReadDepth)
        ThrowArchive(CArchiveException::badIndex);
    // CreateObject yielding NULL is reported as an out-of-memory error.
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == NULL)
        AfxThrowMemoryException();
    // Entered before its data, so references to it from inside its own data resolve.
    NextMapIndex();
    // The mark is taken before the push, so it equals the new object's own slot, and forgetting
    // from it clears the object together with everything read into it.
    const DWORD nMark = GetObjectMark();
    m_pMaps->load.push_back({pOb, false, 0});
    // The outer object's pending schema is saved and restored on both paths, so a nested read does
    // not change what its parent's GetObjectSchema returns.
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    m_nReadDepth++;
    try
    {
        pOb->Serialize(*this);
    }
    catch (CException* e)
    {
        m_nReadDepth--;
        // Nobody but this reader has the half-read object yet, nor what it read into itself and
        // frees with itself; a later reference to any of them finds nothing rather than freed memory.
        ForgetObjectsSince(nMark);
        // The entries are cleared before the delete, so no slot still points at the freed object.
        delete pOb;
        m_nObjectSchema = nSchemaSave;
        NameArchiveException(e);
        throw;
    }
    m_nReadDepth--;
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb)
{
    // No class is requested, so any object or a reference to an earlier one, NULL included, is
    // accepted.
    pOb = ar.ReadObject(NULL);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(NULL);
    return ar;
}
